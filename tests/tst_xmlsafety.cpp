// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Whatever text a host or a restored file puts into a leaf, the document must
// stay well-formed: characters XML 1.0 cannot carry are left out, all others
// are written unchanged, and the rest of the document is not harmed.
#include "testsupport.h"

#include <e34a/v2021/groups.h>
#include <e34a/v2021/xmlreader.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QXmlStreamReader>

using namespace Formkern::EXML;
using namespace Formkern::EXML::E34A::V2021;

namespace {

// Puts `text` into one leaf of the form; `element` is where it shows up.
struct Placement
{
    const char *name;
    const char *element;
    bool asAlias;
    std::function<void(E34a_CType &, const QString &)> place;
};

Betr_m656925732_CType &firstBusiness(E34a_CType &form)
{
    if (form.Anl_34a.isEmpty()) {
        Anl_34a_2106330_CType annex;
        annex.Betr.append(Betr_m656925732_CType());
        form.Anl_34a.append(annex);
    }
    return form.Anl_34a[0].Betr[0];
}

const QList<Placement> &placements()
{
    static const QList<Placement> all = {
        {"text value", "AbsName", false, [](E34a_CType &f, const QString &t) { f.Vorsatz.AbsName.setValue(t); }},
        {"text alias", "AbsName", true,
            [](E34a_CType &f, const QString &t) { f.Vorsatz.AbsName.setValue(QStringLiteral("Name"), t); }},
        {"business number alias", "Betrieb", true,
            [](E34a_CType &f, const QString &t) { firstBusiness(f).Betrieb.setValue(3, t, false); }},
        {"whole number alias", "AbsPlz", true,
            [](E34a_CType &f, const QString &t) { f.Vorsatz.AbsPlz.setValue(80331, t, false); }},
        {"procedure alias", "Vorgang", true, [](E34a_CType &f, const QString &t) { f.Vorsatz.Vorgang.setValue(1, t); }},
        {"enumeration alias", "E2910041", true,
            [](E34a_CType &f, const QString &t) { firstBusiness(f).Ek_Art.E2910041.setValue(2, t); }},
        {"date alias", "Datum", true,
            [](E34a_CType &f, const QString &t) {
                firstBusiness(f).Nachverst.Uebertragung.Art.Datum.setValue(QDate(2021, 7, 1), t);
            }},
        {"identification number alias", "ID", true,
            [](E34a_CType &f, const QString &t) { f.Vorsatz.ID.setValue(quint64(4452397610), t); }},
    };
    return all;
}

QString around(QChar c) { return QLatin1String("a") + c + QLatin1String("b"); }

} // namespace

class Test_xmlsafety : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    void wellFormed_data();
    void wellFormed();
    void jsonKeepsTheText();
    void nothingLeftToWrite_data();
    void nothingLeftToWrite();
};

void Test_xmlsafety::wellFormed_data()
{
    QTest::addColumn<int>("placement");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");

    QList<std::tuple<QString, QString, QString>> texts;
    for (ushort c = 0; c < 0x20; ++c) {
        const bool kept = c == 0x09 || c == 0x0A || c == 0x0D;
        texts.append({QStringLiteral("U+%1").arg(c, 4, 16, QLatin1Char('0')), around(QChar(c)),
            kept ? around(QChar(c)) : QStringLiteral("ab")});
    }
    const QString pair = QString::fromUcs4(U"\U0001F600");
    texts.append({QStringLiteral("U+FFFE"), around(QChar(0xFFFE)), QStringLiteral("ab")});
    texts.append({QStringLiteral("U+FFFF"), around(QChar(0xFFFF)), QStringLiteral("ab")});
    texts.append({QStringLiteral("lone high surrogate"), around(QChar(0xD83D)), QStringLiteral("ab")});
    texts.append({QStringLiteral("lone low surrogate"), around(QChar(0xDE00)), QStringLiteral("ab")});
    texts.append(
        {QStringLiteral("high surrogate at the end"), QStringLiteral("ab") + QChar(0xD83D), QStringLiteral("ab")});
    texts.append({QStringLiteral("valid pair"), QLatin1String("a") + pair + QLatin1String("b"),
        QLatin1String("a") + pair + QLatin1String("b")});
    texts.append({QStringLiteral("low, pair, high"), QChar(0xDE00) + pair + QChar(0xD83D), pair});
    texts.append({QStringLiteral("markup and Latin-1"), QStringLiteral("<Müller & Söhne> \"€\""),
        QStringLiteral("<Müller & Söhne> \"€\"")});
    texts.append(
        {QStringLiteral("DEL and C1 controls"), QStringLiteral("a\u007f\u0085b"), QStringLiteral("a\u007f\u0085b")});

    for (int p = 0; p < placements().size(); ++p) {
        for (const auto &[name, text, written] : texts)
            QTest::addRow("%s, %s", placements().at(p).name, qPrintable(name)) << p << text << written;
    }
}

