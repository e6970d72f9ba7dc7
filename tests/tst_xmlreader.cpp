// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Reading the ELSTER document back: the exact inverse of writing for every
// document the library writes, strict findings with line, column and path
// for everything else, and safe on hostile input.

#include "testsupport.h"

#include <e34a/v2021/fieldvisitor.h>
#include <e34a/v2021/xmlreader.h>

#include <QDir>
#include <QJsonDocument>

using namespace Formkern::EXML;
using namespace Formkern::EXML::E34A::V2021;

Q_DECLARE_METATYPE(Finding::Code)

namespace {

QStringList describe(const QVector<Finding> &findings)
{
    QStringList lines;
    for (const Finding &f : findings)
        lines << QStringLiteral("%1:%2 %3: %4").arg(f.line).arg(f.column).arg(f.pathText(), f.message());
    return lines;
}

QByteArray json(const E34a_CType &form)
{
    return QJsonDocument(Formkern::Test::jsonOf(form, false)).toJson(QJsonDocument::Compact);
}

// The characters of XML 1.0's Char production: without C0 controls other
// than tab, line feed and carriage return, U+FFFE, U+FFFF and lone surrogates.
QString xmlChars(const QString &text)
{
    QString kept;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept += c;
            kept += text.at(++i);
        } else if (!c.isSurrogate() && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF
            && (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))) {
            kept += c;
        }
    }
    return kept;
}

// Every leaf with something to print, in document order, with the elements
// around it, its value and its alias: what XML carries of a return. (List
// indices are left out: an entry with nothing to print leaves no trace.)
class Printed : public FieldVisitor
{
public:
    QStringList lines;
    void enterGroup(const QString &element, int) override { m_path << element; }
    void leaveGroup() override { m_path.removeLast(); }
    void visitText(const QString &e, const QString &value, const QVariant &alias, int, int) override
    {
        add(e, !xmlChars(value).isEmpty(), xmlChars(value), alias);
    }
    void visitWholeNumber(const QString &e, int value, bool druckNull, const QVariant &alias, qint64, qint64) override
    {
        add(e, value != 0 || druckNull, QString::number(value), alias);
    }
    void visitFixedDigits(const QString &e, int value, bool druckNull, const QVariant &alias, int) override
    {
        add(e, value != 0 || druckNull, QString::number(value), alias);
    }
    void visitEnumeration(const QString &e, const QMetaEnum &values, int value, const QVariant &alias) override
    {
        add(e, value != 0, QString::fromLatin1(values.valueToKey(value)), alias);
    }
    void visitDate(const QString &e, const QDate &value, const QVariant &alias) override
    {
        add(e, value.isValid(), value.toString(Qt::ISODate), alias);
    }
    void visitIdNumber(const QString &e, quint64 value, const QVariant &alias) override
    {
        add(e, value != 0, QString::number(value), alias);
    }

private:
    void add(const QString &element, bool printed, const QString &value, const QVariant &alias)
    {
        if (printed)
            lines << m_path.join(QLatin1Char('/')) + QLatin1Char('/') + element + QLatin1Char('=') + value
                    + QLatin1Char(' ') + xmlChars(alias.toString());
    }
    QStringList m_path;
};

QStringList printed(const E34a_CType &form)
{
    Printed walk;
    visitFields(form, walk);
    return walk.lines;
}

const char head[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                    "<E34a version=\"2021\" xmlns=\"http://finkonsens.de/elster/elstererklaerung/e34a/v2021\">";

// A document of the form around `content`.
QByteArray document(const QByteArray &content) { return head + content + "</E34a>"; }

// The saved returns of the project: the reference returns, the example and
// the fuzzing seeds.
QStringList savedReturns()
{
    QStringList paths
        = {QStringLiteral(FORMKERN_EXAMPLES "/return.json"), QStringLiteral(FORMKERN_TEST_DATA "/full-return.json"),
            QStringLiteral(FORMKERN_TEST_DATA "/partial-return.json")};
    const QDir corpus(QStringLiteral(FORMKERN_SOURCE_DIR "/fuzz/corpus"));
    for (const QString &name : corpus.entryList(QDir::Files, QDir::Name))
        paths << corpus.filePath(name);
    return paths;
}

} // namespace

