// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What changed between two returns: one more fold over the field tables, over two trees at once.
#include <e34a/v2021/differences.h>

#include <core/private/qtcompat_p.h>
#include <e34a/v2021/findings_p.h>
#include <e34a/v2021/format_p.h>
#include <e34a/v2021/tables_p.h>

#include <QJsonDocument>

#include <algorithm>
#include <vector>

using namespace Formkern::EXML::E34A::V2021;

namespace Formkern {
namespace Detail {
namespace {

// A leaf's value as a host holds it; invalid when it has none.
template <class L>
QVariant typedValue(const L &leaf)
{
    constexpr LeafLayout layout = layoutOf<L>();
    if (!leafHasValue(leaf))
        return QVariant();
    if constexpr (layout == LeafLayout::Enumeration)
        return QVariant(int(leaf.getValue().getValue()));
    else if constexpr (layout == LeafLayout::IdNumber)
        return QVariant(qulonglong(leaf.getValue().getValue()));
    else
        return QVariant(leaf.getValue());
}

// A leaf's value as the saved return spells it; empty when it has none (an
// enumeration value without a name by its number).
template <class L>
QString valueText(const L &leaf)
{
    if (!leafHasValue(leaf))
        return QString();
    if constexpr (layoutOf<L>() == LeafLayout::Enumeration) {
        if (leaf.toString().isNull())
            return QString::number(int(leaf.getValue().getValue()));
    }
    return leaf.toString();
}

// A list entry as the saved return holds it.
template <class T>
QJsonObject entryObject(const T &entry)
{
    QJsonObject object;
    entry.writeJSON(object, false);
    return object;
}

// The walk of two trees of one type side by side, in schema order.
class Compare
{
public:
    Compare(const QVector<PathStep> &at, EntryMatching matching)
        : m_path(at)
        , m_matching(matching)
    {
    }

    QVector<Difference> take() { return std::move(m_differences); }

    template <class G>
    void group(const G &before, const G &after)
    {
        if (&before == &after)
            return;
        forEachField<G>([&](const auto &d) { field(before, after, d); });
    }

private:
    Difference &add(Difference::Kind kind)
    {
        m_differences.append(Difference());
        Difference &d = m_differences.last();
        d.kind = kind;
        d.path = m_path;
        return d;
    }

    template <class Owner, class M>
    void field(const Owner &before, const Owner &after, const Field<Owner, M> &f)
    {
        m_path.append({f.name, -1});
        if constexpr (isLeaf<M>())
            leaf(before.*f.member, after.*f.member);
        else
            group(before.*f.member, after.*f.member);
        m_path.removeLast();
    }

    template <class Owner, class T, unsigned int N, EmptyListWhenComplete P>
    void field(const Owner &before, const Owner &after, const ListField<Owner, T, N, P> &f)
    {
        const SafeArray<T, N> &from = before.*f.member;
        const SafeArray<T, N> &to = after.*f.member;
        if constexpr (std::is_same_v<T, Betr_m656925732_CType>) {
            if (m_matching == EntryMatching::BusinessesByNumber) {
                byBusinessNumber(f.element, from.items(), to.items());
                return;
            }
        }
        const int common = qMin(from.size(), to.size());
        for (int i = 0; i < common; ++i)
            pair(f.element, from.at(i), i, to.at(i), i);
        for (int i = common; i < to.size(); ++i)
            entry(Difference::Kind::EntryAdded, f.element, i, to.at(i));
        for (int i = common; i < from.size(); ++i)
            entry(Difference::Kind::EntryRemoved, f.element, i, from.at(i));
    }

    // Two entries taken for one: their differences at the entry's place in
    // `after` (and, if its order among the others changed, that it moved).
    template <class T>
    void pair(const QString &element, const T &before, int from, const T &after, int to, bool moved = false)
    {
        m_path.append({element, to});
        if (moved) {
            Difference &d = add(Difference::Kind::EntryMoved);
            d.before = from;
            d.after = to;
            d.beforeText = pathStepText(element, from);
            d.afterText = pathStepText(element, to);
        }
        group(before, after);
        m_path.removeLast();
    }

