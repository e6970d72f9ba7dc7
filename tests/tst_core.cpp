// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// SafeArray, EnumType and SteuerIdNr: the helpers of the library.
#include "testsupport.h"

#include <core/enumtype.h>
#include <core/safearray.h>
#include <core/steueridnr.h>
#include <e34a/v2021/groups.h>

#include <algorithm>
#include <limits>
#include <type_traits>

using Formkern::EnumType;
using Formkern::SafeArray;
using Formkern::SteuerIdNr;
using Formkern::EXML::E34A::V2021::Anl_34a_2106330_CType;
using Formkern::EXML::E34A::V2021::Betr_m656925732_CType;
using Formkern::EXML::E34A::V2021::E34a_CType;

// A meta enum with a gap in its values, as many ELSTER code lists have, so
// that the conversions of EnumType are seen apart from any form type.
class Zeitraum
{
    Q_GADGET

public:
    enum class Type : int {
        Keiner = 0,
        Jahr = 1,
        Quartal = 4,
    };
    Q_ENUM(Type)
};

namespace {

using Businesses = SafeArray<Betr_m656925732_CType, Anl_34a_2106330_CType::Betr_maxIndex>;
using Annexes = SafeArray<Anl_34a_2106330_CType, 2>;
using Period = EnumType<Zeitraum::Type>;

const QString limitWarningBusinesses = Formkern::Test::listLimitWarning(
    "Formkern::EXML::E34A::V2021::Betr_m656925732_CType", Anl_34a_2106330_CType::Betr_maxIndex);
const QString limitWarningAnnexes
    = Formkern::Test::listLimitWarning("Formkern::EXML::E34A::V2021::Anl_34a_2106330_CType", 2);
const QString sizeWarningBusinesses
    = QStringLiteral("\"verschiedene Array Maximal-Größen!\" "
                     "Formkern::SafeArray<class Formkern::EXML::E34A::V2021::Betr_m656925732_CType,999>::equal 213");
const QString sizeWarningAnnexes
    = QStringLiteral("\"verschiedene Array Maximal-Größen!\" "
                     "Formkern::SafeArray<class Formkern::EXML::E34A::V2021::Anl_34a_2106330_CType,2>::equal 213");

// A business told apart by its number ("Betrieb").
Betr_m656925732_CType business(int number)
{
    Betr_m656925732_CType result;
    result.Betrieb.setValue(number);
    return result;
}

// An annex told apart by its person index (1: person A, 2: person B).
Anl_34a_2106330_CType annex(int person)
{
    Anl_34a_2106330_CType result;
    result.Person.setValue(person);
    return result;
}

// A return of one annex that holds one business.
E34a_CType returnWithBusiness(int number)
{
    E34a_CType form;
    Anl_34a_2106330_CType entry = annex(1);
    entry.Betr.append(business(number));
    form.Anl_34a.append(entry);
    return form;
}

template <class List = Businesses>
List businesses(const QVector<int> &numbers)
{
    List result;
    for (int number : numbers)
        result.append(business(number));
    return result;
}

template <class List>
QVector<int> numbersOf(const List &list)
{
    QVector<int> result;
    for (const Betr_m656925732_CType &item : list)
        result.append(item.Betrieb.getValue());
    return result;
}

// A list of three businesses, so that the limit is near at hand.
using ThreeBusinesses = SafeArray<Betr_m656925732_CType, 3>;

const QString limitWarningThree
    = Formkern::Test::listLimitWarning("Formkern::EXML::E34A::V2021::Betr_m656925732_CType", 3);

QString indexWarningThree(const QString &operation, int index)
{
    return QStringLiteral("\"Index außerhalb des Arrays! Das Array bleibt unverändert.\" "
                          "Formkern::SafeArray<class Formkern::EXML::E34A::V2021::Betr_m656925732_CType,3>::%1(%2)")
        .arg(operation)
        .arg(index);
}

// The edits of a list, by name, for the tables.
void edit(ThreeBusinesses &list, const QString &operation, int index, int number)
{
    if (operation == QLatin1String("insert"))
        list.insert(index, business(number));
    else if (operation == QLatin1String("replace"))
        list.replace(index, business(number));
    else if (operation == QLatin1String("removeAt"))
        list.removeAt(index);
    else
        QFAIL("unknown operation");
}

} // namespace

