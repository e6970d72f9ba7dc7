// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The checks a host runs before it files a return: every field against its
// schema limits (checkFields), and a saved return against what readJSON takes
// over (checkSaved, readJSONChecked), with typed findings and their paths.

#include "testsupport.h"

#include <e34a/v2021/check.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QTranslator>

#include <functional>

using namespace Formkern::EXML;
using namespace Formkern::EXML::E34A::V2021;

using Mutation = std::function<void(E34a_CType &)>;
// The data tables carry Mutation and Finding::Code as QVariant, so both are declared as metatypes
// before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(Mutation)
Q_DECLARE_METATYPE(Finding::Code)

namespace {

// FORMKERN_EXAMPLES is a string literal set by the build, joined with "/return.json" at compile
// time.
QString examplePath() { return QStringLiteral(FORMKERN_EXAMPLES "/return.json"); }

// Reads the file anew on each call, so what one row changes in its form never reaches the next
// row. The rows that expect exactly one finding rely on the unchanged example giving none, which
// cleanReturns checks.
E34a_CType example()
{
    // readJSON merges into the form it is called on; starting from an empty one leaves just what
    // the file holds.
    E34a_CType form;
    form.readJSON(Formkern::Test::readJsonFile(examplePath()));
    return form;
}

// The second business of the example, and the transfer inside it.
Betr_m656925732_CType &business(E34a_CType &form, int index) { return form.Anl_34a[0].Betr[index]; }

// One line per finding, in the order given, so a single comparison covers count, order, path and
// message. A finding without a path gives a line that starts with ": ".
QStringList describe(const QVector<Finding> &findings)
{
    QStringList lines;
    for (const Finding &f : findings)
        lines << f.pathText() + QStringLiteral(": ") + f.message();
    return lines;
}

} // namespace