    template <class T>
    void entry(Difference::Kind kind, const QString &element, int index, const T &value)
    {
        m_path.append({element, index});
        Difference &d = add(kind);
        const QJsonObject object = entryObject(value);
        const QString text = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
        if (kind == Difference::Kind::EntryAdded) {
            d.after = object;
            d.afterText = text;
        } else {
            d.before = object;
            d.beforeText = text;
        }
        m_path.removeLast();
    }

    // Each business of `after` is paired with the first business of
    // `before` of its number not yet taken; the rest were added or removed.
    // Pairs whose order among the pairs changed moved (all but the longest
    // run in their former order). Removed businesses are told at their
    // place in `before`.
    template <class T>
    void byBusinessNumber(const QString &element, const QVector<T> &from, const QVector<T> &to)
    {
        std::vector<int> partner(size_t(to.size()), -1);
        std::vector<bool> taken(size_t(from.size()), false);
        for (int j = 0; j < to.size(); ++j) {
            for (int i = 0; i < from.size(); ++i) {
                if (!taken[size_t(i)] && from.at(i).Betrieb.getValue() == to.at(j).Betrieb.getValue()) {
                    taken[size_t(i)] = true;
                    partner[size_t(j)] = i;
                    break;
                }
            }
        }
        const std::vector<bool> inOrder = longestRising(partner);
        int nextRemoved = 0;
        const auto removeBefore = [&](int end) {
            for (; nextRemoved < end; ++nextRemoved) {
                if (!taken[size_t(nextRemoved)])
                    entry(Difference::Kind::EntryRemoved, element, nextRemoved, from.at(nextRemoved));
            }
        };
        // Before each business of `after`, the removed ones that stand before
        // the next paired one: a replaced business is removed, then added.
        std::vector<int> nextPartner(size_t(to.size()) + 1, from.size());
        for (int j = to.size() - 1; j >= 0; --j)
            nextPartner[size_t(j)] = partner[size_t(j)] >= 0 ? partner[size_t(j)] : nextPartner[size_t(j) + 1];
        for (int j = 0; j < to.size(); ++j) {
            const int i = partner[size_t(j)];
            removeBefore(nextPartner[size_t(j)]);
            if (i < 0)
                entry(Difference::Kind::EntryAdded, element, j, to.at(j));
            else
                pair(element, from.at(i), i, to.at(j), j, !inOrder[size_t(j)]);
        }
        removeBefore(from.size());
    }

    // Which entries of `partner` (-1: none) belong to one longest rising run
    // of partners, the others keeping their places.
    static std::vector<bool> longestRising(const std::vector<int> &partner)
    {
        std::vector<int> tails; // indices into partner: the least end of each length
        std::vector<int> previous(partner.size(), -1);
        for (size_t j = 0; j < partner.size(); ++j) {
            if (partner[j] < 0)
                continue;
            const auto at = std::lower_bound(tails.begin(), tails.end(), partner[j],
                [&](int index, int value) { return partner[size_t(index)] < value; });
            if (at != tails.begin())
                previous[j] = *(at - 1);
            if (at == tails.end())
                tails.push_back(int(j));
            else
                *at = int(j);
        }
        std::vector<bool> inRun(partner.size(), false);
        for (int j = tails.empty() ? -1 : tails.back(); j >= 0; j = previous[size_t(j)])
            inRun[size_t(j)] = true;
        return inRun;
    }

    // A leaf: its value (set, cleared or changed), a print-zero flag that
    // alone changed, then its alias; each as leafEquals() compares them.
    template <class L>
    void leaf(const L &before, const L &after)
    {
        const bool had = leafHasValue(before);
        const bool has = leafHasValue(after);
        const bool sameValue = had == has && before.getValue() == after.getValue();
        if (!sameValue) {
            Difference &d = add(!had ? Difference::Kind::Set
                    : !has           ? Difference::Kind::Cleared
                                     : Difference::Kind::Changed);
            d.before = typedValue(before);
            d.after = typedValue(after);
            d.beforeText = valueText(before);
            d.afterText = valueText(after);
        }
        if constexpr (layoutOf<L>() == LeafLayout::WholeNumber) {
            if (sameValue && before.isDruckNull() != after.isDruckNull()) {
                Difference &d = add(Difference::Kind::PrintZeroChanged);
                d.before = before.isDruckNull();
                d.after = after.isDruckNull();
                d.beforeText = before.isDruckNull() ? QStringLiteral("true") : QStringLiteral("false");
                d.afterText = after.isDruckNull() ? QStringLiteral("true") : QStringLiteral("false");
            }
        }
        if (!aliasEquals(before.getAlias(), after.getAlias())) {
            Difference &d = add(Difference::Kind::AliasChanged);
            d.before = before.getAlias();
            d.after = after.getAlias();
            d.beforeText = aliasText(before.getAlias());
            d.afterText = aliasText(after.getAlias());
        }
    }