using Formkern::Test::verifyEmptyLogContext;

class Test_core : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    // SafeArray
    void safeArray_defaultIsEmpty();
    void safeArray_businessesAcceptUpTo999();
    void safeArray_annexesAcceptUpToTwo();
    void safeArray_clearMakesRoomAgain();
    void safeArray_equal_data();
    void safeArray_equal();
    void safeArray_equalToItselfAndToCopy();
    void safeArray_elementsComparedDeeply();
    void safeArray_differentMaximaAreNeverEqual();
    void safeArray_copiesAreIndependent();
    void safeArray_assignment();
    void safeArray_emptyElementStillCounts();
    void safeArray_edit_data();
    void safeArray_edit();
    void safeArray_insertAtTheLimitWarnsAsAppend();
    void safeArray_removeAtMakesRoom();
    void safeArray_editWithOwnEntry();
    void safeArray_editInPlace();
    void safeArray_referenceTakenAfterCopy();
    void safeArray_editThroughValue();
    void safeArray_constAccessKeepsSharing();
    void safeArray_iterators();

    // EnumType
    void enumType_defaultAndConstruction();
    void enumType_copyAndAssignment();
    void enumType_toString_data();
    void enumType_toString();
    void enumType_fromString_data();
    void enumType_fromString();
    void enumType_fromInt_data();
    void enumType_fromInt();

    // SteuerIdNr
    void steuerIdNr_storesAnyNumber_data();
    void steuerIdNr_storesAnyNumber();
    void steuerIdNr_getValueRefersToStoredNumber();
    void steuerIdNr_copiesAreIndependent();
    void steuerIdNr_length();
};

// --- SafeArray -------------------------------------------------------------

void Test_core::safeArray_defaultIsEmpty()
{
    const Businesses list;
    QVERIFY(list.isEmpty());
    QCOMPARE(list.size(), 0);
    QVERIFY(list.items().isEmpty());
    QVERIFY(list.begin() == list.end());
    QCOMPARE(list.maxSize(), 999u);
    QCOMPARE(list.maxSize(), Anl_34a_2106330_CType::Betr_maxIndex);

    const Annexes annexes;
    QVERIFY(annexes.isEmpty());
    QCOMPARE(annexes.maxSize(), 2u);
}

void Test_core::safeArray_businessesAcceptUpTo999()
{
    Businesses list;
    QVector<int> numbers;
    for (int number = 1; number <= 999; ++number) {
        list.append(business(number));
        numbers.append(number);
    }
    // The 999th business is still taken (positions 0 to 998), in order.
    QCOMPARE(list.size(), 999);
    QCOMPARE(numbersOf(list), numbers);
    QCOMPARE(list.at(998).Betrieb.getValue(), 999);

    // The 1000th is refused with the limit warning and leaves the list as it was.
    Formkern::Test::expectWarning(limitWarningBusinesses);
    list.append(business(1000));
    verifyEmptyLogContext();
    QCOMPARE(list.size(), 999);
    QCOMPARE(numbersOf(list), numbers);
}

void Test_core::safeArray_annexesAcceptUpToTwo()
{
    Annexes list;
    list.append(annex(1));
    list.append(annex(2));
    QCOMPARE(list.size(), 2);

    // Every further annex is refused, each with one warning.
    Formkern::Test::expectWarning(limitWarningAnnexes);
    list.append(annex(0));
    verifyEmptyLogContext();
    Formkern::Test::expectWarning(limitWarningAnnexes);
    list.append(annex(1));
    verifyEmptyLogContext();

    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0), annex(1));
    QCOMPARE(list.at(1), annex(2));
}

void Test_core::safeArray_clearMakesRoomAgain()
{
    Annexes list;
    list.append(annex(1));
    list.append(annex(2));
    list.clear();
    QVERIFY(list.isEmpty());
    QCOMPARE(list.size(), 0);

    // A cleared list takes its full number of elements again, without warning.
    list.append(annex(2));
    list.append(annex(1));
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0), annex(2));
}

