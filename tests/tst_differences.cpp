// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What changed between two returns: each kind of change, businesses matched by number, and empty exactly for equal returns.
#include "testsupport.h"

#include <e34a/v2021/differences.h>
#include <e34a/v2021/document.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

using namespace Formkern::EXML;
using namespace Formkern::EXML::E34A::V2021;

namespace {

E34a_CType read(const QByteArray &saved)
{
    E34a_CType form;
    const QVector<Finding> findings = readDocument(saved, form);
    if (!findings.isEmpty())
        qFatal("a fixture with findings: %s", saved.constData());
    return form;
}

// One line a difference: kind, path and both sides as text.
QStringList describe(const QVector<Difference> &found)
{
    QStringList lines;
    for (const Difference &d : found) {
        lines << QString::fromLatin1(QMetaEnum::fromType<Difference::Kind>().valueToKey(int(d.kind))) + QLatin1Char(' ')
                + d.pathText() + QStringLiteral(": ") + d.beforeText + QStringLiteral(" -> ") + d.afterText;
    }
    return lines;
}

// A return of one annex with the businesses of these numbers, each with a
// text of its own.
E34a_CType withBusinesses(const QVector<int> &numbers)
{
    E34a_CType form;
    Anl_34a_2106330_CType annex;
    annex.Person.setValue(Enum_INDEXFELD_PERSON_AB_1_BaseCType::Type::PersonA);
    for (const int number : numbers) {
        Betr_m656925732_CType business;
        business.Betrieb.setValue(number);
        business.E2910001.setValue(QStringLiteral("Betrieb %1").arg(number));
        annex.Betr.append(business);
    }
    form.Anl_34a.append(annex);
    return form;
}

} // namespace