// QtTest pairs each slot with the slot of the same name plus "_data" and runs it once per row. The
// slots checkFields and checkSaved hide the library functions of those names inside the class, so
// the tests must call these with their full namespace; an unqualified call would find the slot
// instead.
class Test_check : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    // ---- values against the limits of their types --------------------------
    void checkFields_data()
    {
        // Each row breaks one field of the example and lists the single finding expected. The
        // values streamed into a row must match these columns in order and type, hence the qint64
        // casts: a plain int would not fit the column. What limit and count mean depends on the
        // code; count stays 0 where the value is a number or a date and nothing is counted.
        QTest::addColumn<Mutation>("mutate");
        QTest::addColumn<Finding::Code>("code");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("count");

        // For lengths, limit is the bound that was broken and count the actual length: 12
        // characters where at least 13 are required.
        QTest::addRow("too short") << Mutation(
            [](E34a_CType &f) { f.Vorsatz.Ordnungsbegriff.setValue(QStringLiteral("918108150815")); })
                                   << Finding::Code::TooShort << "E34a/Vorsatz/Ordnungsbegriff"
                                   << "918108150815" << qint64(13) << qint64(12);
        // One character over the edge: 1000 where 999 is the maximum. Index 1 of business() shows
        // up as Betr[2], because printed paths count list entries from 1.
        QTest::addRow("too long") << Mutation(
            [](E34a_CType &f) { business(f, 1).E2910001.setValue(QString(1000, QLatin1Char('y'))); })
                                  << Finding::Code::TooLong << "E34a/Anl_34a[1]/Betr[2]/E2910001" << QString(1000, 'y')
                                  << qint64(999) << qint64(1000);
        // The appended person is the second in the list, so the path ends in Uebern_Pers[2] and
        // shows that entries deep in the tree are visited. Both the dash U+2013 and the control
        // character U+0001 are refused, which makes count 2; there is no limit to report.
        QTest::addRow("characters ELSTER refuses, deep") << Mutation([](E34a_CType &f) {
            Uebern_Pers_m792047270_CType second;
            second.Name.setValue(QStringLiteral("Anna\u2013Maria\u0001"));
            business(f, 1).Nachverst.Uebertragung.Uebern_Pers.append(second);
        }) << Finding::Code::BadCharacter
                                                         << "E34a/Anl_34a[1]/Betr[2]/Nachverst/Uebertragung/"
                                                            "Uebern_Pers[2]/Name"
                                                         << "Anna\u2013Maria\u0001" << qint64(0) << qint64(2);
        // The third argument of setValue makes this a printed zero, one that counts as entered.
        // The field takes whole numbers from 1, which is the limit reported.
        QTest::addRow("not positive") << Mutation(
            [](E34a_CType &f) { business(f, 0).Beg_Betr.E2910081.setValue(0, QVariant(), true); })
                                      << Finding::Code::NotPositive << "E34a/Anl_34a[1]/Betr[1]/Beg_Betr/E2910081"
                                      << "0" << qint64(1) << qint64(0);
        // Here the limit is 0, not 1 as in the row above: this field is only refused for being
        // below zero, under a code of its own.
        QTest::addRow("negative") << Mutation([](E34a_CType &f) {
            business(f, 1).Nachverst.Weit_Ang.Betrag_Nachverst.setValue(-5);
        }) << Finding::Code::Negative
                                  << "E34a/Anl_34a[1]/Betr[2]/Nachverst/Weit_Ang/Betrag_Nachverst"
                                  << "-5" << qint64(0) << qint64(0);
        // The limit is the upper end of the range, so 1000 is the first number past it. The lower
        // end is covered by the zero in treeOrder.
        QTest::addRow("business number") << Mutation([](E34a_CType &f) { business(f, 1).Betrieb.setValue(1000); })
                                         << Finding::Code::NotBusinessNumber << "E34a/Anl_34a[1]/Betr[2]/Betrieb"
                                         << "1000" << qint64(999) << qint64(0);
        // For fields of a fixed number of digits, limit is the number required. The offending
        // value stands in text, and count remains 0.
        QTest::addRow("postal code of six digits") << Mutation([](E34a_CType &f) { f.Vorsatz.AbsPlz.setValue(123456); })
                                                   << Finding::Code::WrongDigitCount << "E34a/Vorsatz/AbsPlz"
                                                   << "123456" << qint64(5) << qint64(0);
        // Twelve digits do not fit into 32 bits, so the literal is made an unsigned 64-bit one.
        QTest::addRow("identification number of 12 digits") << Mutation([](E34a_CType &f) {
            business(f, 1).Nachverst.Uebertragung.Uebern_Pers[0].IdNr.setValue(Q_UINT64_C(123456789012));
        }) << Finding::Code::WrongDigitCount
                                                            << "E34a/Anl_34a[1]/Betr[2]/Nachverst/Uebertragung/"
                                                               "Uebern_Pers[1]/IdNr"
                                                            << "123456789012" << qint64(11) << qint64(0);
        // The cast puts a number into the enumeration that none of its names stands for. Having no
        // name to show, the finding gives the bare number "7" as its text.
        QTest::addRow("undefined enumeration value") << Mutation([](E34a_CType &f) {
            using Art = Enum_Anl_34a_Betr_Ek_Art_E2910041_CType::Type;
            business(f, 0).Ek_Art.E2910041.setValue(Formkern::EnumType<Art>(Art(7)));
        }) << Finding::Code::UndefinedValue << "E34a/Anl_34a[1]/Betr[1]/Ek_Art/E2910041"
                                                     << "7" << qint64(0) << qint64(0);
        // Zeitraum -1 is written "-001": four characters, but not four digits.
        QTest::addRow("negative number in a padded field")
            << Mutation([](E34a_CType &f) { f.Vorsatz.Zeitraum.setValue(-1); }) << Finding::Code::WrongDigitCount
            << "E34a/Vorsatz/Zeitraum"
            << "-1" << qint64(4) << qint64(0);
        // The first day past the last year of four digits. The text of the finding is the year
        // alone, not the whole date.
        QTest::addRow("year of five digits") << Mutation([](E34a_CType &f) {
            business(f, 1).Nachverst.Uebertragung.Art.Datum.setValue(QDate(10000, 1, 1));
        }) << Finding::Code::DateOutOfRange << "E34a/Anl_34a[1]/Betr[2]/Nachverst/Uebertragung/Art/Datum"
                                             << "10000" << qint64(0) << qint64(0);
    }

    void checkFields()
    {
        QFETCH(Mutation, mutate);
        QFETCH(Finding::Code, code);
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(qint64, limit);
        QFETCH(qint64, count);

        // The form is built and changed in each row, then checked as a whole, so a finding
        // anywhere else in the tree would also fail the row.
        E34a_CType form = example();
        mutate(form);
        const QVector<Finding> findings = Formkern::EXML::E34A::V2021::checkFields(form);
        // The size comes first because first() must not be called on an empty vector; a failed
        // QCOMPARE leaves the function at once.
        QCOMPARE(describe(findings).size(), 1);
        const Finding &f = findings.first();
        QCOMPARE(f.code, code);
        // Whatever checkFields reports already sits in the form, so its findings count as taken
        // over even though the value breaks a rule. Most findings of checkSaved are the opposite.
        QVERIFY(f.isTakenOver());
        QCOMPARE(f.pathText(), path);
        QCOMPARE(f.text, text);
        QCOMPARE(f.limit, limit);
        QCOMPARE(f.count, count);
        // A step that is not a list entry has the index -1 and prints as its bare name. List
        // entries keep an index from 0, printed one higher.
        QCOMPARE(f.path.first(), PathStep({QStringLiteral("E34a"), -1}));
    }

    // The edges that pass: a printed zero fills a fixed-digit field's digits,
    // the year 9999 has four.
    void checkFieldsPasses_data()
    {
        // Digits are counted in the padded form that is written: 0 in the year becomes "0000",
        // four digits, and passes, while -1 becomes "-001" and fails in checkFields_data.
        QTest::addColumn<Mutation>("mutate");
        QTest::addColumn<QByteArray>("written");
        QTest::addRow("printed zero in the year")
            << Mutation([](E34a_CType &f) { f.Vorsatz.Zeitraum.setValue(0, QVariant(), true); })
            << QByteArray("<Zeitraum>0000</Zeitraum>");
        QTest::addRow("printed zero in the postal code")
            << Mutation([](E34a_CType &f) { f.Vorsatz.AbsPlz.setValue(0, QVariant(), true); })
            << QByteArray("<AbsPlz>00000</AbsPlz>");
        QTest::addRow("printed zero in the sub-case kind")
            << Mutation([](E34a_CType &f) { f.Vorsatz.Unterfallart.setValue(0, QVariant(), true); })
            << QByteArray("<Unterfallart>00</Unterfallart>");
        // The last day that passes; one day later is the row "year of five digits" above.
        QTest::addRow("the year 9999") << Mutation([](E34a_CType &f) {
            business(f, 1).Nachverst.Uebertragung.Art.Datum.setValue(QDate(9999, 12, 31));
        }) << QByteArray("<Datum>31.12.9999</Datum>");
    }

    void checkFieldsPasses()
    {
        QFETCH(Mutation, mutate);
        QFETCH(QByteArray, written);
        E34a_CType form = example();
        mutate(form);
        // Comparing with an empty list, not just testing for emptiness, makes a failure print the
        // unexpected finding.
        QCOMPARE(describe(Formkern::EXML::E34A::V2021::checkFields(form)), QStringList());
        // Shows that the changed value really reaches the document. Without this, a row would also
        // pass if the field were silently left out.
        QVERIFY(elsterDocument(form, false).contains(written));
    }

    // The document carries what a negative number in a padded field writes.
    void negativePaddedNumberIsWritten()
    {
        // Fields that were never set give no findings, so an empty form with one value set yields
        // findings for that value alone.
        E34a_CType form;
        form.Vorsatz.Zeitraum.setValue(-1);
        QVERIFY(elsterDocument(form, false).contains("<Zeitraum>-001</Zeitraum>"));
        QCOMPARE(describe(Formkern::EXML::E34A::V2021::checkFields(form)),
            QStringList{QStringLiteral("E34a/Vorsatz/Zeitraum: -1 is negative; 4 digits are required")});
    }

    // Lengths and positions count characters, not UTF-16 units.
    void charactersNotUnits()
    {
        // A QString holds each of these faces as a surrogate pair, so the 45 characters take 90
        // UTF-16 units. Counting units would give a count of 90; the test expects 45, and no
        // TooLong beside the BadCharacter.
        E34a_CType form;
        QString faces;
        for (int i = 0; i < 45; ++i)
            faces += QString::fromUcs4(U"\U0001F600");
        form.Vorsatz.AbsName.setValue(faces);
        const QVector<Finding> atLimit = Formkern::EXML::E34A::V2021::checkFields(form);
        QCOMPARE(atLimit.size(), 1);
        QCOMPARE(atLimit.first().code, Finding::Code::BadCharacter);
        QCOMPARE(atLimit.first().count, qint64(45));
    }

    void badCharacterPosition()
    {
        // Six characters in seven UTF-16 units: the emoji, a, b, a no-break space, c, and another
        // no-break space. The emoji and both spaces are refused, which makes three.
        E34a_CType form;
        form.Vorsatz.AbsOrt.setValue(QString::fromUcs4(U"\U0001F600ab\u00a0c\u00a0"));
        const QVector<Finding> findings = Formkern::EXML::E34A::V2021::checkFields(form);
        QCOMPARE(findings.size(), 1);
        // Counted in characters: the emoji is one, and the first refused.
        QCOMPARE(findings.first().position, qint64(0));
        // The whole code point is reported, not the first half of its surrogate pair. The position
        // field counts from 0, while the message adds one and says "character 1".
        QCOMPARE(findings.first().character, 0x1F600u);
        QCOMPARE(findings.first().count, qint64(3));
        QCOMPARE(findings.first().message(),
            QStringLiteral("contains 3 characters ELSTER does not accept, the first U+1F600 at character 1"));
    }

    // Each character alone, and between letters: refused exactly where
    // ELSTER refuses it, at the edges of the ranges the check passes in one
    // look too (U+001F, U+007F, U+00BE, U+0100).
    void everyCharacterAlone()
    {
        // Half of a surrogate pair is no character of its own, so that range is skipped. It lies
        // above the present bound and matters only if the loop is extended.
        for (char32_t c = 0; c < 0x2100; ++c) {
            if (QChar::isSurrogate(c))
                continue;
            // The length is passed explicitly because the loop starts at U+0000, which would
            // otherwise end the string before it began. The second text puts the same character
            // between a and b, where a shortcut for plain text could miss it.
            for (const QString &text :
                {QString::fromUcs4(&c, 1), QStringLiteral("a%1b").arg(QString::fromUcs4(&c, 1))}) {
                E34a_CType form;
                form.Vorsatz.AbsOrt.setValue(text);
                const QVector<Finding> findings = Formkern::EXML::E34A::V2021::checkFields(form);
                // Refused means exactly one finding, of the right code, naming this very
                // character. Two findings or another code do not count as a refusal.
                const bool refused = findings.size() == 1 && findings.first().code == Finding::Code::BadCharacter
                    && findings.first().character == uint(c);
                // Two conditions: the result agrees with elsterAllows, and an allowed character
                // gives no finding at all. The second catches findings of another kind, which the
                // first alone would let through. The failure message gives the character as at
                // least four hex digits, such as U+00be.
                QVERIFY2(refused == !Formkern::EXML::E34A::V2021::elsterAllows(c) && (refused || findings.isEmpty()),
                    qPrintable(QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0'))));
            }
        }
    }

    // One finding per field and rule, whatever the size of the text.
    void hugeTextIsOneFinding()
    {
        E34a_CType form;
        // Two million characters that are each refused, in a text that is also too long. The
        // findings are one per rule, length before characters, and count carries the total instead
        // of two million entries.
        form.Vorsatz.AbsStr.setValue(QString(2000000, QChar(0x2013)));
        const QVector<Finding> findings = Formkern::EXML::E34A::V2021::checkFields(form);
        QCOMPARE(findings.size(), 2);
        QCOMPARE(findings.at(0).code, Finding::Code::TooLong);
        QCOMPARE(findings.at(1).code, Finding::Code::BadCharacter);
        QCOMPARE(findings.at(1).count, qint64(2000000));
    }

    // A group is checked on its own, below the path the host gives.
    void groupBelowPath()
    {
        E34a_CType form = example();
        business(form, 1).Beg_Betr.E2910101.setValue(-1);
        // The path of the group, with list indexes from 0: Anl_34a 0 and Betr 1 print as
        // Anl_34a[1] and Betr[2]. It is put in front of each finding, so a group checked alone
        // reports the same paths as a check of the whole form.
        const QVector<PathStep> at
            = {{QStringLiteral("E34a"), -1}, {QStringLiteral("Anl_34a"), 0}, {QStringLiteral("Betr"), 1}};
        const QVector<Finding> findings = Formkern::EXML::E34A::V2021::checkFields(business(form, 1), at);
        QCOMPARE(describe(findings),
            QStringList{QStringLiteral("E34a/Anl_34a[1]/Betr[2]/Beg_Betr/E2910101: -1 is negative")});
        // Without a path from the host, the finding starts at the field itself. The name of the
        // checked group, Beg_Betr, is not added.
        QCOMPARE(describe(Formkern::EXML::E34A::V2021::checkFields(business(form, 1).Beg_Betr)),
            QStringList{QStringLiteral("E2910101: -1 is negative")});
    }

    // Findings come in tree order, whatever their kind.
    void treeOrder()
    {
        // The values are set in the reverse of the expected order and break three different rules,
        // so neither the order of setting nor a grouping by code could produce this result. All
        // annexes come before Vorsatz in the tree.
        E34a_CType form = example();
        form.Vorsatz.AbsOrt.setValue(QStringLiteral("a\tb"));
        business(form, 1).Betrieb.setValue(0, QVariant(), true);
        business(form, 0).Beg_Betr.E2910071.setValue(-1);
        QCOMPARE(describe(Formkern::EXML::E34A::V2021::checkFields(form)),
            (QStringList{QStringLiteral("E34a/Anl_34a[1]/Betr[1]/Beg_Betr/E2910071: -1 is negative"),
                QStringLiteral("E34a/Anl_34a[1]/Betr[2]/Betrieb: 0 is not a business number from 1 to 999"),
                QStringLiteral("E34a/Vorsatz/AbsOrt: contains a character ELSTER does not accept: U+0009 at "
                               "character 2")}));
    }

    // ---- a saved return against what readJSON takes over ---------------------
    void checkSaved_data()
    {
        // plants is a JSON object that maps slash-separated paths in the saved file to the values
        // put there. These paths use the file's own keys and indexes from 0, such as
        // Anl_34a_Array/0/Betr_Array/1, while the findings print the same place as
        // Anl_34a[1]/Betr[2].
        QTest::addColumn<QByteArray>("plants");
        QTest::addColumn<Finding::Code>("code");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");

        const QByteArray transfer = "E34a/Anl_34a_Array/0/Betr_Array/1/Nachverst/Uebertragung/";
        // Builds the plants text for one path. The value is pasted in as raw JSON, so a JSON
        // string must bring its own quotes, as "\"2021\"" does, and a number, null or [] goes in
        // bare.
        const auto row = [](const char *name, const QByteArray &path, const QByteArray &value, Finding::Code code,
                             const QString &where, const QString &message) {
            QTest::addRow("%s", name) << "{\"" + path + "\": " + value + "}" << code << where << message;
        };
        // Findings about the return as a whole have an empty path, here and in the version row.
        row("no return", "E34a", "[]", Finding::Code::NoReturn, QString(),
            QStringLiteral("holds no E34A return: \"E34a\" is an array, not an object"));
        // The proper "E34a" is still there, so the stray key is the only finding. Where the stray
        // key is all there is, misspelledReturn expects two.
        row("key beside the return", "E34A", "{\"Version\": 2021}", Finding::Code::UnknownKey, QStringLiteral("E34A"),
            QStringLiteral("unknown key: not taken over"));
        row("version as text", "E34a/Version", "\"2021\"", Finding::Code::OtherVersion, QString(),
            QStringLiteral("is not a return of version 2021: its \"Version\" is the text \"2021\" (the version must "
                           "be a JSON number)"));
        row("unknown key in a group", transfer + "Art/Datm", "{\"value\": \"01.07.2021\"}", Finding::Code::UnknownKey,
            QStringLiteral("E34a/Anl_34a[1]/Betr[2]/Nachverst/Uebertragung/Art/Datm"),
            QStringLiteral("unknown key: not taken over"));
        // The keys inside a field are checked as well, not just the names of groups and fields.
        // They are case-sensitive, as the next row shows.
        row("unknown key in a leaf", transfer + "Art/Datum/valeu", "\"02.07.2021\"", Finding::Code::UnknownKey,
            QStringLiteral("E34a/Anl_34a[1]/Betr[2]/Nachverst/Uebertragung/Art/Datum/valeu"),
            QStringLiteral("unknown key: not taken over"));
        row("alias key in capitals", "E34a/Vorsatz/AbsOrt/Alias", "\"x\"", Finding::Code::UnknownKey,
            QStringLiteral("E34a/Vorsatz/AbsOrt/Alias"), QStringLiteral("unknown key: not taken over"));
        // The group is reported once, at its own path; nothing is said about the fields that are
        // lost with it.
        row("group that is not an object", transfer + "Art", "7", Finding::Code::NotAnObject,
            QStringLiteral("E34a/Anl_34a[1]/Betr[2]/Nachverst/Uebertragung/Art"),
            QStringLiteral("is a JSON number, not an object: not taken over"));
        row("list entry that is not an object", transfer + "Uebern_Pers_Array/0", "null", Finding::Code::NotAnObject,
            QStringLiteral("E34a/Anl_34a[1]/Betr[2]/Nachverst/Uebertragung/Uebern_Pers[1]"),
            QStringLiteral("is null, not an object: not taken over"));
        // The path keeps the key as saved, with _Array, because the list itself is at fault. A
        // faulty entry, as in the row above, is given as Uebern_Pers[1].
        row("list that is not an array", transfer + "Uebern_Pers_Array", "{}", Finding::Code::NotAnArray,
            QStringLiteral("E34a/Anl_34a[1]/Betr[2]/Nachverst/Uebertragung/Uebern_Pers_Array"),
            QStringLiteral("is a JSON object, not an array: not taken over"));
        // The digits would be fine, but values are saved as JSON strings and a JSON number is not
        // converted. The path ends at the field, and the message names "value".
        row("value that is a number", transfer + "Uebern_Pers_Array/0/IdNr/value", "57549285017",
            Finding::Code::NotAString,
            QStringLiteral("E34a/Anl_34a[1]/Betr[2]/Nachverst/Uebertragung/Uebern_Pers[1]/IdNr"),
            QStringLiteral("\"value\" is a JSON number, not a string: not taken over"));
        // This row and the next two take a number through its tests in turn: a whole number, at
        // most 12 digits, then the range of the field. 999999999999 has exactly 12 digits, so it
        // passes the second and fails only the third.
        row("not a whole number", "E34a/Anl_34a_Array/0/Betr_Array/0/Beg_Betr/E2910061/value", "\"12.5\"",
            Finding::Code::NotAWholeNumber, QStringLiteral("E34a/Anl_34a[1]/Betr[1]/Beg_Betr/E2910061"),
            QStringLiteral("\"12.5\" is not a whole number: not taken over"));
        row("thirteen digits", "E34a/Anl_34a_Array/0/Betr_Array/0/Beg_Betr/E2910061/value", "\"1234567890123\"",
            Finding::Code::TooManyDigits, QStringLiteral("E34a/Anl_34a[1]/Betr[1]/Beg_Betr/E2910061"),
            QStringLiteral("1234567890123 has more than 12 digits: not taken over"));
        row("beyond 32 bits", "E34a/Anl_34a_Array/0/Betr_Array/0/Beg_Betr/E2910061/value", "\"999999999999\"",
            Finding::Code::NotStorable, QStringLiteral("E34a/Anl_34a[1]/Betr[1]/Beg_Betr/E2910061"),
            QStringLiteral("999999999999 is beyond the range of the field: not taken over"));
        // The form TT.MM.JJJJ is kept, but February has no 31st: the calendar is checked, not just
        // the pattern.
        row("not a date", transfer + "Art/Datum/value", "\"31.02.2021\"", Finding::Code::NotADate,
            QStringLiteral("E34a/Anl_34a[1]/Betr[2]/Nachverst/Uebertragung/Art/Datum"),
            QStringLiteral("\"31.02.2021\" is not a date of the form TT.MM.JJJJ: not taken over"));
        row("not an identification number", "E34a/Vorsatz/ID/value", "\"0445239761x\"", Finding::Code::NotAnIdNumber,
            QStringLiteral("E34a/Vorsatz/ID"), QStringLiteral("\"0445239761x\" is not a number: not taken over"));
        row("unknown name", "E34a/Anl_34a_Array/0/Person/value", "\"PersonC\"", Finding::Code::UnknownName,
            QStringLiteral("E34a/Anl_34a[1]/Person"),
            QStringLiteral("\"PersonC\" is not a value of this field: not taken over"));
        // These digits can only be judged in the saved text. Once read, 8033 is a plain number
        // that is written with padding as 08033, five digits, and the form no longer shows that
        // one was missing. The value is taken over all the same, so the message does not end in
        // "not taken over".
        row("saved digits of another count", "E34a/Vorsatz/AbsPlz/value", "\"8033\"", Finding::Code::WrongDigitCount,
            QStringLiteral("E34a/Vorsatz/AbsPlz"), QStringLiteral("\"8033\" does not have 5 digits"));
        // Digits count, not characters: a sign or a space is no digit, and the
        // document would carry 0202, 01067, 05, 04452397687.
        row("year with a plus", "E34a/Vorsatz/Zeitraum/value", "\"+202\"", Finding::Code::WrongDigitCount,
            QStringLiteral("E34a/Vorsatz/Zeitraum"), QStringLiteral("\"+202\" does not have 4 digits"));
        row("year with a space", "E34a/Vorsatz/Zeitraum/value", "\" 202\"", Finding::Code::WrongDigitCount,
            QStringLiteral("E34a/Vorsatz/Zeitraum"), QStringLiteral("\" 202\" does not have 4 digits"));
        row("postal code with a plus", "E34a/Vorsatz/AbsPlz/value", "\"+1067\"", Finding::Code::WrongDigitCount,
            QStringLiteral("E34a/Vorsatz/AbsPlz"), QStringLiteral("\"+1067\" does not have 5 digits"));
        row("sub-case kind with a plus", "E34a/Vorsatz/Unterfallart/value", "\"+5\"", Finding::Code::WrongDigitCount,
            QStringLiteral("E34a/Vorsatz/Unterfallart"), QStringLiteral("\"+5\" does not have 2 digits"));
        row("identification number with a plus", "E34a/Vorsatz/ID/value", "\"+4452397687\"",
            Finding::Code::WrongDigitCount, QStringLiteral("E34a/Vorsatz/ID"),
            QStringLiteral("\"+4452397687\" does not have 11 digits"));
    }

    // Digits that are all there, around a sign or spaces, and a printed zero
    // in full: nothing to say.
    void savedDigitsThatPass_data()
    {
        // The counterparts of the rows above: "+2021" and " 2021 " have their four digits, where
        // "+202" has only three.
        QTest::addColumn<QByteArray>("plants");
        QTest::addRow("year with a plus") << QByteArray(R"({"E34a/Vorsatz/Zeitraum/value": "+2021"})");
        QTest::addRow("year between spaces") << QByteArray(R"({"E34a/Vorsatz/Zeitraum/value": " 2021 "})");
        QTest::addRow("printed zero in full") << QByteArray(R"({"E34a/Vorsatz/AbsPlz/value": "00000"})");
        QTest::addRow("identification number with a leading zero")
            << QByteArray(R"({"E34a/Vorsatz/ID/value": "04452397687"})");
    }

    void savedDigitsThatPass()
    {
        QFETCH(QByteArray, plants);
        const QJsonObject saved = Formkern::Test::planted(Formkern::Test::readJsonFile(examplePath()), plants);
        // Both ways must stay silent: the check of the saved text, and the read, which also checks
        // the resulting values against their limits.
        QCOMPARE(describe(Formkern::EXML::E34A::V2021::checkSaved(saved)), QStringList());
        E34a_CType form;
        QCOMPARE(describe(readJSONChecked(form, saved)), QStringList());
    }

    void checkSaved()
    {
        QFETCH(QByteArray, plants);
        QFETCH(Finding::Code, code);
        QFETCH(QString, path);
        QFETCH(QString, message);

        const QJsonObject saved = Formkern::Test::planted(Formkern::Test::readJsonFile(examplePath()), plants);
        // A check only looks: it reports in its findings and logs nothing
        // (an unexpected warning fails the test).
        const QVector<Finding> findings = Formkern::EXML::E34A::V2021::checkSaved(saved);
        // The example gives no findings of its own, so the one planted value must account for
        // exactly one.
        QCOMPARE(describe(findings).size(), 1);
        const Finding &f = findings.first();
        QCOMPARE(f.code, code);
        QCOMPARE(f.pathText(), path);
        QCOMPARE(f.message(), message);
        // Among these rows, only a wrong digit count describes a value that still reaches the
        // form; all the others report something that is lost.
        QCOMPARE(f.isTakenOver(), code == Finding::Code::WrongDigitCount);
    }

    // A misspelled "E34a" is the one key of the document: nothing is read.
    void misspelledReturn()
    {
        // The content is the valid example, moved under the wrong key. The stray key is reported
        // first, then the missing return, whose empty path leaves the second line starting with ":
        // ".
        const QJsonObject saved{{"E34A", Formkern::Test::readJsonFile(examplePath()).value("E34a")}};
        QCOMPARE(describe(Formkern::EXML::E34A::V2021::checkSaved(saved)),
            (QStringList{QStringLiteral("E34A: unknown key: not taken over"),
                QStringLiteral(": holds no E34A return: the key \"E34a\" is missing")}));
    }

    void listBeyondLimit()
    {
        QJsonObject saved = Formkern::Test::readJsonFile(examplePath());
        QJsonArray annexes = saved.value("E34a").toObject().value("Anl_34a_Array").toArray();
        // The example has one annex, so two more copies make three, one over the limit of two.
        annexes << annexes.at(0) << annexes.at(0);
        saved = Formkern::Test::planted(saved, "{}");
        // toObject and toArray return copies. The longer list must be put into the form and the
        // form back into the document, or the change would be lost.
        QJsonObject form = saved.value("E34a").toObject();
        form.insert("Anl_34a_Array", annexes);
        saved.insert("E34a", form);

        // checkSaved says nothing; readJSONChecked reads, with readJSON's warning.
        const QVector<Finding> findings = Formkern::EXML::E34A::V2021::checkSaved(saved);
        QCOMPARE(describe(findings),
            QStringList{QStringLiteral("E34a/Anl_34a_Array: holds 3 entries; only the first 2 are taken over")});
        QCOMPARE(findings.first().limit, qint64(2));
        QCOMPARE(findings.first().count, qint64(3));
        // Announced only after checkSaved has run: had that call logged the warning, it would have
        // been unexpected and failed the test. It must stand before readJSONChecked, which does
        // log it.
        Formkern::Test::expectWarning(
            Formkern::Test::listLimitWarning("Formkern::EXML::E34A::V2021::Anl_34a_2106330_CType", 2));
        E34a_CType restored;
        QCOMPARE(describe(readJSONChecked(restored, saved)), describe(findings));
    }

    // A list's finding stands where the list stands in the tree: before its
    // entries' findings and before the fields that follow it.
    void listFindingInTreeOrder()
    {
        // Three annexes where two are taken over, with an unknown key in the first and another in
        // Vorsatz. The two empty entries give no findings.
        const QJsonObject saved = Formkern::Test::parseObject(
            R"({"E34a": {"Version": 2021, "Anl_34a_Array": [{"Persn": {}}, {}, {}],
                         "Vorsatz": {"AbsOrtt": {"value": "x"}}}})");
        const QStringList expected
            = {QStringLiteral("E34a/Anl_34a_Array: holds 3 entries; only the first 2 are taken over"),
                QStringLiteral("E34a/Anl_34a[1]/Persn: unknown key: not taken over"),
                QStringLiteral("E34a/Vorsatz/AbsOrtt: unknown key: not taken over")};
        QCOMPARE(describe(Formkern::EXML::E34A::V2021::checkSaved(saved)), expected);
        Formkern::Test::expectWarning(
            Formkern::Test::listLimitWarning("Formkern::EXML::E34A::V2021::Anl_34a_2106330_CType", 2));
        E34a_CType form;
        QCOMPARE(describe(readJSONChecked(form, saved)), expected);
    }

    // Findings of one kind beyond 1,000 become one that counts the rest;
    // findings on values that reached the form are all kept.
    void manyUnknownKeys()
    {
        // Keys k0000 to k2499, none of them known in Vorsatz. The padding to four digits makes the
        // sorted order of a QJsonObject the numeric one, so k1000 is the first key after 1,000
        // findings.
        QJsonObject header;
        for (int i = 0; i < 2500; ++i)
            header.insert(QStringLiteral("k%1").arg(i, 4, 10, QLatin1Char('0')), QJsonObject());
        // Each business gives two findings once it is read: 0 is no business number, and the tab
        // is refused. Both values can be stored, so checkSaved alone says nothing about them.
        QJsonArray businesses;
        for (int i = 0; i < 999; ++i)
            businesses.append(QJsonObject{{QStringLiteral("Betrieb"), QJsonObject{{QStringLiteral("value"), "0"}}},
                {QStringLiteral("E2910001"), QJsonObject{{QStringLiteral("value"), "a\tb"}}}});
        const QJsonObject saved{{QStringLiteral("E34a"),
            QJsonObject{{QStringLiteral("Version"), 2021}, {QStringLiteral("Vorsatz"), header},
                {QStringLiteral("Anl_34a_Array"),
                    QJsonArray{QJsonObject{{QStringLiteral("Betr_Array"), businesses}}}}}}};
        const QVector<Finding> lost = Formkern::EXML::E34A::V2021::checkSaved(saved);
        // 1,000 findings and the one that stands for the remaining 2500 - 1000 = 1500. It takes
        // the path of the first key it replaces and names the code it sums up in text.
        QCOMPARE(lost.size(), 1001);
        const Finding &more = lost.last();
        QCOMPARE(more.code, Finding::Code::MoreFindings);
        QCOMPARE(more.pathText(), QStringLiteral("E34a/Vorsatz/k1000"));
        QCOMPARE(more.count, qint64(1500));
        QCOMPARE(more.text, QStringLiteral("UnknownKey"));
        QVERIFY(!more.isTakenOver());
        E34a_CType form;
        const QVector<Finding> all = readJSONChecked(form, saved);
        // 999 business numbers and 999 refused characters, then the header's keys.
        QCOMPARE(all.size(), 1998 + 1001);
        // The header follows the businesses in the tree, so its summary closes the list.
        QCOMPARE(all.last().code, Finding::Code::MoreFindings);
    }

    // readJSONChecked: the read of readJSON, and both kinds of finding in
    // tree order.
    void readAndCheckInOneWalk()
    {
        const QJsonObject saved = Formkern::Test::planted(Formkern::Test::readJsonFile(examplePath()),
            R"({"E34a/Vorsatz/AbsName/value": "A\u0001", "E34a/Vorsatz/Zeitraum/value": "21",
                "E34a/Anl_34a_Array/0/Betr_Array/0/Beg_Betr/E2910081/value": "0",
                "E34a/Anl_34a_Array/0/Betr_Array/0/Beg_Betr/E2910082": {"value": "1"}})");
        E34a_CType form;
        const QVector<Finding> findings = readJSONChecked(form, saved);
        QCOMPARE(describe(findings),
            (QStringList{QStringLiteral("E34a/Anl_34a[1]/Betr[1]/Beg_Betr/E2910081: 0 is not a positive whole number"),
                QStringLiteral("E34a/Anl_34a[1]/Betr[1]/Beg_Betr/E2910082: unknown key: not taken over"),
                QStringLiteral("E34a/Vorsatz/Zeitraum: \"21\" does not have 4 digits"),
                QStringLiteral("E34a/Vorsatz/AbsName: contains a character ELSTER does not accept: U+0001 at "
                               "character 2")}));
        E34a_CType plain;
        plain.readJSON(saved);
        // Checking must not change what is read: the form equals one filled by readJSON alone.
        QVERIFY(form == plain);

        // Merged into a form that held something: its fields that the
        // document leaves alone are checked too.
        E34a_CType filled;
        // The saved document has nothing for this field, so the old text survives the read. Its
        // U+0001 adds exactly one finding to those of the first read.
        filled.Anl_34a_StB.Erlaeuterungen.setValue(QStringLiteral("x\u0001"));
        const QVector<Finding> merged = readJSONChecked(filled, saved);
        QCOMPARE(merged.size(), findings.size() + 1);
        QVERIFY(describe(merged).contains(QStringLiteral(
            "E34a/Anl_34a_StB/Erlaeuterungen: contains a character ELSTER does not accept: U+0001 at character 2")));
    }

    // ---- what must pass ------------------------------------------------------
    void cleanReturns_data()
    {
        // Three saved returns that must give no findings. The partial one shows that absent keys
        // are nothing to report.
        QTest::addColumn<QString>("path");
        QTest::addRow("example") << examplePath();
        QTest::addRow("full") << QStringLiteral(FORMKERN_TEST_DATA "/full-return.json");
        QTest::addRow("partial") << QStringLiteral(FORMKERN_TEST_DATA "/partial-return.json");
    }

    void cleanReturns()
    {
        QFETCH(QString, path);
        const QJsonObject saved = Formkern::Test::readJsonFile(path);
        E34a_CType form;
        // The read comes first because it fills the form that checkFields then looks at;
        // checkSaved needs only the JSON.
        QCOMPARE(describe(readJSONChecked(form, saved)), QStringList());
        QCOMPARE(describe(Formkern::EXML::E34A::V2021::checkFields(form)), QStringList());
        QCOMPARE(describe(Formkern::EXML::E34A::V2021::checkSaved(saved)), QStringList());
    }

    // ---- people read the messages ----------------------------------------------
    void germanMessages()
    {
        QTranslator translator;
        // The translation is loaded from the program's resources. If it cannot be loaded, the test
        // stops here instead of comparing English with German.
        QVERIFY(translator.load(QStringLiteral(":/formkern/translations/formkern_de.qm")));
        QCoreApplication::installTranslator(&translator);
        Finding tooLong;
        tooLong.code = Finding::Code::TooLong;
        tooLong.text = QStringLiteral("Musterstraße");
        tooLong.count = 12;
        tooLong.limit = 10;
        Finding unknown;
        unknown.code = Finding::Code::UnknownKey;
        // The text is made when message() is called, not when the finding is filled in. The German
        // messages are therefore fetched while the translator is installed, and the same finding
        // answers in English after its removal.
        const QString german = tooLong.message();
        const QString germanUnknown = unknown.message();
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(german, QStringLiteral("„Musterstraße“ hat die Länge 12, über dem Höchstmaß 10"));
        QCOMPARE(germanUnknown, QStringLiteral("unbekannter Schlüssel: nicht übernommen"));
        QCOMPARE(tooLong.message(), QStringLiteral("\"Musterstraße\" has a length of 12, above the maximum of 10"));
    }

    // Every code has a message in English and in German.
    void everyCodeHasAMessage()
    {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/formkern/translations/formkern_de.qm")));
        // Walks the enumeration through its meta-object, so a code added later is tested without a
        // change here.
        const QMetaEnum codes = QMetaEnum::fromType<Finding::Code>();
        for (int i = 0; i < codes.keyCount(); ++i) {
            Finding f;
            // Takes the value behind the i-th name, since i itself need not be the value of a
            // code. All else in the finding stays at its defaults, and the message must still not
            // be empty.
            f.code = Finding::Code(codes.value(i));
            const QString english = f.message();
            QVERIFY2(!english.isEmpty(), codes.key(i));
            QCoreApplication::installTranslator(&translator);
            const QString german = f.message();
            QCoreApplication::removeTranslator(&translator);
            // Without a translation, Qt falls back to the source text, so equal messages mean that
            // the German one is missing. The code's name is printed on failure.
            QVERIFY2(german != english, codes.key(i));
        }
    }
};

// The class is defined in this source file with Q_OBJECT, so the moc output has to be included
// below it; QtTest finds the slots through that meta-object.
FORMKERN_TEST_MAIN(Test_check)
#include "tst_check.moc"