void Test_core::safeArray_equal_data()
{
    QTest::addColumn<QVector<int>>("left");
    QTest::addColumn<QVector<int>>("right");
    QTest::addColumn<bool>("equal");

    QTest::addRow("both empty") << QVector<int>{} << QVector<int>{} << true;
    QTest::addRow("empty and one") << QVector<int>{} << QVector<int>{1} << false;
    QTest::addRow("same elements") << QVector<int>{1, 2, 3} << QVector<int>{1, 2, 3} << true;
    QTest::addRow("other order") << QVector<int>{1, 2, 3} << QVector<int>{3, 2, 1} << false;
    QTest::addRow("first differs") << QVector<int>{9, 2, 3} << QVector<int>{1, 2, 3} << false;
    QTest::addRow("last differs") << QVector<int>{1, 2, 3} << QVector<int>{1, 2, 4} << false;
    QTest::addRow("one more") << QVector<int>{1, 2} << QVector<int>{1, 2, 3} << false;
    QTest::addRow("repeated element") << QVector<int>{1, 1} << QVector<int>{1} << false;
}

void Test_core::safeArray_equal()
{
    QFETCH(QVector<int>, left);
    QFETCH(QVector<int>, right);
    QFETCH(bool, equal);

    // Built separately, so that the two lists share no storage.
    const Businesses a = businesses(left);
    const Businesses b = businesses(right);
    QCOMPARE(a.equal(b), equal);
    QCOMPARE(b.equal(a), equal);
    QCOMPARE(a == b, equal);
    QCOMPARE(b == a, equal);
    QCOMPARE(a != b, !equal);
    QCOMPARE(b != a, !equal);
}

void Test_core::safeArray_equalToItselfAndToCopy()
{
    const Businesses list = businesses({4, 5});
    QVERIFY(list.equal(list));
    QVERIFY(list == list);
    QVERIFY(!(list != list));

    const Businesses copy(list);
    QVERIFY(copy.equal(list));
    QVERIFY(copy == list);
    QVERIFY(!(copy != list));

    Businesses assigned;
    assigned = list;
    QVERIFY(assigned.equal(list));
    QVERIFY(assigned == list);
    QVERIFY(!(list != assigned));
}

void Test_core::safeArray_elementsComparedDeeply()
{
    // Same numbers, but the second business carries an alias on its number.
    Businesses a = businesses({1, 2});
    Businesses b = businesses({1});
    Betr_m656925732_CType tagged = business(2);
    tagged.Betrieb.setAlias(QStringLiteral("B2"));
    b.append(tagged);
    QVERIFY(!a.equal(b));
    QVERIFY(a != b);

    a[1].Betrieb.setAlias(QStringLiteral("B2"));
    QVERIFY(a.equal(b));
    QVERIFY(!(a != b));
}

void Test_core::safeArray_differentMaximaAreNeverEqual()
{
    // Lists of different maxima are unequal even when both are empty; the
    // warning names the maximum of the list asked.
    const Businesses businessesList;
    const SafeArray<Betr_m656925732_CType, 2> shortList;
    Formkern::Test::expectWarning(sizeWarningBusinesses);
    QVERIFY(!businessesList.equal(shortList));
    verifyEmptyLogContext();

    Annexes annexes;
    annexes.append(annex(1));
    SafeArray<Anl_34a_2106330_CType, 999> longList;
    longList.append(annex(1));
    Formkern::Test::expectWarning(sizeWarningAnnexes);
    QVERIFY(!annexes.equal(longList));
    verifyEmptyLogContext();
}

void Test_core::safeArray_copiesAreIndependent()
{
    const Businesses original = businesses({1, 2});

    Businesses appended(original);
    appended.append(business(3));
    QCOMPARE(numbersOf(original), (QVector<int>{1, 2}));
    QCOMPARE(numbersOf(appended), (QVector<int>{1, 2, 3}));
    QVERIFY(appended != original);

    Businesses changed(original);
    changed[0].Betrieb.setValue(7);
    QCOMPARE(numbersOf(original), (QVector<int>{1, 2}));
    QCOMPARE(numbersOf(changed), (QVector<int>{7, 2}));
    QVERIFY(changed != original);

    Businesses cleared(original);
    cleared.clear();
    QVERIFY(cleared.isEmpty());
    QCOMPARE(original.size(), 2);
}