    QVector<PathStep> m_path;
    const EntryMatching m_matching;
    QVector<Difference> m_differences;
};

template <class G>
QVector<Difference> groupDifferences(
    const G &before, const G &after, const QVector<PathStep> &at, EntryMatching matching)
{
    Compare compare(at, matching);
    compare.group(before, after);
    return compare.take();
}

} // namespace
} // namespace Detail
} // namespace Formkern

/*!
    \class Formkern::EXML::E34A::V2021::Difference
    \brief One change between two returns, at one place of the tree.

    differences() gives them in tree order. The path is spelled as a
    Finding's (pathText()); the two sides, \c before and \c after, are
    typed by the kind:

    - a field's value (\c Set, \c Cleared, \c Changed): a text as QString,
      a whole number as \c int, an enumeration as the \c int of its value,
      a date as QDate, an identification number as \c qulonglong; invalid
      where the field has no value. The texts are the value as the saved
      return spells it (an enumeration's name, a date TT.MM.JJJJ, digits
      zero-padded), empty where there is none;
    - \c AliasChanged: the aliases as the field holds them, as texts
      aliasText() writes;
    - \c PrintZeroChanged: DruckNull as \c bool (\c "true", \c "false");
    - \c EntryAdded, \c EntryRemoved: the entry as the saved return holds
      it, a QJsonObject, and that object as compact JSON; the other side
      invalid and empty;
    - \c EntryMoved: the entry's index in \c before and in \c after, from 0,
      and its steps as text (\c "Betr[3]").

    \code
    for (const Difference &d : differences(filed, amended, EntryMatching::BusinessesByNumber))
        qInfo() << d.pathText() << d.beforeText << "->" << d.afterText;
    \endcode
*/

/*!
    \enum Formkern::EXML::E34A::V2021::Difference::Kind
    What changed at the path:

    - \c Set: the field had no value and has one (a printed zero is a value);
    - \c Cleared: the field had a value and has none;
    - \c Changed: the field's value is another;
    - \c AliasChanged: the field's alias is another, as aliases compare
      (also beside a change of the value);
    - \c PrintZeroChanged: a whole number's DruckNull changed and its value
      did not (DruckNull on a number other than 0, which prints the same);
    - \c EntryAdded: an entry of a list that only \c after has;
    - \c EntryRemoved: an entry of a list that only \c before has;
    - \c EntryMoved: with EntryMatching::BusinessesByNumber, a business
      whose order among the businesses of both returns changed.
*/

/*!
    \enum Formkern::EXML::E34A::V2021::EntryMatching
    How differences() pairs the entries of a list:

    - \c ByPosition: the first entry with the first, and so on; entries
      beyond the shorter list are added or removed;
    - \c BusinessesByNumber: the businesses of an annex (\c Betr) by their
      business number (\c Betrieb), the first not yet taken of that number;
      the other lists by position. Deleting business 2 of 5 is then one
      entry removed, not three changed and one removed.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Difference::kind
    What changed (Kind).
*/

/*!
    \var Formkern::EXML::E34A::V2021::Difference::path
    Where: the steps from the root, as a Finding's; of a list entry, its
    index in \c after, of a removed one its index in \c before.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Difference::before
    The side of \c before, typed by the kind; invalid where it has none.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Difference::after
    The side of \c after, typed by the kind; invalid where it has none.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Difference::beforeText
    The side of \c before as text; empty where it has none.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Difference::afterText
    The side of \c after as text; empty where it has none.
*/

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

/*!
    Returns the path as e34a prints it, its indices from 1, as
    Finding::pathText() does: \c E34a/Anl_34a[1]/Betr[2]/Beg_Betr/E2910061.
*/
QString Difference::pathText() const { return Formkern::Detail::pathText(path); }