void Test_xmlsafety::wellFormed()
{
    QFETCH(int, placement);
    QFETCH(QString, text);
    QFETCH(QString, written);
    const Placement &where = placements().at(placement);

    E34a_CType form;
    where.place(form, text);
    // The last element of the document: it must survive whatever came before.
    form.Vorsatz.Rueckuebermittlung.Bescheid.setValue(QStringLiteral("Ja"));
    const QByteArray document = elsterDocument(form, false);

    // A carriage return comes back as it was, in text content too: an XML
    // parser turns a raw one into a line feed, so it is written as a
    // character reference.
    const QString expected = written;

    QXmlStreamReader reader(document);
    QString found;
    bool foundLast = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String(where.element)) {
            found = where.asAlias ? reader.attributes().value(QStringLiteral("alias")).toString()
                                  : reader.readElementText();
        } else if (reader.name() == QLatin1String("Bescheid")) {
            foundLast = reader.readElementText() == QLatin1String("1");
        }
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString() + QLatin1Char('\n') + QString::fromUtf8(document)));
    QCOMPARE(found, expected);
    QVERIFY(foundLast);

    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        QSKIP("xmllint (Debian package libxml2-utils) is not installed");
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(document);
    file.close();
    QProcess lint;
    lint.start(xmllint, {QStringLiteral("--noout"), file.fileName()});
    QVERIFY(lint.waitForFinished());
    QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());
    QCOMPARE(lint.readAllStandardError(), QByteArray());
}

// JSON is the host's own store: the text is kept exactly as given.
void Test_xmlsafety::jsonKeepsTheText()
{
    const QString text = QStringLiteral("a") + QChar(0x01) + QChar(0xD800) + QChar(0xFFFE) + QStringLiteral("b");
    Vorsatz_2106330_CType header;
    header.AbsName.setValue(text, text);
    const QJsonObject saved = Formkern::Test::jsonOf(header, false).value(QStringLiteral("AbsName")).toObject();
    QCOMPARE(saved.value(QStringLiteral("value")).toString(), text);
    QCOMPARE(saved.value(QStringLiteral("alias")).toString(), text);
}

void Test_xmlsafety::nothingLeftToWrite_data()
{
    QTest::addColumn<int>("placement");
    for (int p = 0; p < placements().size(); ++p)
        QTest::addRow("%s", placements().at(p).name) << p;
}

// A text of only characters XML cannot carry has nothing to print: no empty
// element, no empty alias attribute, which would read back as another
// document. The JSON save still keeps it.
void Test_xmlsafety::nothingLeftToWrite()
{
    QFETCH(int, placement);
    const Placement &where = placements().at(placement);
    const QString text = QString(QChar(0x01)) + QChar(0xD800) + QChar(0xFFFE);

    E34a_CType form;
    where.place(form, text);
    const QByteArray document = elsterDocument(form, false);
    QXmlStreamReader reader(document);
    bool found = false;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String(where.element)) {
            found = true;
            QVERIFY2(!reader.attributes().hasAttribute(QStringLiteral("alias")), document.constData());
        }
    }
    QVERIFY(!reader.hasError());
    QCOMPARE(found, where.asAlias);
    if (!where.asAlias)
        QVERIFY(form.Vorsatz.AbsName.isEmptyXML());

    E34a_CType read;
    for (const Finding &f : readXML(document, read))
        QVERIFY2(f.isTakenOver(), qPrintable(f.message()));
    QCOMPARE(elsterDocument(read, false), document);

    const QJsonObject saved = Formkern::Test::jsonOf(form.Vorsatz, false);
    if (!where.asAlias)
        QCOMPARE(saved.value(QStringLiteral("AbsName")).toObject().value(QStringLiteral("value")).toString(), text);
}

FORMKERN_TEST_MAIN(Test_xmlsafety)
#include "tst_xmlsafety.moc"
