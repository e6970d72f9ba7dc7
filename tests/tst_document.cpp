// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Whole documents as bytes: saving and reading either format by content, the
// complete structure restoring, and what a JSON parser alone would hide.

#include "testsupport.h"

#include <e34a/v2021/document.h>

#include <QJsonArray>

#include <algorithm>

using namespace Formkern::EXML;
using namespace Formkern::EXML::E34A::V2021;

namespace {

QStringList referenceReturns()
{
    return {QStringLiteral(FORMKERN_EXAMPLES "/return.json"), QStringLiteral(FORMKERN_TEST_DATA "/full-return.json"),
        QStringLiteral(FORMKERN_TEST_DATA "/partial-return.json")};
}

// Codes and paths, one line a finding, for a readable comparison.
QStringList describe(const QVector<Finding> &findings)
{
    QStringList lines;
    for (const Finding &f : findings) {
        QString line = QString::fromLatin1(QMetaEnum::fromType<Finding::Code>().valueToKey(int(f.code)));
        if (!f.path.isEmpty())
            line += QLatin1Char(' ') + f.pathText();
        if (f.line > 0)
            line += QStringLiteral(" @%1:%2").arg(f.line).arg(f.column);
        lines << line;
    }
    return lines;
}

E34a_CType read(const QByteArray &bytes, QStringList *findings = nullptr)
{
    E34a_CType form;
    const QVector<Finding> found = readDocument(bytes, form);
    if (findings)
        *findings = describe(found);
    return form;
}

} // namespace