/*!
    Returns the difference as a JSON object, every key always present:

    - \c "kind": the name of kind (\c "Changed");
    - \c "path": the steps, each \c {"element": ..., "index": ...}, and
      \c "pathText": pathText();
    - \c "before", \c "after": for a value or an alias its text (as
      beforeText and afterText), \c null where there is none; for
      \c PrintZeroChanged a boolean; for an entry added or removed the
      entry's object as saved, \c null on the other side; for
      \c EntryMoved the indices, from 0.
*/
QJsonObject Difference::toJson() const
{
    const auto side = [&](const QVariant &value, const QString &text) -> QJsonValue {
        switch (kind) {
        case Kind::Set:
        case Kind::Cleared:
        case Kind::Changed:
        case Kind::AliasChanged:
            return value.isValid() ? QJsonValue(text) : QJsonValue();
        case Kind::PrintZeroChanged:
            return value.toBool();
        case Kind::EntryAdded:
        case Kind::EntryRemoved:
            return value.isValid() ? QJsonValue(value.toJsonObject()) : QJsonValue();
        case Kind::EntryMoved:
            return value.toInt();
        }
        return QJsonValue();
    };
    return QJsonObject{
        {QStringLiteral("kind"), QString::fromLatin1(QMetaEnum::fromType<Kind>().valueToKey(int(kind)))},
        {QStringLiteral("path"), Formkern::Detail::pathJson(path)},
        {QStringLiteral("pathText"), pathText()},
        {QStringLiteral("before"), side(before, beforeText)},
        {QStringLiteral("after"), side(after, afterText)},
    };
}

/*!
    Returns Difference::toJson() of each of \a differences, in their order.
*/
QJsonArray differencesToJson(const QVector<Difference> &differences)
{
    return Formkern::Detail::jsonOfEach(differences);
}

/*!
    Returns every change from \a before to \a after, in tree order, the
    paths from \c "E34a": for each leaf its value set, cleared or changed,
    its DruckNull where only that changed, and its alias, as the leaves'
    operator==() compares them; for each list the entries \a matching pairs
    compared field by field, and those it leaves added or removed (whole,
    as one difference each). The list is empty exactly when
    \c {before == after}; with EntryMatching::BusinessesByNumber also when
    the businesses are the same but for their order, which is told as
    \c EntryMoved.
*/
QVector<Difference> differences(const E34a_CType &before, const E34a_CType &after, EntryMatching matching)
{
    return Detail::groupDifferences(before, after, {{Format::rootElement(), -1}}, matching);
}

// One overload per group: its paths start with `at`.
#define FORMKERN_DIFFERENCES(Type)                                                                  \
    QVector<Difference> differences(                                                                \
        const Type &before, const Type &after, const QVector<PathStep> &at, EntryMatching matching) \
    {                                                                                               \
        return Detail::groupDifferences(before, after, at, matching);                               \
    }

FORMKERN_DIFFERENCES(Vorsatz_2106330_CType)
FORMKERN_DIFFERENCES(Anl_34a_2106330_CType)
FORMKERN_DIFFERENCES(Betr_m656925732_CType)
FORMKERN_DIFFERENCES(Beg_Betr_1329467995_CType)
FORMKERN_DIFFERENCES(Nachverst_1329467995_CType)
FORMKERN_DIFFERENCES(Entn_BW_1341750065_CType)
FORMKERN_DIFFERENCES(Anl_34a_StB_2106330_CType)
FORMKERN_DIFFERENCES(Betriebsbez_1329467995_CType)
FORMKERN_DIFFERENCES(Ek_Art_1329467995_CType)
FORMKERN_DIFFERENCES(Festgest_Nachverst_1329467995_CType)
FORMKERN_DIFFERENCES(Uebernahme_1329467995_CType)
FORMKERN_DIFFERENCES(Art_m792047270_CType)
FORMKERN_DIFFERENCES(Uebern_Pers_m792047270_CType)
FORMKERN_DIFFERENCES(Uebertragung_1341750065_CType)
FORMKERN_DIFFERENCES(Rueckuebermittlung_m1633432689_CType)
FORMKERN_DIFFERENCES(Weit_Ang_1341750065_CType)

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