void Test_core::safeArray_assignment()
{
    Businesses target = businesses({8, 9, 10});
    const Businesses source = businesses({1});
    target = source;
    QCOMPARE(numbersOf(target), QVector<int>{1});

    Businesses &self = target;
    target = self;
    QCOMPARE(numbersOf(target), QVector<int>{1});

    target = Businesses();
    QVERIFY(target.isEmpty());
    QCOMPARE(source.size(), 1);
}

void Test_core::safeArray_emptyElementStillCounts()
{
    // A single default business has no content, yet the list is not empty.
    Businesses list;
    list.append(Betr_m656925732_CType());
    QVERIFY(list.at(0).isEmpty());
    QVERIFY(!list.isEmpty());
    QVERIFY(list != Businesses());

    Annexes annexes;
    annexes.append(Anl_34a_2106330_CType());
    QVERIFY(!annexes.isEmpty());
    QVERIFY(annexes != Annexes());
}

void Test_core::safeArray_edit_data()
{
    QTest::addColumn<QVector<int>>("before");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("index");
    QTest::addColumn<QVector<int>>("after");
    QTest::addColumn<QString>("warning");

    const QString insert = QStringLiteral("insert");
    const QString replace = QStringLiteral("replace");
    const QString removeAt = QStringLiteral("removeAt");
    const QVector<int> two{1, 2};
    const QVector<int> full{1, 2, 3};

    // insert(i, 9): i from 0 to size(), as QVector's.
    QTest::addRow("insert into empty") << QVector<int>{} << insert << 0 << QVector<int>{9} << QString();
    QTest::addRow("insert first") << two << insert << 0 << QVector<int>{9, 1, 2} << QString();
    QTest::addRow("insert between") << two << insert << 1 << QVector<int>{1, 9, 2} << QString();
    QTest::addRow("insert at size") << two << insert << 2 << QVector<int>{1, 2, 9} << QString();
    QTest::addRow("insert into full list") << full << insert << 1 << full << limitWarningThree;
    QTest::addRow("insert at size of full list") << full << insert << 3 << full << limitWarningThree;
    QTest::addRow("insert before 0") << two << insert << -1 << two << indexWarningThree(insert, -1);
    QTest::addRow("insert past size") << two << insert << 3 << two << indexWarningThree(insert, 3);
    // The index is checked before the limit.
    QTest::addRow("insert past size of full list") << full << insert << 4 << full << indexWarningThree(insert, 4);

    // replace(i, 9) and removeAt(i): i from 0 to size() - 1.
    QTest::addRow("replace first") << full << replace << 0 << QVector<int>{9, 2, 3} << QString();
    QTest::addRow("replace last of full list") << full << replace << 2 << QVector<int>{1, 2, 9} << QString();
    QTest::addRow("replace at size") << two << replace << 2 << two << indexWarningThree(replace, 2);
    QTest::addRow("replace before 0") << two << replace << -1 << two << indexWarningThree(replace, -1);
    QTest::addRow("replace in empty") << QVector<int>{} << replace << 0 << QVector<int>{}
                                      << indexWarningThree(replace, 0);

    QTest::addRow("removeAt first") << full << removeAt << 0 << QVector<int>{2, 3} << QString();
    QTest::addRow("removeAt between") << full << removeAt << 1 << QVector<int>{1, 3} << QString();
    QTest::addRow("removeAt last") << full << removeAt << 2 << QVector<int>{1, 2} << QString();
    QTest::addRow("removeAt only") << QVector<int>{5} << removeAt << 0 << QVector<int>{} << QString();
    QTest::addRow("removeAt at size") << two << removeAt << 2 << two << indexWarningThree(removeAt, 2);
    QTest::addRow("removeAt before 0") << two << removeAt << -1 << two << indexWarningThree(removeAt, -1);
    QTest::addRow("removeAt in empty") << QVector<int>{} << removeAt << 0 << QVector<int>{}
                                       << indexWarningThree(removeAt, 0);
}

