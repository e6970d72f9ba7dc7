// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What changed between two returns, field by field: for an adviser who amends a filed return.
#pragma once

#include <e34a/v2021/finding.h>
#include <e34a/v2021/groups.h>
#include <formkern_34a_export.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

// One change between two returns, at one place of the tree: a leaf's value,
// alias or print-zero flag, or an entry of a list.
class FORMKERN_34A_EXPORT Difference
{
    Q_GADGET

public:
    enum class Kind {
        Set, // a field without a value has one
        Cleared, // a field with a value has none
        Changed, // a field's value is another
        AliasChanged, // a field's alias is another
        PrintZeroChanged, // a whole number's DruckNull, its value the same
        EntryAdded, // an entry of a list that only `after` has
        EntryRemoved, // an entry of a list that only `before` has
        EntryMoved, // matched by business number: an entry out of its order among the others
    };
    Q_ENUM(Kind)

    // The path as findings print it, "E34a/Anl_34a[1]/Betr[2]/Beg_Betr/E2910061".
    QString pathText() const;

    // For programs: the kind's name, the path as steps and as text, and both
    // sides in the JSON type of their kind (null where there is none).
    QJsonObject toJson() const;

    Kind kind = Kind::Changed;
    QVector<PathStep> path;
    QVariant before; // the typed value (invalid: none); see the kinds
    QVariant after;
    QString beforeText; // as the saved return spells it (empty: none)
    QString afterText;
};

// How the entries of two lists are paired: by their place, or (for the
// businesses of an annex) by the business number, so that a deleted
// business is one entry removed rather than each later one changed.
enum class EntryMatching { ByPosition, BusinessesByNumber };

// Every change from `before` to `after`, in tree order; empty exactly when
// before == after (by position; by number, also when no entry moved). The
// form's paths start at "E34a", a group's after `at`.
FORMKERN_34A_EXPORT QVector<Difference> differences(
    const E34a_CType &before, const E34a_CType &after, EntryMatching matching = EntryMatching::ByPosition);
FORMKERN_34A_EXPORT QVector<Difference> differences(const Vorsatz_2106330_CType &before,
    const Vorsatz_2106330_CType &after, const QVector<PathStep> &at = {},
    EntryMatching matching = EntryMatching::ByPosition);
FORMKERN_34A_EXPORT QVector<Difference> differences(const Anl_34a_2106330_CType &before,
    const Anl_34a_2106330_CType &after, const QVector<PathStep> &at = {},
    EntryMatching matching = EntryMatching::ByPosition);
FORMKERN_34A_EXPORT QVector<Difference> differences(const Betr_m656925732_CType &before,
    const Betr_m656925732_CType &after, const QVector<PathStep> &at = {},
    EntryMatching matching = EntryMatching::ByPosition);
FORMKERN_34A_EXPORT QVector<Difference> differences(const Beg_Betr_1329467995_CType &before,
    const Beg_Betr_1329467995_CType &after, const QVector<PathStep> &at = {},
    EntryMatching matching = EntryMatching::ByPosition);
FORMKERN_34A_EXPORT QVector<Difference> differences(const Nachverst_1329467995_CType &before,
    const Nachverst_1329467995_CType &after, const QVector<PathStep> &at = {},
    EntryMatching matching = EntryMatching::ByPosition);
FORMKERN_34A_EXPORT QVector<Difference> differences(const Entn_BW_1341750065_CType &before,
    const Entn_BW_1341750065_CType &after, const QVector<PathStep> &at = {},
    EntryMatching matching = EntryMatching::ByPosition);
FORMKERN_34A_EXPORT QVector<Difference> differences(const Anl_34a_StB_2106330_CType &before,
    const Anl_34a_StB_2106330_CType &after, const QVector<PathStep> &at = {},
    EntryMatching matching = EntryMatching::ByPosition);
FORMKERN_34A_EXPORT QVector<Difference> differences(const Betriebsbez_1329467995_CType &before,
    const Betriebsbez_1329467995_CType &after, const QVector<PathStep> &at = {},
    EntryMatching matching = EntryMatching::ByPosition);
FORMKERN_34A_EXPORT QVector<Difference> differences(const Ek_Art_1329467995_CType &before,
    const Ek_Art_1329467995_CType &after, const QVector<PathStep> &at = {},
    EntryMatching matching = EntryMatching::ByPosition);
FORMKERN_34A_EXPORT QVector<Difference> differences(const Festgest_Nachverst_1329467995_CType &before,
    const Festgest_Nachverst_1329467995_CType &after, const QVector<PathStep> &at = {},
    EntryMatching matching = EntryMatching::ByPosition);
FORMKERN_34A_EXPORT QVector<Difference> differences(const Uebernahme_1329467995_CType &before,
    const Uebernahme_1329467995_CType &after, const QVector<PathStep> &at = {},
    EntryMatching matching = EntryMatching::ByPosition);
FORMKERN_34A_EXPORT QVector<Difference> differences(const Art_m792047270_CType &before,
    const Art_m792047270_CType &after, const QVector<PathStep> &at = {},
    EntryMatching matching = EntryMatching::ByPosition);
FORMKERN_34A_EXPORT QVector<Difference> differences(const Uebern_Pers_m792047270_CType &before,
    const Uebern_Pers_m792047270_CType &after, const QVector<PathStep> &at = {},
    EntryMatching matching = EntryMatching::ByPosition);
FORMKERN_34A_EXPORT QVector<Difference> differences(const Uebertragung_1341750065_CType &before,
    const Uebertragung_1341750065_CType &after, const QVector<PathStep> &at = {},
    EntryMatching matching = EntryMatching::ByPosition);
FORMKERN_34A_EXPORT QVector<Difference> differences(const Rueckuebermittlung_m1633432689_CType &before,
    const Rueckuebermittlung_m1633432689_CType &after, const QVector<PathStep> &at = {},
    EntryMatching matching = EntryMatching::ByPosition);
FORMKERN_34A_EXPORT QVector<Difference> differences(const Weit_Ang_1341750065_CType &before,
    const Weit_Ang_1341750065_CType &after, const QVector<PathStep> &at = {},
    EntryMatching matching = EntryMatching::ByPosition);

// Difference::toJson() of each, in their order.
FORMKERN_34A_EXPORT QJsonArray differencesToJson(const QVector<Difference> &differences);

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
