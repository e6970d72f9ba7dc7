// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The public walk of a return, field by field, with the limits of each.
#pragma once

#include <exml/group_types.h>
#include <formkern_common_export.h>

#include <QDate>
#include <QMetaEnum>
#include <QString>
#include <QVariant>

namespace Formkern {
namespace EXML {

// Walks a group in schema order, down to its leaves: for a host that checks,
// displays or maps every field. Each leaf is handed to the function of its
// layout, with the limits its type publishes; all six are pure, so a visitor
// that forgets one does not compile. Each call names the field's XML element.
class FORMKERN_COMMON_EXPORT FieldVisitor
{
public:
    virtual ~FieldVisitor();

    // A group field, or one entry of a list (index from 0; -1 for a field
    // that is not repeated). Its fields follow, then leaveGroup(). The
    // defaults do nothing.
    virtual void enterGroup(const QString &element, int index);
    virtual void leaveGroup();
    // A list, before its entries (also when it has none): its element, the
    // key of its array in a saved return, and the most entries it takes.
    // leaveList() follows its last entry. The defaults do nothing.
    virtual void enterList(const QString &element, const QString &key, int limit);
    virtual void leaveList();

    // Free text of minLength to maxLength characters (minLength 0: no minimum).
    virtual void visitText(
        const QString &element, const QString &value, const QVariant &alias, int minLength, int maxLength)
        = 0;
    // A whole number that the schema allows from `minimum` to `maximum`;
    // a zero counts as content only with DruckNull.
    virtual void visitWholeNumber(
        const QString &element, int value, bool druckNull, const QVariant &alias, qint64 minimum, qint64 maximum)
        = 0;
    // Digits of a fixed count (a postal code, a year), held as a number and
    // written zero-padded to `digits`.
    virtual void visitFixedDigits(const QString &element, int value, bool druckNull, const QVariant &alias, int digits)
        = 0;
    // One value of the meta enum `values`; 0 (None) is no value.
    virtual void visitEnumeration(const QString &element, const QMetaEnum &values, int value, const QVariant &alias)
        = 0;
    // A calendar date; the null date is no value.
    virtual void visitDate(const QString &element, const QDate &value, const QVariant &alias) = 0;
    // A tax identification number of SteuerIdNr::Length digits; 0 is no value.
    virtual void visitIdNumber(const QString &element, quint64 value, const QVariant &alias) = 0;
};

// The saved form of a leaf: an object with its value's text under
// jsonValueKey() ("value") and its alias's under jsonAliasKey() ("alias"),
// both JSON strings. A list is saved under the key enterList() names.
FORMKERN_COMMON_EXPORT QString jsonValueKey();
FORMKERN_COMMON_EXPORT QString jsonAliasKey();

FORMKERN_COMMON_EXPORT void visitFields(const Anl_34a_StB_2106330_CType &group, FieldVisitor &visitor);
FORMKERN_COMMON_EXPORT void visitFields(const Betriebsbez_1329467995_CType &group, FieldVisitor &visitor);
FORMKERN_COMMON_EXPORT void visitFields(const Ek_Art_1329467995_CType &group, FieldVisitor &visitor);
FORMKERN_COMMON_EXPORT void visitFields(const Festgest_Nachverst_1329467995_CType &group, FieldVisitor &visitor);
FORMKERN_COMMON_EXPORT void visitFields(const Uebernahme_1329467995_CType &group, FieldVisitor &visitor);
FORMKERN_COMMON_EXPORT void visitFields(const Art_m792047270_CType &group, FieldVisitor &visitor);
FORMKERN_COMMON_EXPORT void visitFields(const Uebern_Pers_m792047270_CType &group, FieldVisitor &visitor);
FORMKERN_COMMON_EXPORT void visitFields(const Uebertragung_1341750065_CType &group, FieldVisitor &visitor);
FORMKERN_COMMON_EXPORT void visitFields(const Rueckuebermittlung_m1633432689_CType &group, FieldVisitor &visitor);
FORMKERN_COMMON_EXPORT void visitFields(const Weit_Ang_1341750065_CType &group, FieldVisitor &visitor);

} // namespace EXML
} // namespace Formkern