void Test_core::safeArray_edit()
{
    QFETCH(QVector<int>, before);
    QFETCH(QString, operation);
    QFETCH(int, index);
    QFETCH(QVector<int>, after);
    QFETCH(QString, warning);

    // The list is edited while a copy shares its entries: the copy keeps them.
    ThreeBusinesses list = businesses<ThreeBusinesses>(before);
    const ThreeBusinesses copy(list);
    if (!warning.isEmpty())
        Formkern::Test::expectWarning(warning);
    edit(list, operation, index, 9);
    if (!warning.isEmpty())
        verifyEmptyLogContext();
    QCOMPARE(numbersOf(list), after);
    QCOMPARE(list.size(), after.size());
    QCOMPARE(numbersOf(copy), before);
    QCOMPARE(list == copy, after == before);
    QCOMPARE(list != copy, after != before);
}

void Test_core::safeArray_insertAtTheLimitWarnsAsAppend()
{
    // The limit warning of insert is append's, word for word, on every list.
    Annexes annexes;
    annexes.insert(0, annex(2));
    annexes.insert(0, annex(1));
    Formkern::Test::expectWarning(limitWarningAnnexes);
    annexes.insert(1, annex(0));
    verifyEmptyLogContext();
    QCOMPARE(annexes.size(), 2);
    QCOMPARE(annexes.at(0), annex(1));
    QCOMPARE(annexes.at(1), annex(2));

    QVector<int> numbers;
    for (int number = 1; number <= 999; ++number)
        numbers.append(number);
    Businesses list = businesses(numbers);
    Formkern::Test::expectWarning(limitWarningBusinesses);
    list.insert(0, business(1000));
    QCOMPARE(numbersOf(list), numbers);
}

void Test_core::safeArray_removeAtMakesRoom()
{
    ThreeBusinesses list = businesses<ThreeBusinesses>({1, 2, 3});
    list.removeAt(1);
    list.append(business(4));
    list.removeAt(0);
    list.insert(0, business(5));
    QCOMPARE(numbersOf(list), (QVector<int>{5, 3, 4}));

    Formkern::Test::expectWarning(limitWarningThree);
    list.append(business(6));
    QCOMPARE(numbersOf(list), (QVector<int>{5, 3, 4}));
}

void Test_core::safeArray_editWithOwnEntry()
{
    // An entry of the list itself may be given, though the edit moves it.
    ThreeBusinesses list = businesses<ThreeBusinesses>({1, 2});
    list.insert(0, list.at(1));
    QCOMPARE(numbersOf(list), (QVector<int>{2, 1, 2}));
    list.replace(0, list.at(1));
    QCOMPARE(numbersOf(list), (QVector<int>{1, 1, 2}));
    list.replace(2, list.at(2));
    QCOMPARE(numbersOf(list), (QVector<int>{1, 1, 2}));
}

void Test_core::safeArray_editInPlace()
{
    const Businesses original = businesses({1, 2, 3});

    // A range-for over a list edits its entries, not those of a copy.
    Businesses edited(original);
    for (Betr_m656925732_CType &entry : edited)
        entry.Betrieb.setValue(entry.Betrieb.getValue() * 10);
    QCOMPARE(numbersOf(edited), (QVector<int>{10, 20, 30}));
    QCOMPARE(numbersOf(original), (QVector<int>{1, 2, 3}));

    // So do the algorithms of the standard library.
    Businesses found(original);
    const auto it = std::find_if(
        found.begin(), found.end(), [](const Betr_m656925732_CType &entry) { return entry.Betrieb.getValue() == 2; });
    QVERIFY(it != found.end());
    it->Betrieb.setAlias(QStringLiteral("B2"));
    QCOMPARE(found.at(1).Betrieb.getAlias(), QVariant(QStringLiteral("B2")));
    QVERIFY(original.at(1).Betrieb.getAlias().isNull());
    QVERIFY(found != original);

    // operator[] as well; the copy taken before keeps its entry.
    Businesses indexed(original);
    const Businesses before(indexed);
    indexed[2].Betrieb.setValue(7);
    QCOMPARE(numbersOf(indexed), (QVector<int>{1, 2, 7}));
    QCOMPARE(numbersOf(before), (QVector<int>{1, 2, 3}));
}

