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

// The findings as paths and messages, without their places.
QStringList paths(const QVector<Finding> &findings)
{
    QStringList lines;
    for (const Finding &f : findings)
        lines << f.pathText() + QStringLiteral(": ") + f.message();
    return lines;
}

// The element of the last leaf of a document: the last element closed
// right after its own start tag and text.
QString innermost(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QString last;
    QString open;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement)
            open = reader.name().toString();
        else if (token == QXmlStreamReader::EndElement && reader.name() == open)
            last = open;
    }
    return last;
}

// The value of the leaf named `element` as the host sees it: a printed zero
// marked, an enumeration by name, a date in ISO form.
class ValueOf : public FieldVisitor
{
public:
    explicit ValueOf(const QString &element)
        : m_element(element)
    {
    }
    QString value;
    void visitText(const QString &e, const QString &v, const QVariant &, int, int) override { take(e, v); }
    void visitWholeNumber(const QString &e, int v, bool druckNull, const QVariant &, qint64, qint64) override
    {
        take(e, QString::number(v) + (druckNull && v == 0 ? QStringLiteral(" (printed)") : QString()));
    }
    void visitFixedDigits(const QString &e, int v, bool druckNull, const QVariant &, int) override
    {
        take(e, QString::number(v) + (druckNull && v == 0 ? QStringLiteral(" (printed)") : QString()));
    }
    void visitEnumeration(const QString &e, const QMetaEnum &values, int v, const QVariant &) override
    {
        take(e, QString::fromLatin1(values.valueToKey(v)));
    }
    void visitDate(const QString &e, const QDate &v, const QVariant &) override { take(e, v.toString(Qt::ISODate)); }
    void visitIdNumber(const QString &e, quint64 v, const QVariant &) override { take(e, QString::number(v)); }

private:
    void take(const QString &element, const QString &text)
    {
        if (element == m_element)
            value = text;
    }
    QString m_element;
};