class Test_differences : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    // Each kind of change on each kind of leaf and list, with its path and
    // both sides as the saved return spells them, in tree order.
    void changes_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QStringList>("differences");
        const auto saved = [](const char *form) {
            return QByteArray("{\"E34a\": {\"Version\": 2021") + (*form ? ", " : "") + form + "}}";
        };
        QTest::newRow("equal") << saved(R"("Vorsatz": {"AbsName": {"value": "Erika", "alias": "a"}})")
                               << saved(R"("Vorsatz": {"AbsName": {"value": "Erika", "alias": "a"}})") << QStringList();
        QTest::newRow("text set") << saved("") << saved(R"("Vorsatz": {"AbsName": {"value": "Erika"}})")
                                  << QStringList{"Set E34a/Vorsatz/AbsName:  -> Erika"};
        QTest::newRow("text cleared") << saved(R"("Vorsatz": {"AbsName": {"value": "Erika"}})") << saved("")
                                      << QStringList{"Cleared E34a/Vorsatz/AbsName: Erika -> "};
        QTest::newRow("text changed") << saved(R"("Vorsatz": {"AbsName": {"value": "Erika"}})")
                                      << saved(R"("Vorsatz": {"AbsName": {"value": "Erik"}})")
                                      << QStringList{"Changed E34a/Vorsatz/AbsName: Erika -> Erik"};
        QTest::newRow("alias set, value the same")
            << saved(R"("Vorsatz": {"AbsName": {"value": "Erika"}})")
            << saved(R"("Vorsatz": {"AbsName": {"value": "Erika", "alias": "r1"}})")
            << QStringList{"AliasChanged E34a/Vorsatz/AbsName:  -> r1"};
        QTest::newRow("value and alias changed")
            << saved(R"("Vorsatz": {"AbsName": {"value": "Erika", "alias": "r1"}})")
            << saved(R"("Vorsatz": {"AbsName": {"value": "Erik", "alias": "r2"}})")
            << QStringList{
                   "Changed E34a/Vorsatz/AbsName: Erika -> Erik", "AliasChanged E34a/Vorsatz/AbsName: r1 -> r2"};
        QTest::newRow("an annex added") << saved(
            "") << saved(R"("Anl_34a_Array": [{"Betr_Array": [{"Beg_Betr": {"E2910061": {"value": "0"}}}]}])")
                                        << QStringList{"EntryAdded E34a/Anl_34a[1]:  -> "
                                                       R"({"Betr_Array":[{"Beg_Betr":{"E2910061":{"value":"0"}}}]})"};
        QTest::newRow("zero printed, in an entry")
            << saved(R"("Anl_34a_Array": [{"Betr_Array": [{"Betrieb": {"value": "3"}}]}])")
            << saved(
                   R"("Anl_34a_Array": [{"Betr_Array": [{"Betrieb": {"value": "3"}, "Beg_Betr": {"E2910061": {"value": "0"}}}]}])")
            << QStringList{"Set E34a/Anl_34a[1]/Betr[1]/Beg_Betr/E2910061:  -> 0"};
        QTest::newRow("digits, zero-padded") << saved(R"("Vorsatz": {"AbsPlz": {"value": "01067"}})")
                                             << saved(R"("Vorsatz": {"AbsPlz": {"value": "01069"}})")
                                             << QStringList{"Changed E34a/Vorsatz/AbsPlz: 01067 -> 01069"};
        QTest::newRow("enumeration, by name") << saved(R"("Anl_34a_Array": [{"Person": {"value": "PersonA"}}])")
                                              << saved(R"("Anl_34a_Array": [{"Person": {"value": "PersonB"}}])")
                                              << QStringList{"Changed E34a/Anl_34a[1]/Person: PersonA -> PersonB"};
        QTest::newRow("identification number, in a list of a shared group")
            << saved(R"("Anl_34a_Array": [{"Betr_Array": [{"Nachverst": {"Uebertragung": {"Uebern_Pers_Array": [
                {"IdNr": {"value": "01234567890"}}]}}}]}])")
            << saved(R"("Anl_34a_Array": [{"Betr_Array": [{"Nachverst": {"Uebertragung": {"Uebern_Pers_Array": [
                {"IdNr": {"value": "01234567891"}}, {"Name": {"value": "Max"}}]}}}]}])")
            << QStringList{"Changed E34a/Anl_34a[1]/Betr[1]/Nachverst/Uebertragung/Uebern_Pers[1]/IdNr: 01234567890 -> "
                           "01234567891",
                   R"(EntryAdded E34a/Anl_34a[1]/Betr[1]/Nachverst/Uebertragung/Uebern_Pers[2]:  -> {"Name":{"value":"Max"}})"};
        QTest::newRow("date")
            << saved(
                   R"("Anl_34a_Array": [{"Betr_Array": [{"Nachverst": {"Uebertragung": {"Art": {"Datum": {"value": "01.02.2021"}}}}}]}])")
            << saved(
                   R"("Anl_34a_Array": [{"Betr_Array": [{"Nachverst": {"Uebertragung": {"Art": {"Datum": {"value": "\u0660\u0662.02.2021"}}}}}]}])")
            << QStringList{
                   "Changed E34a/Anl_34a[1]/Betr[1]/Nachverst/Uebertragung/Art/Datum: 01.02.2021 -> 02.02.2021"};
        QTest::newRow("entry removed") << saved(
            R"("Anl_34a_Array": [{"Person": {"value": "PersonA"}}, {"Person": {"value": "PersonB"}}])")
                                       << saved(R"("Anl_34a_Array": [{"Person": {"value": "PersonA"}}])")
                                       << QStringList{
                                              R"(EntryRemoved E34a/Anl_34a[2]: {"Person":{"value":"PersonB"}} -> )"};
        QTest::newRow("in tree order, whatever the keys' order")
            << saved(
                   R"("Vorsatz": {"Zeitraum": {"value": "2020"}, "AbsName": {"value": "A"}}, "Anl_34a_StB": {"Erlaeuterungen": {"value": "x"}},
                "Anl_34a_Array": [{"Betr_Array": [{"E2910002": {"value": "b"}, "Betrieb": {"value": "1"}}]}])")
            << saved(R"("Anl_34a_Array": [{"Betr_Array": [{"Betrieb": {"value": "2"}, "E2910002": {"value": "c"}}]}],
                "Anl_34a_StB": {"Erlaeuterungen": {"value": "y"}}, "Vorsatz": {"AbsName": {"value": "B"}, "Zeitraum": {"value": "2021"}})")
            << QStringList{"Changed E34a/Anl_34a[1]/Betr[1]/Betrieb: 1 -> 2",
                   "Changed E34a/Anl_34a[1]/Betr[1]/E2910002: b -> c",
                   "Changed E34a/Anl_34a_StB/Erlaeuterungen: x -> y", "Changed E34a/Vorsatz/Zeitraum: 2020 -> 2021",
                   "Changed E34a/Vorsatz/AbsName: A -> B"};
    }

    void changes()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QStringList, differences);
        const E34a_CType from = read(before);
        const E34a_CType to = read(after);
        QCOMPARE(describe(E34A::V2021::differences(from, to)), differences);
        QCOMPARE(E34A::V2021::differences(from, to).isEmpty(), from == to);
    }

    // The typed sides of each kind.
    void typedSides()
    {
        E34a_CType before = withBusinesses({1});
        E34a_CType after = before;
        Betr_m656925732_CType &business = after.Anl_34a[0].Betr[0];
        business.Beg_Betr.E2910061.setValue(148500);
        business.Betrieb.setDruckNull(true); // on the number 1: prints the same
        business.Nachverst.Uebertragung.Art.Datum.setValue(QDate(2021, 2, 1));
        business.E2910001.setAlias(QVariant(7));
        after.Anl_34a[0].Person.setValue(Enum_INDEXFELD_PERSON_AB_1_BaseCType::Type::PersonB);
        Uebern_Pers_m792047270_CType person;
        person.IdNr.setValue(quint64(1234567890));
        business.Nachverst.Uebertragung.Uebern_Pers.append(person);

        const QVector<Difference> found = differences(before, after);
        QCOMPARE(describe(found),
            QStringList({"Changed E34a/Anl_34a[1]/Person: PersonA -> PersonB",
                "PrintZeroChanged E34a/Anl_34a[1]/Betr[1]/Betrieb: false -> true",
                "AliasChanged E34a/Anl_34a[1]/Betr[1]/E2910001:  -> 7",
                "Set E34a/Anl_34a[1]/Betr[1]/Beg_Betr/E2910061:  -> 148500",
                "Set E34a/Anl_34a[1]/Betr[1]/Nachverst/Uebertragung/Art/Datum:  -> 01.02.2021",
                R"(EntryAdded E34a/Anl_34a[1]/Betr[1]/Nachverst/Uebertragung/Uebern_Pers[1]:  -> {"IdNr":{"value":"01234567890"}})"}));
        QCOMPARE(found.at(0).before, QVariant(int(Enum_INDEXFELD_PERSON_AB_1_BaseCType::Type::PersonA)));
        QCOMPARE(found.at(0).after, QVariant(int(Enum_INDEXFELD_PERSON_AB_1_BaseCType::Type::PersonB)));
        QCOMPARE(found.at(1).before, QVariant(false));
        QCOMPARE(found.at(1).after, QVariant(true));
        QVERIFY(!found.at(2).before.isValid());
        QCOMPARE(found.at(2).after, QVariant(7));
        QVERIFY(!found.at(3).before.isValid());
        QCOMPARE(found.at(3).after, QVariant(148500));
        QCOMPARE(found.at(4).after, QVariant(QDate(2021, 2, 1)));
        QCOMPARE(
            found.at(5).after.toJsonObject().value(QStringLiteral("IdNr")).toObject().value(QStringLiteral("value")),
            QJsonValue(QStringLiteral("01234567890")));
        QCOMPARE(found.at(5).path.last(), (PathStep{QStringLiteral("Uebern_Pers"), 0}));

        // An identification number's value is its number.
        E34a_CType withId = before;
        withId.Vorsatz.ID.setValue(quint64(4711));
        QCOMPARE(differences(before, withId).at(0).after, QVariant(qulonglong(4711)));
    }

    // The JSON of a difference: the kind's name, the path, and the sides in
    // the type of their kind.
    void toJson()
    {
        E34a_CType before = withBusinesses({1, 2});
        E34a_CType after = withBusinesses({2, 1});
        after.Vorsatz.Zeitraum.setValue(2021);
        const QJsonArray found = differencesToJson(differences(before, after, EntryMatching::BusinessesByNumber));
        const QJsonArray expected = Formkern::Test::parseJson(R"([
            {"kind": "EntryMoved", "path": [{"element": "E34a", "index": -1}, {"element": "Anl_34a", "index": 0},
                                            {"element": "Betr", "index": 0}],
             "pathText": "E34a/Anl_34a[1]/Betr[1]", "before": 1, "after": 0},
            {"kind": "Set", "path": [{"element": "E34a", "index": -1}, {"element": "Vorsatz", "index": -1},
                                     {"element": "Zeitraum", "index": -1}],
             "pathText": "E34a/Vorsatz/Zeitraum", "before": null, "after": "2021"}
        ])")
                                        .array();
        QCOMPARE(found, expected);
        E34a_CType shorter = before;
        shorter.Anl_34a[0].Betr.removeAt(1);
        const QJsonObject removed = differences(before, shorter).at(0).toJson();
        QCOMPARE(removed.value(QStringLiteral("before")),
            QJsonValue(QJsonObject{
                {QStringLiteral("Betrieb"), QJsonObject{{QStringLiteral("value"), QStringLiteral("2")}}},
                {QStringLiteral("E2910001"), QJsonObject{{QStringLiteral("value"), QStringLiteral("Betrieb 2")}}}}));
        QCOMPARE(removed.value(QStringLiteral("after")), QJsonValue(QJsonValue::Null));
    }

    // Business 2 of 5 deleted: by position every later business changed and
    // the last removed; by number one business removed.
    void deletedBusiness()
    {
        const E34a_CType before = withBusinesses({1, 2, 3, 4, 5});
        const E34a_CType after = withBusinesses({1, 3, 4, 5});
        QCOMPARE(describe(differences(before, after)),
            QStringList({"Changed E34a/Anl_34a[1]/Betr[2]/Betrieb: 2 -> 3",
                "Changed E34a/Anl_34a[1]/Betr[2]/E2910001: Betrieb 2 -> Betrieb 3",
                "Changed E34a/Anl_34a[1]/Betr[3]/Betrieb: 3 -> 4",
                "Changed E34a/Anl_34a[1]/Betr[3]/E2910001: Betrieb 3 -> Betrieb 4",
                "Changed E34a/Anl_34a[1]/Betr[4]/Betrieb: 4 -> 5",
                "Changed E34a/Anl_34a[1]/Betr[4]/E2910001: Betrieb 4 -> Betrieb 5",
                R"(EntryRemoved E34a/Anl_34a[1]/Betr[5]: {"Betrieb":{"value":"5"},"E2910001":{"value":"Betrieb 5"}} -> )"}));
        QCOMPARE(describe(differences(before, after, EntryMatching::BusinessesByNumber)),
            QStringList{
                R"(EntryRemoved E34a/Anl_34a[1]/Betr[2]: {"Betrieb":{"value":"2"},"E2910001":{"value":"Betrieb 2"}} -> )"});
    }

    // Matched by number: businesses added, removed, changed in place and
    // moved, each at its place; the other lists by position.
    void businessesByNumber_data()
    {
        QTest::addColumn<QVector<int>>("before");
        QTest::addColumn<QVector<int>>("after");
        QTest::addColumn<QStringList>("differences");
        QTest::newRow("the same") << QVector<int>{1, 2, 3} << QVector<int>{1, 2, 3} << QStringList();
        QTest::newRow("one added in front")
            << QVector<int>{2, 3} << QVector<int>{1, 2, 3}
            << QStringList{
                   R"(EntryAdded E34a/Anl_34a[1]/Betr[1]:  -> {"Betrieb":{"value":"1"},"E2910001":{"value":"Betrieb 1"}})"};
        QTest::newRow("the first and the last removed")
            << QVector<int>{1, 2, 3} << QVector<int>{2}
            << QStringList{
                   R"(EntryRemoved E34a/Anl_34a[1]/Betr[1]: {"Betrieb":{"value":"1"},"E2910001":{"value":"Betrieb 1"}} -> )",
                   R"(EntryRemoved E34a/Anl_34a[1]/Betr[3]: {"Betrieb":{"value":"3"},"E2910001":{"value":"Betrieb 3"}} -> )"};
        QTest::newRow("one moved to the end") << QVector<int>{1, 2, 3} << QVector<int>{2, 3, 1}
                                              << QStringList{"EntryMoved E34a/Anl_34a[1]/Betr[3]: Betr[1] -> Betr[3]"};
        QTest::newRow("one replaced")
            << QVector<int>{1, 2, 3} << QVector<int>{1, 4, 3}
            << QStringList{
                   R"(EntryRemoved E34a/Anl_34a[1]/Betr[2]: {"Betrieb":{"value":"2"},"E2910001":{"value":"Betrieb 2"}} -> )",
                   R"(EntryAdded E34a/Anl_34a[1]/Betr[2]:  -> {"Betrieb":{"value":"4"},"E2910001":{"value":"Betrieb 4"}})"};
        QTest::newRow("a number given twice")
            << QVector<int>{7, 7} << QVector<int>{7}
            << QStringList{
                   R"(EntryRemoved E34a/Anl_34a[1]/Betr[2]: {"Betrieb":{"value":"7"},"E2910001":{"value":"Betrieb 7"}} -> )"};
    }

    void businessesByNumber()
    {
        QFETCH(QVector<int>, before);
        QFETCH(QVector<int>, after);
        QFETCH(QStringList, differences);
        QCOMPARE(describe(E34A::V2021::differences(
                     withBusinesses(before), withBusinesses(after), EntryMatching::BusinessesByNumber)),
            differences);
    }

    // A group's differences start at the path given, as checkFields() does.
    void groupsStartAtTheirPath()
    {
        const E34a_CType before = withBusinesses({1});
        E34a_CType after = before;
        after.Anl_34a[0].Betr[0].Betriebsbez.Bezeichnung.setValue(QStringLiteral("Obstbau"));
        const QVector<PathStep> at
            = {{QStringLiteral("E34a"), -1}, {QStringLiteral("Anl_34a"), 0}, {QStringLiteral("Betr"), 0}};
        QCOMPARE(describe(differences(before.Anl_34a.at(0).Betr.at(0), after.Anl_34a.at(0).Betr.at(0), at)),
            QStringList{"Set E34a/Anl_34a[1]/Betr[1]/Betriebsbez/Bezeichnung:  -> Obstbau"});
        QCOMPARE(describe(differences(
                     before.Anl_34a.at(0).Betr.at(0).Betriebsbez, after.Anl_34a.at(0).Betr.at(0).Betriebsbez)),
            QStringList{"Set Bezeichnung:  -> Obstbau"});
    }

    // Empty exactly when the returns are equal (and, matched by number, also
    // then): over the fuzz corpus, each return against itself, its
    // neighbour, and itself saved and read again; and random returns
    // against each other and with one change.
    void emptyExactlyWhenEqual()
    {
        auto quiet
            = std::make_unique<Formkern::Test::CapturedWarnings>(); // the corpus's warnings are not the question here
        QVector<E34a_CType> forms;
        for (const QString &path : Formkern::Test::fuzzCorpus()) {
            E34a_CType form;
            Formkern::Test::readCorpusDocument(Formkern::Test::readFile(path), form);
            forms.append(form);
        }
        quiet.reset();
        QVector<QPair<E34a_CType, E34a_CType>> pairs;
        for (int i = 0; i < forms.size(); ++i) {
            pairs.append({forms.at(i), forms.at(i)});
            pairs.append({forms.at(i), forms.at((i + 1) % forms.size())});
            E34a_CType again;
            readDocument(savedReturn(forms.at(i)), again);
            pairs.append({forms.at(i), again});
        }
        for (quint32 seed = 0; seed < 200; ++seed) {
            const E34a_CType form = Formkern::Test::randomReturn(seed);
            pairs.append({form, Formkern::Test::randomReturn(seed + 1)});
            E34a_CType changed = form;
            switch (seed % 5) {
            case 0:
                changed.Vorsatz.AbsOrt.setAlias(QVariant(QString::number(seed)));
                break;
            case 1:
                changed.Vorsatz.Zeitraum.setDruckNull(!changed.Vorsatz.Zeitraum.isDruckNull());
                break;
            case 2:
                changed.Anl_34a_StB.Erlaeuterungen.setValue(
                    changed.Anl_34a_StB.Erlaeuterungen.getValue() + QLatin1Char('x'));
                break;
            case 3:
                changed.Anl_34a.clear();
                break;
            case 4: // the businesses in reverse: by number, each pair the same, but moved
                for (Anl_34a_2106330_CType &annex : changed.Anl_34a) {
                    const auto businesses = annex.Betr.items();
                    annex.Betr.clear();
                    for (auto it = businesses.crbegin(); it != businesses.crend(); ++it)
                        annex.Betr.append(*it);
                }
                break;
            }
            pairs.append({form, changed});
        }
        int equal = 0;
        int unequal = 0;
        for (const auto &pair : pairs) {
            for (const EntryMatching matching : {EntryMatching::ByPosition, EntryMatching::BusinessesByNumber}) {
                for (const bool swapped : {false, true}) {
                    const E34a_CType &a = swapped ? pair.second : pair.first;
                    const E34a_CType &b = swapped ? pair.first : pair.second;
                    const bool same = a == b;
                    (same ? equal : unequal) += 1;
                    if (differences(a, b, matching).isEmpty() != same)
                        QFAIL(
                            qPrintable(QStringLiteral("differences() and == disagree on:\n%1\n%2")
                                           .arg(QString::fromUtf8(savedReturn(a)), QString::fromUtf8(savedReturn(b)))));
                }
            }
        }
        QVERIFY(equal > 10000);
        QVERIFY(unequal > 10000);
    }
};

FORMKERN_TEST_MAIN(Test_differences)
#include "tst_differences.moc"