// The safe pattern of safearray.h: a reference taken after a copy of the
// tree edits the original alone, however deep the list.
void Test_core::safeArray_referenceTakenAfterCopy()
{
    E34a_CType form = returnWithBusiness(1);

    const E34a_CType copy = form;
    Betr_m656925732_CType &first = form.Anl_34a[0].Betr[0];
    first.Betrieb.setValue(42);
    QCOMPARE(form.Anl_34a.at(0).Betr.at(0).Betrieb.getValue(), 42);
    QCOMPARE(copy.Anl_34a.at(0).Betr.at(0).Betrieb.getValue(), 1);

    // A second copy, and a reference taken anew after it.
    const E34a_CType second = form;
    form.Anl_34a[0].Betr[0].Betrieb.setValue(43);
    QCOMPARE(second.Anl_34a.at(0).Betr.at(0).Betrieb.getValue(), 42);
    QCOMPARE(copy.Anl_34a.at(0).Betr.at(0).Betrieb.getValue(), 1);
}

// The other safe pattern: an entry taken out as a value, edited and put back.
void Test_core::safeArray_editThroughValue()
{
    E34a_CType form = returnWithBusiness(1);
    const E34a_CType copy = form;

    Anl_34a_2106330_CType edited = form.Anl_34a.at(0);
    Betr_m656925732_CType changed = edited.Betr.at(0);
    changed.Betrieb.setValue(42);
    edited.Betr.replace(0, changed);
    form.Anl_34a.replace(0, edited);
    QCOMPARE(form.Anl_34a.at(0).Betr.at(0).Betrieb.getValue(), 42);
    QCOMPARE(copy.Anl_34a.at(0).Betr.at(0).Betrieb.getValue(), 1);
}

// Reading by index, as QVector's const operator[] does, copies nothing: the
// list still shares its entries with the copy it came from.
void Test_core::safeArray_constAccessKeepsSharing()
{
    const Businesses original = businesses({1, 2});
    const Businesses copy(original);
    static_assert(std::is_same<decltype(copy[0]), const Betr_m656925732_CType &>::value, "const [] reads");
    QCOMPARE(copy[1].Betrieb.getValue(), 2);
    QCOMPARE(&copy[1], &copy.at(1));
    QVERIFY(copy.items().isSharedWith(original.items()));

    Businesses edited(original);
    const Businesses &readOnly = edited;
    QCOMPARE(readOnly[0].Betrieb.getValue(), 1);
    QVERIFY(edited.items().isSharedWith(original.items()));
    edited[0].Betrieb.setValue(5);
    QVERIFY(!edited.items().isSharedWith(original.items()));
    QCOMPARE(original[0].Betrieb.getValue(), 1);
}

void Test_core::safeArray_iterators()
{
    Businesses list = businesses({1, 2});
    const Businesses &constList = list;
    static_assert(std::is_same<decltype(list.begin()), Businesses::iterator>::value, "non-const begin edits");
    static_assert(std::is_same<decltype(list.end()), Businesses::iterator>::value, "non-const end edits");
    static_assert(std::is_same<decltype(constList.begin()), Businesses::const_iterator>::value, "const begin reads");
    static_assert(std::is_same<decltype(list.cbegin()), Businesses::const_iterator>::value, "cbegin reads");
    static_assert(std::is_same<decltype(list.cend()), Businesses::const_iterator>::value, "cend reads");
    QCOMPARE(int(list.end() - list.begin()), 2);
    QCOMPARE(int(list.cend() - list.cbegin()), 2);
    QVERIFY(constList.begin() == list.cbegin());
    QCOMPARE(list.begin()->Betrieb.getValue(), 1);
}

// --- EnumType ----------------------------------------------------------------

void Test_core::enumType_defaultAndConstruction()
{
    const Period none;
    QCOMPARE(none.getValue(), Zeitraum::Type::Keiner);
    QVERIFY(none == Period(Zeitraum::Type::Keiner));

    const Period year = Zeitraum::Type::Jahr;
    QCOMPARE(year.getValue(), Zeitraum::Type::Jahr);
    QVERIFY(year != none);
    QVERIFY(!(year == none));
    QVERIFY(year == Period(Zeitraum::Type::Jahr));

    // A value outside the enumeration is held as it is.
    const Period undefined(Zeitraum::Type(2));
    QCOMPARE(int(undefined.getValue()), 2);
    QVERIFY(undefined != none);
}