QString valueOf(const E34a_CType &form, const QString &element)
{
    ValueOf walk(element);
    visitFields(form, walk);
    return walk.value;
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

    // ---- values, as XML Schema reads them ---------------------------------------
    void values_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("findings");

        const auto header = [](const QByteArray &content) { return document("<Vorsatz>" + content + "</Vorsatz>"); };
        const auto business = [](const QByteArray &content) {
            return document("<Anl_34a><Betr><Betrieb>1</Betrieb>" + content + "</Betr></Anl_34a>");
        };
        // Numbers, digits and dates collapse: the spaces, tabs and line ends
        // around the value go, and what is read is what is checked.
        QTest::addRow("postal code with spaces") << header("<AbsPlz> 80331 </AbsPlz>") << "80331" << QStringList();
        QTest::addRow("postal code between line ends")
            << header("<AbsPlz>\r\n\t80331\n</AbsPlz>") << "80331" << QStringList();
        QTest::addRow("postal code of four digits with spaces")
            << header("<AbsPlz> 8033 </AbsPlz>") << "8033"
            << QStringList{QStringLiteral("E34a/Vorsatz/AbsPlz: \"8033\" does not have 5 digits")};
        QTest::addRow("amount with spaces")
            << business("<Beg_Betr><E2910061> 148500\t</E2910061></Beg_Betr>") << "148500" << QStringList();
        QTest::addRow("date with spaces")
            << business("<Nachverst><Uebertragung><Art><Datum> 01.07.2021 </Datum></Art></Uebertragung></Nachverst>")
            << "2021-07-01" << QStringList();
        QTest::addRow("identification number with spaces")
            << header("<ID>\n04452397687 </ID>") << "4452397687" << QStringList();
        // Other spaces are no XML white space, and no part of a number.
        QTest::addRow("amount after a no-break space")
            << business("<Beg_Betr><E2910061>\xC2\xA0"
                        "5</E2910061></Beg_Betr>")
            << "0"
            << QStringList{QString::fromUtf8("E34a/Anl_34a[1]/Betr[1]/Beg_Betr/E2910061: \"\xC2\xA0"
                                             "5\" is not a whole number: not taken over")};
        QTest::addRow("amount with a minus sign U+2212")
            << business("<Beg_Betr><E2910061>\xE2\x88\x92"
                        "5</E2910061></Beg_Betr>")
            << "0"
            << QStringList{QString::fromUtf8("E34a/Anl_34a[1]/Betr[1]/Beg_Betr/E2910061: \"\xE2\x88\x92"
                                             "5\" is not a whole number: not taken over")};
        // Texts keep every character; codes are exactly one of the field's.
        QTest::addRow("text keeps its spaces") << header("<AbsName> Erika </AbsName>") << " Erika " << QStringList();
        QTest::addRow("code with spaces")
            << header("<Vorgang> 01 </Vorgang>") << "None"
            << QStringList{
                   QStringLiteral("E34a/Vorsatz/Vorgang: \" 01 \" is not a code of this field: not taken over")};
        // Fixed-digit fields count digits, not characters: a sign or a space
        // does not pass for a digit, so that what is filed as other digits is
        // always a finding.
        QTest::addRow("year with a plus")
            << header("<Zeitraum>+202</Zeitraum>") << "202"
            << QStringList{QStringLiteral("E34a/Vorsatz/Zeitraum: \"+202\" does not have 4 digits")};
        QTest::addRow("year with a space")
            << header("<Zeitraum> 202</Zeitraum>") << "202"
            << QStringList{QStringLiteral("E34a/Vorsatz/Zeitraum: \"202\" does not have 4 digits")};
        QTest::addRow("postal code with a plus")
            << header("<AbsPlz>+1067</AbsPlz>") << "1067"
            << QStringList{QStringLiteral("E34a/Vorsatz/AbsPlz: \"+1067\" does not have 5 digits")};
        QTest::addRow("sub-case kind with a plus")
            << header("<Unterfallart>+5</Unterfallart>") << "5"
            << QStringList{QStringLiteral("E34a/Vorsatz/Unterfallart: \"+5\" does not have 2 digits")};
        QTest::addRow("identification number with a plus")
            << header("<ID>+4452397687</ID>") << "4452397687"
            << QStringList{QStringLiteral("E34a/Vorsatz/ID: \"+4452397687\" does not have 11 digits")};
        QTest::addRow("year with a plus and four digits")
            << header("<Zeitraum>+2021</Zeitraum>") << "2021" << QStringList();
        // A printed zero fills the field's digits; a negative number does not.
        QTest::addRow("printed zero") << header("<Zeitraum>0000</Zeitraum>") << "0 (printed)" << QStringList();
        QTest::addRow("negative year") << header("<Zeitraum>-001</Zeitraum>") << "-1"
                                       << QStringList{QStringLiteral(
                                              "E34a/Vorsatz/Zeitraum: -001 is negative; 4 digits are required")};
        QTest::addRow("negative year of four digits")
            << header("<Zeitraum>-0001</Zeitraum>") << "-1"
            << QStringList{QStringLiteral("E34a/Vorsatz/Zeitraum: -0001 is negative; 4 digits are required")};
    }

    void values()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, value);
        QFETCH(QStringList, findings);
        E34a_CType form;
        QCOMPARE(paths(readXML(xml, form)), findings);
        QCOMPARE(valueOf(form, innermost(xml)), value);
    }

    // The longest text and alias a leaf takes, and one character more.
    void longestText_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("findings");
        const QByteArray most(65536, 'a');
        QTest::addRow("text of 65536") << document("<Vorsatz><AbsName>" + most + "</AbsName></Vorsatz>") << 65536
                                       << QStringList();
        QTest::addRow("text of 65537")
            << document("<Vorsatz><AbsName>" + most + "b</AbsName></Vorsatz>") << 0
            << QStringList{
                   QStringLiteral("E34a/Vorsatz/AbsName: holds a text of more than 65536 characters: not taken over")};
        // An alias that Qt's writer escapes whole ('"' as six bytes) still reads.
        QTest::addRow("alias of 65536 escaped") << document(
            "<Vorsatz><AbsName alias=\"" + QByteArray("&quot;").repeated(65536) + "\">x</AbsName></Vorsatz>")
                                                << 65536 << QStringList();
        QTest::addRow("alias of 65537")
            << document("<Vorsatz><AbsName alias=\"" + most + "b\">x</AbsName></Vorsatz>") << 0
            << QStringList{
                   QStringLiteral("E34a/Vorsatz/AbsName: its alias holds more than 65536 characters: not taken over")};
    }

    void longestText()
    {
        QFETCH(QByteArray, xml);
        QFETCH(int, length);
        QFETCH(QStringList, findings);
        E34a_CType form;
        QCOMPARE(paths(readXML(xml, form)), findings);
        const QString &text = form.Vorsatz.AbsName.getValue();
        QCOMPARE(qMax(text == QLatin1String("x") ? 0 : text.size(), form.Vorsatz.AbsName.getAlias().toString().size()),
            length);
    }

    // ---- the whole document -----------------------------------------------------
    // The QByteArray overload reads to the end of the document: what follows
    // the form must be well-formed, and a second form is not taken over.
    void restOfTheDocument_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QStringList>("findings");
        const QByteArray form = document("<Vorsatz><AbsName>Erika</AbsName></Vorsatz>");
        const QByteArray second = QByteArray(head).mid(38) + "<Vorsatz><AbsName>Max</AbsName></Vorsatz></E34a>";
        const QByteArray first = QByteArray(second).replace("Max", "Erika");
        const QByteArray open = "<?xml version=\"1.0\"?><Elster xmlns=\"http://www.elster.de/elsterxml/schema/v11\">"
                                "<DatenTeil><Nutzdatenblock><Nutzdaten>";
        const QByteArray close = "</Nutzdaten></Nutzdatenblock></DatenTeil></Elster>";
        QTest::addRow("comments and space after the form") << form + "\n<!-- end -->\n<?pi x?>\n" << QStringList();
        QTest::addRow("two roots")
            << form + second
            << QStringList{
                   QStringLiteral("1:258 : is not a well-formed XML document: Extra content at end of document.")};
        QTest::addRow("two forms in one envelope")
            << open + first + second + close
            << QStringList{QStringLiteral("1:337 E34a[2]: is a second return in the document: not taken over")};
        QTest::addRow("text after the form")
            << form + "garbage"
            << QStringList{
                   QStringLiteral("1:174 : is not a well-formed XML document: Extra content at end of document.")};
        QTest::addRow("envelope cut after the form")
            << open + first
            << QStringList{QStringLiteral("1:252 : is not a well-formed XML document: Premature end of document.")};
    }

    void restOfTheDocument()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QStringList, findings);
        E34a_CType form;
        QCOMPARE(describe(readXML(xml, form)).replaceInStrings(QStringLiteral("  "), QStringLiteral(" ")), findings);
        QCOMPARE(form.Vorsatz.AbsName.getValue(), QStringLiteral("Erika"));
        for (const Finding &f : readXML(xml, form))
            QVERIFY(!f.isTakenOver());
        // A host's own reader is left after the form's end element, the rest unread.
        QXmlStreamReader reader(xml);
        E34a_CType again;
        QCOMPARE(describe(readXML(reader, again)), QStringList());
        QCOMPARE(reader.name().toString(), QStringLiteral("E34a"));
        QVERIFY(again == form);
    }

    // ---- hostile input -----------------------------------------------------------
    // What one start tag may hold is bounded before Qt, whose time is
    // quadratic in it, reads a byte: the document is refused, nothing read.
    void startTagBounds_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QStringList>("findings");

        const auto attributes = [](int count, const char *prefix) {
            QByteArray list;
            for (int i = 0; i < count; ++i)
                list += " " + QByteArray(prefix) + QByteArray::number(i) + "=\"1\"";
            return list;
        };
        const auto onLeaf = [](const QByteArray &list) {
            return document("<Vorsatz><AbsName alias=\"a\"" + list + ">Erika</AbsName></Vorsatz>");
        };
        QStringList unknown;
        for (int i = 0; i < 63; ++i)
            unknown << QStringLiteral("E34a/Vorsatz/AbsName: unknown attribute \"x%1\": not taken over").arg(i);
        QTest::addRow("64 attributes") << onLeaf(attributes(63, "x")) << unknown;
        QTest::addRow("65 attributes") << onLeaf(attributes(64, "x"))
                                       << QStringList{QStringLiteral(
                                              ": has a start tag of more than 64 attributes, which is refused: "
                                              "nothing is read")};
        QTest::addRow("50000 attributes")
            << onLeaf(attributes(50000, "x"))
            << QStringList{
                   QStringLiteral(": has a start tag of more than 64 attributes, which is refused: nothing is read")};
        // Namespace declarations in force, on the elements around the form
        // (whose own xmlns is one of them).
        const auto around = [](int count) {
            QByteArray open;
            QByteArray close;
            for (int i = 0; i < count; ++i) {
                open += "<e xmlns:p" + QByteArray::number(i) + "=\"urn:x\">";
                close += "</e>";
            }
            return open + QByteArray(head).mid(38) + "<Vorsatz><AbsName>Erika</AbsName></Vorsatz></E34a>" + close;
        };
        QTest::addRow("64 namespaces in force") << around(63) << QStringList();
        QTest::addRow("65 namespaces in force")
            << around(64)
            << QStringList{
                   QStringLiteral(": declares more than 64 namespaces at once, which is refused: nothing is read")};
        QTest::addRow("30000 namespaces on one element")
            << onLeaf(attributes(30000, "xmlns:p"))
            << QStringList{
                   QStringLiteral(": has a start tag of more than 64 attributes, which is refused: nothing is read")};
        QTest::addRow("a start tag of more than 1 MiB")
            << onLeaf(" x=\"" + QByteArray(1 << 20, 'a') + "\"")
            << QStringList{
                   QStringLiteral(": has a start tag of more than 1048576 bytes, which is refused: nothing is read")};
        // Qt's parser takes time quadratic in a declaration's attribute lists,
        // so a document type declaration is refused before Qt sees it.
        QTest::addRow("attribute lists") << "<!DOCTYPE E34a ["
                + QByteArray("<!ATTLIST E34a a CDATA #IMPLIED>").repeated(20000) + "]>"
                + document("<Vorsatz><AbsName>Erika</AbsName></Vorsatz>").mid(38)
                                         << QStringList{
                                                QStringLiteral(": has a document type declaration, which is refused")};
    }

    void startTagBounds()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QStringList, findings);
        E34a_CType form;
        const QVector<Finding> read = readXML(xml, form);
        QCOMPARE(paths(read), findings);
        if (!read.isEmpty() && read.first().code == Finding::Code::XmlTagTooLarge) {
            QCOMPARE(read.size(), 1);
            QVERIFY(form.isEmpty());
            QVERIFY(read.first().count > read.first().limit);
        } else if (findings.size() < 2) {
            QCOMPARE(form.Vorsatz.AbsName.getValue(), read.isEmpty() ? QStringLiteral("Erika") : QString());
        }
    }

    // Findings of one kind beyond 1,000 become one that counts the rest: the
    // memory of a hostile document follows what it means, not its size.
    void manyRefusedElements()
    {
        const QByteArray xml
            = document("<Anl_34a><Person>1</Person>" + QByteArray("<x/>").repeated(10000) + "</Anl_34a>");
        E34a_CType form;
        const QVector<Finding> findings = readXML(xml, form);
        QCOMPARE(findings.size(), 1001);
        for (int i = 0; i < 1000; ++i)
            QCOMPARE(findings.at(i).code, Finding::Code::XmlUnknownElement);
        const Finding &more = findings.last();
        QCOMPARE(more.code, Finding::Code::MoreFindings);
        QCOMPARE(more.count, qint64(9000));
        QCOMPARE(more.limit, qint64(1000));
        QCOMPARE(more.pathText(), QStringLiteral("E34a/Anl_34a[1]/x"));
        QCOMPARE(QStringLiteral("%1:%2").arg(more.line).arg(more.column), QStringLiteral("1:4154"));
        QCOMPARE(
            more.message(), QStringLiteral("9000 more findings \"XmlUnknownElement\" from here on are not listed"));
        QVERIFY(!more.isTakenOver());
        QCOMPARE(form.Anl_34a.at(0).Person.getValue().toString(), QStringLiteral("PersonA"));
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
        // Only the declaration at the very start names the encoding: not a
        // processing instruction that happens to say "encoding".
        QTest::addRow("UTF-8 after a style sheet that names another")
            << QByteArray("<?xml-stylesheet type=\"text/xsl\" href=\"e34a.xsl\" encoding=\"ISO-8859-15\"?>" + root
                   + QString::fromLatin1(body).arg(text).toUtf8());
        QTest::addRow("ISO-8859-15 in single quotes")
            << QByteArray("<?xml version='1.0' encoding='iso-8859-15'?>" + root
                   + "<Vorsatz><AbsName>\xA4 \xBC \xA6 \xB8 Gr\xFC\xDF"
                     "e</AbsName></Vorsatz></E34a>");
    }

    // A byte the encoding cannot hold is refused, not read as U+FFFD.
    void badEncoding_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("finding");
        QTest::addColumn<QString>("where");
        const QByteArray root = QByteArray(head).mid(38);
        QTest::addRow("US-ASCII") << QByteArray("<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n" + root
            + "<Vorsatz><AbsName>M\xFCller</AbsName></Vorsatz></E34a>")
                                  << ": holds bytes that its encoding US-ASCII cannot hold, which is refused: nothing "
                                     "is read"
                                  << "2:104";
        QString whole = QString::fromUtf8(root + "<Vorsatz><AbsName>Q</AbsName></Vorsatz></E34a>");
        whole[whole.indexOf(QLatin1Char('Q'))] = QChar(0xD800);
        QByteArray utf16("\xFF\xFE", 2);
        utf16 += QByteArray(reinterpret_cast<const char *>(whole.utf16()), whole.size() * 2);
        QTest::addRow("UTF-16 with a lone surrogate")
            << utf16 << ": holds bytes that its encoding UTF-16 cannot hold, which is refused: nothing is read"
            << "1:103";
        // Bytes that end inside a character: Qt's decoders keep them for
        // bytes that never come and report nothing.
        const QByteArray form = root + "<Vorsatz><AbsName>M</AbsName></Vorsatz></E34a>";
        QTest::addRow("UTF-8 ending inside a character")
            << QByteArray(QByteArray(head).left(38) + form + "\xE2\x82")
            << ": holds bytes that its encoding UTF-8 cannot hold, which is refused: nothing is read"
            << "1:169";
        QTest::addRow("no declaration, ending inside a character")
            << QByteArray(form + "\n\xF0\x9F\x98")
            << ": holds bytes that its encoding UTF-8 cannot hold, which is refused: nothing is read"
            << "2:0";
        QTest::addRow("Shift_JIS ending inside a character")
            << QByteArray("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>" + form + "\x82")
            << ": holds bytes that its encoding Shift_JIS cannot hold, which is refused: nothing is read"
            << "1:173";
        QTest::addRow("GB18030 ending inside a character")
            << QByteArray("<?xml version=\"1.0\" encoding=\"GB18030\"?>" + form + "\x81\x30")
            << ": holds bytes that its encoding GB18030 cannot hold, which is refused: nothing is read"
            << "1:171";
        // UTF-8, which Qt decodes, Qt reports; where depends on how far Qt decodes ahead.
        QTest::addRow("UTF-8") << QByteArray(
            head + QByteArray("<Vorsatz><AbsName>M\xFCller</AbsName></Vorsatz></E34a>"))
                               << ": is not a well-formed XML document: Encountered incorrectly encoded content."
                               << QString();
    }

    void badEncoding()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, finding);
        QFETCH(QString, where);
        E34a_CType form;
        const QVector<Finding> findings = readXML(xml, form);
        QCOMPARE(paths(findings), QStringList{finding});
        if (!where.isEmpty())
            QCOMPARE(QStringLiteral("%1:%2").arg(findings.first().line).arg(findings.first().column), where);
        QVERIFY(form.Vorsatz.AbsName.isEmpty());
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