class Test_document : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    void formatByContent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("xml");
        QTest::addRow("element") << QByteArray("<E34a/>") << true;
        QTest::addRow("declaration") << QByteArray("<?xml version=\"1.0\"?><E34a/>") << true;
        QTest::addRow("white space first") << QByteArray(" \t\r\n<E34a/>") << true;
        QTest::addRow("UTF-8 byte order mark") << QByteArray("\xEF\xBB\xBF<E34a/>") << true;
        QTest::addRow("UTF-16LE byte order mark") << QByteArray("\xFF\xFE<\0", 4) << true;
        QTest::addRow("UTF-16BE byte order mark") << QByteArray("\xFE\xFF\0<", 4) << true;
        QTest::addRow("object") << QByteArray("{\"E34a\": {}}") << false;
        QTest::addRow("UTF-8 byte order mark, object") << QByteArray("\xEF\xBB\xBF{}") << false;
        QTest::addRow("empty") << QByteArray() << false;
        QTest::addRow("text") << QByteArray("E34a") << false;
    }
    void formatByContent()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, xml);
        QCOMPARE(documentFormat(bytes), xml ? DocumentFormat::ElsterDocument : DocumentFormat::SavedReturn);
    }

    // Every saved return reads back into a return that saves and files the
    // same bytes, in either format, filled in or complete.
    void savesRestore_data()
    {
        QTest::addColumn<QByteArray>("saved");
        for (const QString &path : referenceReturns())
            QTest::addRow("%s", qPrintable(QFileInfo(path).fileName())) << Formkern::Test::readFile(path);
        for (quint32 seed = 1; seed <= 40; ++seed)
            QTest::addRow("random %u", seed) << savedReturn(Formkern::Test::randomReturn(seed));
        QTest::addRow("empty") << savedReturn(E34a_CType());
    }
    void savesRestore()
    {
        QFETCH(QByteArray, saved);
        QStringList findings;
        const E34a_CType form = read(saved, &findings);
        const QByteArray filled = savedReturn(form);
        const QByteArray filed = elsterDocument(form, false);

        QCOMPARE(savedReturn(read(filled)), filled);
        QCOMPARE(elsterDocument(read(elsterDocument(form, true)), false), filed);
        const QByteArray complete = savedReturn(form, SavedContent::Complete);
        const E34a_CType fromComplete = read(complete);
        QCOMPARE(savedReturn(fromComplete), filled);
        QCOMPARE(elsterDocument(fromComplete, false), filed);
        QCOMPARE(savedReturn(fromComplete, SavedContent::Complete), complete);
    }

    // The structure of an empty return, to be filled in, reads as nothing.
    void emptyCompleteStructureIsEmpty()
    {
        const QByteArray structure = savedReturn(E34a_CType(), SavedContent::Complete);
        QVERIFY(structure.contains("\"Betr_Array\""));
        QVERIFY(structure.contains("\"Uebern_Pers_Array\""));
        QStringList findings;
        const E34a_CType form = read(structure, &findings);
        QCOMPARE(findings, QStringList());
        QVERIFY(form.isEmpty());
    }

    // A complete save writes into a copy: the form keeps its empty lists.
    void completeSaveLeavesTheFormAsItIs()
    {
        const E34a_CType form;
        savedReturnObject(form, SavedContent::Complete);
        QVERIFY(form.Anl_34a.isEmpty());
        QVERIFY(form == E34a_CType());
    }

    // "" is what a person leaves unfilled in the complete structure: no
    // printed zero in a whole number (the business number reads any text as
    // one otherwise), no alias.
    void emptyTextIsUnfilled()
    {
        const QByteArray saved = R"({"E34a": {"Version": 2021, "Anl_34a_Array": [{"Betr_Array": [
            {"Betrieb": {"value": "", "alias": ""}, "E2910001": {"value": "Obstbau", "alias": ""}},
            {"Betrieb": {"value": "0"}}]}]}})";
        const E34a_CType form = read(saved);
        QCOMPARE(form.Anl_34a.size(), 1);
        QCOMPARE(form.Anl_34a.at(0).Betr.size(), 2);
        const Betr_m656925732_CType &first = form.Anl_34a.at(0).Betr.at(0);
        QVERIFY(first.Betrieb.isEmpty());
        QVERIFY(!first.E2910001.getAlias().isValid());
        QVERIFY(form.Anl_34a.at(0).Betr.at(1).Betrieb.isDruckNull());
    }

    // Read as "" reads in the complete structure, a text reads as the same
    // text without the members that "" leaves unfilled: the same return,
    // the same findings.
    void emptyTextReadsAsNoMember_data()
    {
        QTest::addColumn<QByteArray>("withEmpty");
        QTest::addColumn<QByteArray>("without");
        const auto business = [](const QByteArray &fields) {
            return R"({"E34a": {"Version": 2021, "Anl_34a_Array": [{"Betr_Array": [{)" + fields + "}]}]}}";
        };
        QTest::addRow("beside an unknown key")
            << business(R"("Betrieb": {"alias": "", "value": "3", "x": 1})")
            << business(R"("Betrieb": {"value": "3", "x": 1})");
        QTest::addRow("a whole number's value, beside an alias that is no text")
            << business(R"("Betrieb": {"alias": 7, "value": ""})") << business(R"("Betrieb": {"alias": 7})");
        QTest::addRow("a fixed-digit number's value")
            << QByteArray(R"({"E34a": {"Version": 2021, "Vorsatz": {"AbsPlz": {"value": "", "alias": ""}}}})")
            << QByteArray(R"({"E34a": {"Version": 2021, "Vorsatz": {"AbsPlz": {}}}})");
        QTest::addRow("a text's and a date's value stay")
            << business(R"("E2910001": {"value": "", "alias": ""}, "Nachverst": {"Uebertragung": {"Art": )"
                        R"({"Datum": {"value": "", "alias": ""}}}})")
            << business(R"("E2910001": {"value": ""}, "Nachverst": {"Uebertragung": {"Art": {"Datum": {"value": ""}}}})");
        QTest::addRow("an enumeration's value stays")
            << business(R"("Ek_Art": {"E2910041": {"value": "", "alias": ""}})")
            << business(R"("Ek_Art": {"E2910041": {"value": ""}})");
        QTest::addRow("a number that is no text stays")
            << business(R"("Betrieb": {"value": 5, "alias": ""})") << business(R"("Betrieb": {"value": 5})");
    }
    void emptyTextReadsAsNoMember()
    {
        QFETCH(QByteArray, withEmpty);
        QFETCH(QByteArray, without);
        QStringList expected;
        const E34a_CType reference = read(without, &expected);
        QStringList found;
        QCOMPARE(read(withEmpty, &found), reference);
        QCOMPARE(found, expected);
    }

    // Entries beyond a list's limit are read and refused alike.
    void emptyTextBeyondALimit()
    {
        const QByteArray annex = R"({"Person": {"value": "PersonA", "alias": ""}})";
        const QByteArray saved
            = R"({"E34a": {"Version": 2021, "Anl_34a_Array": [)" + annex + "," + annex + "," + annex + "]}}";
        Formkern::Test::expectWarning(
            Formkern::Test::listLimitWarning("Formkern::EXML::E34A::V2021::Anl_34a_2106330_CType", 2));
        QStringList found;
        const E34a_CType form = read(saved, &found);
        QCOMPARE(found, QStringList{"ListBeyondLimit E34a/Anl_34a_Array"});
        QCOMPARE(form.Anl_34a.size(), 2);
        QVERIFY(!form.Anl_34a.at(1).Person.getAlias().isValid());
    }

    // U+FEFF at the start of a text: Qt's parser drops a raw one.
    void byteOrderMarkInATextSurvives()
    {
        E34a_CType form;
        form.Vorsatz.AbsName.setValue(QStringLiteral("\uFEFFName"));
        const QByteArray saved = savedReturn(form);
        QVERIFY(saved.contains("\\ufeff"));
        QCOMPARE(read(saved).Vorsatz.AbsName.getValue(), QStringLiteral("\uFEFFName"));
    }

    // A raw U+FEFF at the start of a text, as other programs write one:
    // Qt's parser would drop it, and the file would read as another return
    // without a finding. Read as it stands, a key's too, and so checked.
    void rawByteOrderMarkAtTheStartOfATextIsRead()
    {
        QStringList findings;
        const E34a_CType form = read("{\"E34a\": {\"Version\": 2021, \"Vorsatz\": {\"AbsName\": "
                                     "{\"value\": \"\xEF\xBB\xBFName\", \"alias\": \"\xEF\xBB\xBF\xEF\xBB\xBFrow\"}, "
                                     "\"\xEF\xBB\xBF"
                                     "AbsOrt\": {\"value\": \"Ulm\"}}}}",
            &findings);
        QCOMPARE(form.Vorsatz.AbsName.getValue(), QStringLiteral("\uFEFFName"));
        QCOMPARE(form.Vorsatz.AbsName.getAlias(), QVariant(QStringLiteral("\uFEFF\uFEFFrow")));
        QVERIFY(form.Vorsatz.AbsOrt.isEmpty());
        QCOMPARE(findings, QStringList({"BadCharacter E34a/Vorsatz/AbsName", "UnknownKey E34a/Vorsatz/\uFEFFAbsOrt"}));
    }

    void textThatIsNoReturn_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("findings");
        QTest::addRow("empty") << QByteArray() << QStringList{"JsonNotWellFormed @1:1"};
        QTest::addRow("cut off") << QByteArray("{\"E34a\": ") << QStringList{"JsonNotWellFormed @1:10"};
        QTest::addRow("column in characters") << QByteArray("{\n  \"Stra\xc3\x9f"
                                                            "e\": x\n}")
                                              << QStringList{"JsonNotWellFormed @2:13"};
        QTest::addRow("array") << QByteArray("[]") << QStringList{"NotAnObject"};
        QTest::addRow("other version") << QByteArray("{\"E34a\": {\"Version\": 2020}}") << QStringList{"OtherVersion"};
    }
    void textThatIsNoReturn()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, findings);
        E34a_CType form;
        form.Vorsatz.AbsOrt.setValue(QStringLiteral("Ulm"));
        QCOMPARE(describe(readDocument(bytes, form)), findings);
        QVERIFY(form.isEmpty());
    }

    // A JSON object holds each key once; Qt keeps one of a key given twice
    // (which one differs between Qt 5 and Qt 6), so the other would be lost
    // without a word.
    void duplicateKeys_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("findings");
        QTest::addRow("a second return") << QByteArray(
            "{\"E34a\": {\"Version\": 2021},\n \"E34a\": {\"Version\": 2021}}")
                                         << QStringList{"DuplicateKey E34a @2:2"};
        QTest::addRow("a field in a business")
            << QByteArray(R"({"E34a": {"Version": 2021, "Anl_34a_Array": [{}, {"Betr_Array": [{}, {}, )"
                          R"({"Betrieb": {"value": "1"}, "Betrieb": {"value": "2"}}]}]}})")
            << QStringList{"DuplicateKey E34a/Anl_34a[2]/Betr[3]/Betrieb @1:102"};
        QTest::addRow("a leaf's value") << QByteArray(
            R"({"E34a": {"Version": 2021, "Vorsatz": {"AbsOrt": {"value": "a", "value": "b"}}}})")
                                        << QStringList{"DuplicateKey E34a/Vorsatz/AbsOrt/value @1:65"};
        QTest::addRow("spelled with an escape")
            << QByteArray(R"({"E34a": {"Version": 2021, "Vorsatz": {}, "Vorsat\u007a": {}}})")
            << QStringList{"DuplicateKey E34a/Vorsatz @1:43"};
        QTest::addRow("after scalars in a list")
            << QByteArray("{\"E34a\": {\"Version\": 2021, \"Anl_34a_Array\": [{\"Betr_Array\": "
                          "[1, \"x,\\\"]\", {\"Betrieb\": {}, \"Betrieb\": {}}]}]}}")
            << QStringList{"DuplicateKey E34a/Anl_34a[1]/Betr[3]/Betrieb @1:90", "NotAnObject E34a/Anl_34a[1]/Betr[1]",
                   "NotAnObject E34a/Anl_34a[1]/Betr[2]"};
        QByteArray many = "{\"E34a\": {\"Version\": 2021";
        for (int i = 0; i < 40; ++i)
            many += ", \"k" + QByteArray::number(i) + "\": 1";
        many += ", \"k39\": 2}}";
        QStringList unknown;
        for (int i = 0; i < 40; ++i)
            unknown << QStringLiteral("UnknownKey E34a/k%1").arg(i);
        unknown.sort();
        QTest::addRow("among many keys")
            << many
            << (QStringList{QStringLiteral("DuplicateKey E34a/k39 @1:%1").arg(many.lastIndexOf("\"k39\"") + 1)}
                   + unknown);
        // Lines and columns in characters, counted after a byte order mark.
        QTest::addRow("after a byte order mark") << QByteArray(
            "\xEF\xBB\xBF{\"E34a\": {\"Version\": 2021, \"Version\": 2021}}")
                                                 << QStringList{"DuplicateKey E34a/Version @1:28"};
        QTest::addRow("on a later line, after an umlaut") << QByteArray(
            "{\"E34a\": {\"Version\": 2021,\n\"Vorsatz\": {\"AbsOrt\": {\"value\": \"\xC3\x9Clm\", \"value\": \"Ulm\"}}}}")
                                                          << QStringList{"DuplicateKey E34a/Vorsatz/AbsOrt/value @2:40"};
        QTest::addRow("a key beyond ASCII, raw and escaped")
            << QByteArray("{\"E34a\": {\"Version\": 2021, \"\xC3\x84\": 1, \"\\u00c4\": 2}}")
            << QStringList{"DuplicateKey E34a/\u00c4 @1:36", "UnknownKey E34a/\u00c4"};
        QTest::addRow("the same key in two objects")
            << QByteArray(R"({"E34a": {"Version": 2021, "Vorsatz": {"AbsOrt": {}}, "Anl_34a_StB": {"AbsOrt": {}}}})")
            << QStringList{"UnknownKey E34a/Anl_34a_StB/AbsOrt"};
    }
    void duplicateKeys()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, findings);
        QStringList found;
        read(bytes, &found);
        QCOMPARE(found, findings);
    }

    // A key given twice is found wherever the blocks the text is looked at
    // in begin: a string, an escape or a key may cross from one to the next.
    void duplicateKeyAtAnyOffset()
    {
        for (int pad = 0; pad < 140; ++pad) {
            const QByteArray bytes = "{\"E34a\": {\"Version\": 2021, \"Vorsatz\": {\"AbsOrt\": {\"value\": \""
                + QByteArray(pad, 'x') + "\\\\\\\"{[:,\"}, \"AbsOrt\": {}}}}";
            E34a_CType form;
            const QVector<Finding> findings = readDocument(bytes, form);
            QVERIFY2(std::any_of(findings.cbegin(), findings.cend(),
                         [](const Finding &f) { return f.code == Finding::Code::DuplicateKey; }),
                bytes.constData());
        }
    }

    // Findings for programs: every member, every key always there.
    void findingsAsJson()
    {
        E34a_CType form;
        const QVector<Finding> findings
            = readDocument("{\"E34a\": {\"Version\": 2021, \"Anl_34a_Array\": [{\"Betr_Array\": [{\"E2910001\": "
                           "{\"value\": \"a\\u00b6b\", \"alias\": 7}}]}]}}",
                form);
        const QJsonArray expected
            = Formkern::Test::readJsonFile(QStringLiteral(FORMKERN_TEST_DATA "/formats/findings.json"))
                  .value("findings")
                  .toArray();
        QCOMPARE(findingsToJson(findings), expected);
    }

    // Of a key given twice, the last is read, under Qt 5 as under Qt 6 (Qt 5
    // keeps another in objects of more than 16 members, and leaks the
    // value it drops when that is an object or an array).
    void lastOfDuplicatesIsRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("absOrt");
        QTest::addColumn<int>("duplicates");
        QTest::addRow("groups") << QByteArray(R"({"E34a": {"Version": 2021, "Vorsatz": {"AbsOrt": {"value": "A"}},)"
                                              R"( "Vorsatz": {"AbsOrt": {"value": "B"}}}})")
                                << "B" << 1;
        QTest::addRow("inside a group given twice")
            << QByteArray(R"({"E34a": {"Version": 2021, "Vorsatz": {"AbsOrt": {"value": "A"}, "AbsOrt": {}},)"
                          R"( "Vorsatz": {"AbsOrt": {"value": "B"}, "AbsOrt": {"value": "C"}}}})")
            << "C" << 3;
        // The outer key's earlier member begins before the inner one's,
        // though it is found after it: both leave the text.
        QTest::addRow("an outer key found after an inner one") << QByteArray(
            R"({"E34a": {"Version": 2021, "Vorsatz": {"AbsOrt": {"value": "A"}, "AbsOrt": )"
            R"({"value": "B"}}, "Version": 2021}})") << "B" << 2;
        QByteArray wide = R"({"E34a": {"Version": 2021, "Vorsatz": {"AbsOrt": {"value": "A"})";
        for (const char *key : {"AbsName", "AbsStr", "AbsPlz", "Copyright", "TeleNummer", "OrdNrArt", "StNr", "ID",
                 "IDEhefrau", "Zeitraum", "Unterfallart", "Ordnungsbegriff", "Vorgang", "Rueckuebermittlung"})
            wide += ", \"" + QByteArray(key) + "\": {}";
        wide += R"(, "AbsOrt": {"value": "B"}, "AbsOrt": {"value": "C"}}}})";
        QTest::addRow("in an object of 17 members") << wide << "C" << 2;
        QTest::addRow("a raw control character, as Qt takes it") << QByteArray(
            "{\"E34a\": {\"Version\": 2021, \"Vorsatz\": {\"AbsOrt\": {\"value\": \"A\x01\"}, "
            "\"AbsOrt\": {\"value\": \"B\"}}}}") << "B" << 1;
    }
    void lastOfDuplicatesIsRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, absOrt);
        QFETCH(int, duplicates);
        E34a_CType form;
        const QVector<Finding> findings = readDocument(bytes, form);
        QCOMPARE(form.Vorsatz.AbsOrt.getValue(), absOrt);
        QCOMPARE(int(std::count_if(findings.cbegin(), findings.cend(),
                     [](const Finding &f) { return f.code == Finding::Code::DuplicateKey; })),
            duplicates);
    }

    // A hostile text of keys given twice costs memory for a thousand
    // findings, not for each key: the rest are counted in one.
    void manyDuplicateKeys()
    {
        QByteArray bytes = "{\"E34a\": {\"Version\": 2021, \"Vorsatz\": {\"AbsOrt\": {}";
        for (int i = 0; i < 1500; ++i)
            bytes += ", \"AbsOrt\": {}";
        bytes += "}}}";
        E34a_CType form;
        const QVector<Finding> findings = readDocument(bytes, form);
        QCOMPARE(findings.size(), 1001);
        QCOMPARE(findings.at(999).code, Finding::Code::DuplicateKey);
        const Finding &more = findings.at(1000);
        QCOMPARE(more.code, Finding::Code::MoreFindings);
        QCOMPARE(more.text, QStringLiteral("DuplicateKey"));
        QCOMPARE(more.count, qint64(500));
    }

    // Text that is no JSON is reported as Qt reports it, keys given twice or
    // not; Qt's parser is not handed the keys twice (Qt 5 leaks the value it
    // drops when that is an object or an array, as the leak checker of the
    // sanitizer build sees).
    void duplicatesInTextThatIsNoJson_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("finding");
        QTest::addRow("empty objects") << QByteArray(
            R"({"E34a": {"Version": 2021, "Vorsatz": {}, "Vorsatz": {}, "x": [1 2]}})")
                                       << "JsonNotWellFormed @1:67";
        QTest::addRow("an object, then a fault") << QByteArray(
            R"({"E34a": {"Version": 2021, "Vorsatz": {"AbsOrt": {}}, "Vorsatz": {},)"
            "\n"
            R"( "x": [1 2]}})") << "JsonNotWellFormed @2:11";
        QTest::addRow("an array, then cut off")
            << QByteArray(R"({"E34a": {"Anl_34a_Array": [{}], "Anl_34a_Array": [{"Betr_Array": [)")
            << "JsonNotWellFormed @1:68";
        QTest::addRow("twice in two objects, cut off")
            << QByteArray(R"({"":{"":{"Betrieb":{"":""},"Betrieb":{"":"","":{"":""},"":""})")
            << "JsonNotWellFormed @1:62";
    }
    void duplicatesInTextThatIsNoJson()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, finding);
        E34a_CType form;
        const QVector<Finding> findings = readDocument(bytes, form);
        QCOMPARE(describe(findings), QStringList{finding});
        // Where Qt puts the fault in the text as given, with the leak
        // checker looking away.
        QJsonParseError error;
        Formkern::Test::parseJson(bytes, &error);
        QCOMPARE(findings.first().position, qint64(error.offset));
        QCOMPARE(findings.first().text, error.errorString());
    }

    // An ELSTER document: what the reader refuses, then the limits.
    void elsterDocumentFindings()
    {
        E34a_CType form;
        form.Vorsatz.AbsOrt.setValue(QString::fromUtf8("Ulm \xC2\xB6 1"));
        QByteArray document = elsterDocument(form, false);
        document.replace("<Vorsatz>", "<Vorsatz><Unbekannt/>");
        QStringList findings;
        read(document, &findings);
        QCOMPARE(findings.size(), 2);
        QVERIFY(findings.at(0).startsWith(QLatin1String("XmlUnknownElement E34a/Vorsatz/Unbekannt")));
        QCOMPARE(findings.at(1), QStringLiteral("BadCharacter E34a/Vorsatz/AbsOrt"));
    }

    // A value the reader takes over and reports (digits of another count) is
    // reported once, where the reader found it, not again by the check of
    // the form.
    void elsterDocumentValueReportedOnce()
    {
        E34a_CType form;
        form.Vorsatz.Zeitraum.setValue(2021);
        QByteArray document = elsterDocument(form, false);
        document.replace("<Zeitraum>2021<", "<Zeitraum>20211<");
        QStringList findings;
        read(document, &findings);
        QCOMPARE(findings.size(), 1);
        QVERIFY2(findings.at(0).startsWith(QLatin1String("WrongDigitCount E34a/Vorsatz/Zeitraum @1:")),
            qPrintable(findings.at(0)));
    }
};

FORMKERN_TEST_MAIN(Test_document)
#include "tst_document.moc"