void Test_core::enumType_copyAndAssignment()
{
    const Period quarter(Zeitraum::Type::Quartal);
    Period copy(quarter);
    QCOMPARE(copy.getValue(), Zeitraum::Type::Quartal);

    Period target;
    Period &result = (target = quarter);
    QCOMPARE(&result, &target);
    QCOMPARE(target.getValue(), Zeitraum::Type::Quartal);

    Period &self = target;
    target = self;
    QCOMPARE(target.getValue(), Zeitraum::Type::Quartal);

    copy = Period(Zeitraum::Type::Jahr);
    QCOMPARE(quarter.getValue(), Zeitraum::Type::Quartal);
    QCOMPARE(copy.getValue(), Zeitraum::Type::Jahr);
}

void Test_core::enumType_toString_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");

    QTest::addRow("Keiner") << 0 << QStringLiteral("Keiner");
    QTest::addRow("Jahr") << 1 << QStringLiteral("Jahr");
    QTest::addRow("Quartal") << 4 << QStringLiteral("Quartal");
    QTest::addRow("gap") << 2 << QString();
    QTest::addRow("negative") << -1 << QString();
}

void Test_core::enumType_toString()
{
    QFETCH(int, value);
    QFETCH(QString, name);

    const QString text = Period(Zeitraum::Type(value)).toString();
    QCOMPARE(text, name);
    // A value without a name gives a null string, not merely an empty one.
    QCOMPARE(text.isNull(), name.isNull());
}

void Test_core::enumType_fromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Zeitraum::Type>("value");
    QTest::addColumn<bool>("ok");
    // Whether QMetaEnum::keyToValue() takes the text as a name: the rows
    // where fromString() answers otherwise, on purpose, say false here.
    QTest::addColumn<bool>("metaEnumName");

    QTest::addRow("name Keiner") << QStringLiteral("Keiner") << Zeitraum::Type::Keiner << true << true;
    QTest::addRow("name Jahr") << QStringLiteral("Jahr") << Zeitraum::Type::Jahr << true << true;
    QTest::addRow("name Quartal") << QStringLiteral("Quartal") << Zeitraum::Type::Quartal << true << true;
    QTest::addRow("name in lower case") << QStringLiteral("jahr") << Zeitraum::Type::Keiner << false << false;
    QTest::addRow("name with blank") << QStringLiteral("Jahr ") << Zeitraum::Type::Keiner << false << false;
    QTest::addRow("number with name") << QStringLiteral("4") << Zeitraum::Type::Quartal << false << false;
    QTest::addRow("number with leading zero") << QStringLiteral("01") << Zeitraum::Type::Jahr << false << false;
    QTest::addRow("number in gap") << QStringLiteral("2") << Zeitraum::Type::Keiner << false << false;
    QTest::addRow("negative number") << QStringLiteral("-1") << Zeitraum::Type::Keiner << false << false;
    QTest::addRow("unknown text") << QStringLiteral("Monat") << Zeitraum::Type::Keiner << false << false;
    QTest::addRow("empty") << QString() << Zeitraum::Type::Keiner << false << false;
    // A name qualified by the class that declares the enumeration.
    QTest::addRow("qualified name") << QStringLiteral("Zeitraum::Jahr") << Zeitraum::Type::Jahr << true << true;
    QTest::addRow("qualified Keiner") << QStringLiteral("Zeitraum::Keiner") << Zeitraum::Type::Keiner << true << true;
    QTest::addRow("qualified by the enumeration")
        << QStringLiteral("Zeitraum::Type::Jahr") << Zeitraum::Type::Keiner << false << false;
    QTest::addRow("qualified by another class")
        << QStringLiteral("Monat::Jahr") << Zeitraum::Type::Keiner << false << false;
    QTest::addRow("one colon") << QStringLiteral("Zeitraum:Jahr") << Zeitraum::Type::Keiner << false << false;
    QTest::addRow("class alone") << QStringLiteral("Zeitraum::") << Zeitraum::Type::Keiner << false << false;
    QTest::addRow("qualified number") << QStringLiteral("Zeitraum::4") << Zeitraum::Type::Keiner << false << false;
    // QMetaEnum takes an empty class for none and cuts the text at a NUL;
    // every character counts here.
    QTest::addRow("empty class") << QStringLiteral("::Jahr") << Zeitraum::Type::Keiner << false << true;
    QTest::addRow("qualified name and NUL")
        << QStringLiteral("Zeitraum::Jahr\u0000Quartal") << Zeitraum::Type::Keiner << false << true;
}