class Test_xmlreader : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    // ---- the inverse of writing ---------------------------------------------
    void savedReturnsReadBack_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString &path : savedReturns())
            QTest::addRow("%s", qPrintable(QFileInfo(path).fileName())) << path;
    }

    // XML, read back, is the same XML, indented or not; where XML carries
    // everything the return holds, its JSON is the same too.
    void savedReturnsReadBack()
    {
        QFETCH(QString, path);
        Formkern::Test::CapturedWarnings quiet; // what the seeds do to readJSON is not the question here
        E34a_CType form;
        form.readJSON(Formkern::Test::readJsonFile(path));
        for (const bool indent : {false, true}) {
            const QByteArray written = elsterDocument(form, indent);
            E34a_CType read;
            const QVector<Finding> findings = readXML(written, read);
            for (const Finding &f : findings)
                QVERIFY2(f.isTakenOver(), qPrintable(describe(findings).join(QLatin1Char('\n'))));
            QCOMPARE(elsterDocument(read, indent), written);
            QCOMPARE(printed(read), printed(form));
            // The reference returns and the example hold nothing XML cannot carry.
            if (!path.contains(QLatin1String("/fuzz/")) && !path.contains(QLatin1String("partial")))
                QCOMPARE(json(read), json(form));
        }
    }

    void randomReturnsReadBack()
    {
        for (quint32 seed = 0; seed < 300; ++seed) {
            const E34a_CType form = Formkern::Test::randomReturn(seed);
            const QByteArray written = elsterDocument(form, seed % 2 == 1);
            E34a_CType read;
            const QVector<Finding> findings = readXML(written, read);
            for (const Finding &f : findings)
                QVERIFY2(
                    f.isTakenOver(), qPrintable(QString::number(seed) + describe(findings).join(QLatin1Char('\n'))));
            QCOMPARE(elsterDocument(read, seed % 2 == 1), written);
            // What XML cannot carry (aliases of leaves with nothing to
            // print, characters XML 1.0 has not), read once, stays.
            E34a_CType again;
            readXML(written, again);
            QCOMPARE(json(again), json(read));
        }
    }

    // A printed zero reads back as 0 with DruckNull; aliases as text.
    void printedZeroAndAliases()
    {
        E34a_CType form;
        form.Vorsatz.Unterfallart.setValue(0, QVariant(7), true);
        form.Vorsatz.AbsName.setValue(QStringLiteral("Erika"), QVariant(true));
        E34a_CType read;
        QCOMPARE(describe(readXML(elsterDocument(form, false), read)), QStringList());
        QCOMPARE(read.Vorsatz.Unterfallart.getValue(), 0);
        QVERIFY(read.Vorsatz.Unterfallart.isDruckNull());
        QCOMPARE(read.Vorsatz.Unterfallart.getAlias(), QVariant(QStringLiteral("7")));
        QCOMPARE(read.Vorsatz.AbsName.getAlias(), QVariant(QStringLiteral("true")));
    }

    // ---- where the form stands ------------------------------------------------
    void envelope()
    {
        const QByteArray xml
            = "<?xml version=\"1.0\"?>"
              "<Elster xmlns=\"http://www.elster.de/elsterxml/schema/v11\"><TransferHeader/>"
              "<DatenTeil><Nutzdatenblock><Nutzdaten>"
              "<E34a version=\"2021\" xmlns=\"http://finkonsens.de/elster/elstererklaerung/e34a/v2021\">"
              "<Vorsatz><AbsName>Erika</AbsName></Vorsatz></E34a>"
              "<After/></Nutzdaten></Nutzdatenblock></DatenTeil></Elster>";
        QXmlStreamReader reader(xml);
        E34a_CType form;
        form.Vorsatz.AbsOrt.setValue(QStringLiteral("before"));
        QCOMPARE(describe(readXML(reader, form)), QStringList());
        QCOMPARE(form.Vorsatz.AbsName.getValue(), QStringLiteral("Erika"));
        // The form was cleared first: the document is the whole return.
        QVERIFY(form.Vorsatz.AbsOrt.isEmpty());
        // The reader stands after the end of "E34a".
        QCOMPARE(reader.tokenType(), QXmlStreamReader::EndElement);
        QCOMPARE(reader.name().toString(), QStringLiteral("E34a"));
        QVERIFY(reader.readNextStartElement());
        QCOMPARE(reader.name().toString(), QStringLiteral("After"));

        // ... also when the host has found the element itself.
        QXmlStreamReader found(xml);
        while (!found.atEnd()
            && !(found.readNext() == QXmlStreamReader::StartElement && found.name() == QLatin1String("E34a"))) { }
        QVERIFY(found.isStartElement());
        E34a_CType again;
        QCOMPARE(describe(readXML(found, again)), QStringList());
        QVERIFY(again == form);
    }

    // ---- findings ---------------------------------------------------------------
    void findings_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<Finding::Code>("code");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("count");

        const QByteArray business = "<Anl_34a><Betr><Betrieb>1</Betrieb>";
        const auto row = [](const char *name, const QByteArray &xml, Finding::Code code, const char *where,
                             const char *message) {
            // A form of another namespace is also no form of this one.
            const int count = code == Finding::Code::XmlWrongNamespace && QByteArray(where).endsWith(" E34a") ? 2 : 1;
            QTest::addRow("%s", name) << xml << code << QString::fromUtf8(where) << QString::fromUtf8(message) << count;
        };
        row("unknown element", document(business + "<E2910003>x</E2910003></Betr></Anl_34a>"),
            Finding::Code::XmlUnknownElement, "1:168 E34a/Anl_34a[1]/Betr[1]/E2910003",
            "unknown element: not taken over");
        row("out of schema order", document("<Vorsatz><AbsName>A</AbsName><StNr>1</StNr></Vorsatz>"),
            Finding::Code::XmlOutOfOrder, "1:158 E34a/Vorsatz/StNr",
            "stands after an element that follows it in the schema: not taken over");
        row("repeated", document("<Vorsatz><AbsName>A</AbsName><AbsName>B</AbsName></Vorsatz>"),
            Finding::Code::XmlRepeated, "1:161 E34a/Vorsatz/AbsName", "is given again: not taken over");
        row("list beyond its limit",
            document("<Anl_34a><Person>1</Person></Anl_34a><Anl_34a><Person>2</Person></Anl_34a>"
                     "<Anl_34a><Person>1</Person></Anl_34a>"),
            Finding::Code::XmlRepeated, "1:206 E34a/Anl_34a[3]", "is given more than 2 times: not taken over");
        row("not a whole number",
            document(business + "<Beg_Betr><E2910061>12.5</E2910061></Beg_Betr></Betr></Anl_34a>"),
            Finding::Code::NotAWholeNumber, "1:178 E34a/Anl_34a[1]/Betr[1]/Beg_Betr/E2910061",
            "\"12.5\" is not a whole number: not taken over");
        row("not a date",
            document(business
                + "<Nachverst><Uebertragung><Art><Datum>2021-07-01</Datum></Art></Uebertragung></Nachverst>"
                  "</Betr></Anl_34a>"),
            Finding::Code::NotADate, "1:195 E34a/Anl_34a[1]/Betr[1]/Nachverst/Uebertragung/Art/Datum",
            "\"2021-07-01\" is not a date of the form TT.MM.JJJJ: not taken over");
        row("not an identification number", document("<Vorsatz><ID>0445239761x</ID></Vorsatz>"),
            Finding::Code::NotAnIdNumber, "1:136 E34a/Vorsatz/ID", "\"0445239761x\" is not a number: not taken over");
        row("unknown code", document("<Vorsatz><Vorgang>Veranlagung</Vorgang></Vorsatz>"),
            Finding::Code::XmlUnknownCode, "1:141 E34a/Vorsatz/Vorgang",
            "\"Veranlagung\" is not a code of this field: not taken over");
        row("code in another case", document("<Anl_34a><Person>none</Person></Anl_34a>"), Finding::Code::XmlUnknownCode,
            "1:140 E34a/Anl_34a[1]/Person", "\"none\" is not a code of this field: not taken over");
        row("child of another namespace", document("<Vorsatz><x:AbsName xmlns:x=\"urn:other\">A</x:AbsName></Vorsatz>"),
            Finding::Code::XmlWrongNamespace, "1:163 E34a/Vorsatz/AbsName",
            "is of the namespace \"urn:other\", not of the form's: not taken over");
        row("form of another namespace",
            "<E34a version=\"2021\" xmlns=\"http://finkonsens.de/elster/elstererklaerung/e34a/v2020\"/>",
            Finding::Code::XmlWrongNamespace, "1:86 E34a",
            "is of the namespace \"http://finkonsens.de/elster/elstererklaerung/e34a/v2020\", not of the form's: "
            "not taken over");
        row("no version",
            "<E34a xmlns=\"http://finkonsens.de/elster/elstererklaerung/e34a/v2021\"><Vorsatz><AbsName>A</AbsName>"
            "</Vorsatz></E34a>",
            Finding::Code::XmlOtherVersion, "1:70 E34a", "has no attribute \"version\"");
        row("other version", document("").replace("version=\"2021\" xmlns", "version=\"2020\" xmlns"),
            Finding::Code::XmlOtherVersion, "1:123 E34a", "has the version \"2020\", not 2021: not taken over");
        row("attribute of a leaf", document("<Vorsatz><AbsName Alias=\"x\">A</AbsName></Vorsatz>"),
            Finding::Code::XmlUnknownAttribute, "1:151 E34a/Vorsatz/AbsName",
            "unknown attribute \"Alias\": not taken over");
        row("attribute of a group", document("<Vorsatz alias=\"x\"/>"), Finding::Code::XmlUnknownAttribute,
            "1:143 E34a/Vorsatz", "unknown attribute \"alias\": not taken over");
        row("text in a group", document("<Vorsatz>Erika</Vorsatz>"), Finding::Code::XmlUnexpectedText,
            "1:138 E34a/Vorsatz", "holds text where only elements belong: not taken over");
        row("nested too deep", QByteArray("<x>").repeated(70) + document("").mid(38), Finding::Code::XmlTooDeep,
            "1:195 ", "is nested deeper than the form: not taken over");
        row("text too long", document("<Vorsatz><AbsName>" + QByteArray(70000, 'a') + "</AbsName></Vorsatz>"),
            Finding::Code::XmlTooLong, "1:141 E34a/Vorsatz/AbsName",
            "holds a text of more than 65536 characters: not taken over");
        row("no form", "<Elster><Nutzdaten/></Elster>", Finding::Code::XmlNoForm, "1:29 ",
            "holds no element E34a of the namespace http://finkonsens.de/elster/elstererklaerung/e34a/v2021");
        row("cut off", document("<Vorsatz><AbsName>A</AbsName>").left(150), Finding::Code::XmlNotWellFormed,
            "1:150 E34a/Vorsatz", "is not a well-formed XML document: Premature end of document.");
    }

    void findings()
    {
        QFETCH(QByteArray, xml);
        QFETCH(Finding::Code, code);
        QFETCH(QString, where);
        QFETCH(QString, message);
        QFETCH(int, count);

        E34a_CType form;
        const QVector<Finding> findings = readXML(xml, form);
        QVERIFY2(!findings.isEmpty(), xml.constData());
        const Finding &f = findings.first();
        QCOMPARE(f.code, code);
        QCOMPARE(QStringLiteral("%1:%2 %3").arg(f.line).arg(f.column).arg(f.pathText()), where);
        QCOMPARE(f.message(), message);
        QVERIFY(!f.isTakenOver());
        QCOMPARE(describe(findings).size(), count);
    }

    // What does fit is read: the findings do not stop the rest.
    void readsAsFarAsPossible()
    {
        E34a_CType form;
        const QVector<Finding> findings
            = readXML(document("<Anl_34a><Person>3</Person><Betr><Betrieb>2</Betrieb><Foo/></Betr></Anl_34a>"
                               "<Vorsatz><Zeitraum>21</Zeitraum><AbsName>Erika</AbsName></Vorsatz>"),
                form);
        QCOMPARE(findings.size(), 3);
        QCOMPARE(findings.at(0).code, Finding::Code::XmlUnknownCode);
        QCOMPARE(findings.at(1).code, Finding::Code::XmlUnknownElement);
        QCOMPARE(findings.at(2).code, Finding::Code::WrongDigitCount);
        QVERIFY(findings.at(2).isTakenOver());
        QCOMPARE(form.Anl_34a.at(0).Betr.at(0).Betrieb.getValue(), 2);
        QCOMPARE(form.Vorsatz.Zeitraum.getValue(), 21);
        QCOMPARE(form.Vorsatz.AbsName.getValue(), QStringLiteral("Erika"));
    }

    // An empty text element holds nothing the schema allows, the tax number
    // (which publishes no minimum length) included.
    void emptyText()
    {
        E34a_CType form;
        const QVector<Finding> findings = readXML(document("<Vorsatz><StNr/></Vorsatz>"), form);
        QCOMPARE(describe(findings),
            QStringList{QStringLiteral("1:139 E34a/Vorsatz/StNr: \"\" has a length of 0, below the minimum of 1")});
        QVERIFY(findings.first().isTakenOver());
    }

    // ---- hostile input -----------------------------------------------------------
    // A document type declaration is refused before anything is read, so no
    // entity is expanded: ten levels of ten references each would be 10^10.
    void documentTypeRefused()
    {
        QByteArray entities = "<!ENTITY e0 \"lol\">";
        for (int i = 1; i <= 10; ++i)
            entities += "<!ENTITY e" + QByteArray::number(i) + " \""
                + QByteArray("&e" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
        const QByteArray xml = "<?xml version=\"1.0\"?><!DOCTYPE E34a [" + entities + "]>" + QByteArray(head).mid(38)
            + "<Vorsatz><AbsName>&e10;</AbsName></Vorsatz></E34a>";
        E34a_CType form;
        const QVector<Finding> findings = readXML(xml, form);
        QCOMPARE(findings.size(), 1);
        QCOMPARE(findings.first().code, Finding::Code::XmlDtdRefused);
        QVERIFY(form.isEmpty());
    }

    // ---- encodings ---------------------------------------------------------------
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("xml");
        const QString text = QString::fromUtf8("€ Œ Š ž Grüße");
        const QByteArray body = "<Vorsatz><AbsName>%1</AbsName></Vorsatz></E34a>";
        const QByteArray root = QByteArray(head).mid(38);
        QTest::addRow("UTF-8") << QByteArray(head + QString::fromLatin1(body).arg(text).toUtf8());
        // Latin-9 is Latin-1 but for eight characters, among them € (A4) and Œ (BC).
        QTest::addRow("ISO-8859-15") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>" + root
            + "<Vorsatz><AbsName>\xA4 \xBC \xA6 \xB8 Gr\xFC\xDF"
              "e</AbsName></Vorsatz></E34a>");
        QByteArray utf16("\xFF\xFE", 2);
        const QString whole = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + QString::fromUtf8(root)
            + QString::fromLatin1(body).arg(text);
        utf16 += QByteArray(reinterpret_cast<const char *>(whole.utf16()), whole.size() * 2);
        QTest::addRow("UTF-16") << utf16;
    }

    void encodings()
    {
        QFETCH(QByteArray, xml);
        E34a_CType form;
        QCOMPARE(describe(readXML(xml, form)), QStringList());
        QCOMPARE(form.Vorsatz.AbsName.getValue(), QString::fromUtf8("€ Œ Š ž Grüße"));
    }
};

FORMKERN_TEST_MAIN(Test_xmlreader)
#include "tst_xmlreader.moc"