void Test_core::enumType_fromString()
{
    QFETCH(QString, text);
    QFETCH(Zeitraum::Type, value);
    QFETCH(bool, ok);
    QFETCH(bool, metaEnumName);

    QCOMPARE(Period::fromString(text).getValue(), value);

    // ok reports the name lookup only: a number read as a value leaves it false.
    bool found = !ok;
    QCOMPARE(Period::fromString(text, &found).getValue(), value);
    QCOMPARE(found, ok);

    bool metaFound = false;
    QMetaEnum::fromType<Zeitraum::Type>().keyToValue(text.toUtf8().constData(), &metaFound);
    QCOMPARE(metaFound, metaEnumName);
}

void Test_core::enumType_fromInt_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<Zeitraum::Type>("value");

    QTest::addRow("0") << 0 << Zeitraum::Type::Keiner;
    QTest::addRow("1") << 1 << Zeitraum::Type::Jahr;
    QTest::addRow("4") << 4 << Zeitraum::Type::Quartal;
    QTest::addRow("2 (gap)") << 2 << Zeitraum::Type::Keiner;
    QTest::addRow("-1") << -1 << Zeitraum::Type::Keiner;
    QTest::addRow("int max") << std::numeric_limits<int>::max() << Zeitraum::Type::Keiner;
}

void Test_core::enumType_fromInt()
{
    QFETCH(int, number);
    QFETCH(Zeitraum::Type, value);

    QCOMPARE(Period::fromInt(number).getValue(), value);
}

// --- SteuerIdNr --------------------------------------------------------------

void Test_core::steuerIdNr_storesAnyNumber_data()
{
    QTest::addColumn<quint64>("number");

    QTest::addRow("zero") << quint64(0);
    QTest::addRow("eleven digits") << quint64(86095742719ULL);
    QTest::addRow("twelve digits") << quint64(860957427190ULL);
    QTest::addRow("largest") << std::numeric_limits<quint64>::max();
}

void Test_core::steuerIdNr_storesAnyNumber()
{
    QFETCH(quint64, number);

    SteuerIdNr idNr;
    idNr.setValue(1);
    idNr.setValue(number);
    QCOMPARE(idNr.getValue(), number);
}

void Test_core::steuerIdNr_getValueRefersToStoredNumber()
{
    SteuerIdNr idNr;
    idNr.setValue(1);
    const quint64 &stored = idNr.getValue();
    idNr.setValue(57549285017ULL);
    QCOMPARE(stored, quint64(57549285017ULL));
    QCOMPARE(&stored, &idNr.getValue());
}

void Test_core::steuerIdNr_copiesAreIndependent()
{
    SteuerIdNr original;
    original.setValue(86095742719ULL);

    SteuerIdNr copy(original);
    QCOMPARE(copy.getValue(), quint64(86095742719ULL));

    SteuerIdNr assigned;
    assigned.setValue(1);
    SteuerIdNr &result = (assigned = original);
    QCOMPARE(&result, &assigned);
    QCOMPARE(assigned.getValue(), quint64(86095742719ULL));

    copy.setValue(2);
    assigned.setValue(3);
    QCOMPARE(original.getValue(), quint64(86095742719ULL));
    original.setValue(4);
    QCOMPARE(copy.getValue(), quint64(2));
    QCOMPARE(assigned.getValue(), quint64(3));
}

void Test_core::steuerIdNr_length()
{
    QCOMPARE(SteuerIdNr::Length, 11u);
    static_assert(std::has_virtual_destructor<SteuerIdNr>::value, "SteuerIdNr has a virtual destructor");
}

FORMKERN_TEST_MAIN(Test_core)
#include "tst_core.moc"
