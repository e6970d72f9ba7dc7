// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The public walk of the shared groups, field by field.
#include <exml/fieldvisitor.h>

#include <common/tables_p.h>
#include <core/private/visit_p.h>

namespace Formkern {
namespace EXML {

/*!
    \class Formkern::EXML::FieldVisitor
    \brief The walk of a return field by field, for a host that checks,
    displays or maps every field.

    Derive from it and pass it to visitFields() of a group, the form's
    E34A::V2021::E34a_CType included: the walk goes through the fields in
    schema order, down to every leaf, filled or not. Each group and list
    entry is announced with enterGroup(), each list with enterList(); each
    leaf goes to the one of the six visit functions that fits its layout,
    with the limits its type publishes. They are pure virtual, so a visitor
    that forgets one does not compile. Each call names the field by its XML
    element, which is also its key in a saved return.

    \code
    class Printer : public Formkern::EXML::FieldVisitor
    {
        void visitText(const QString &element, const QString &value, const QVariant &, int, int) override
        {
            qDebug() << element << value;
        }
        // ... the other five
    };
    Printer printer;
    visitFields(form, printer);
    \endcode
*/

/*!
    Destroys the visitor.
*/
FieldVisitor::~FieldVisitor() = default;

/*!
    Called before the fields of the group \a element: a group field
    (\a index -1) or the entry \a index (from 0) of a list. The group's
    fields follow, then leaveGroup(). Does nothing unless overridden.
*/
void FieldVisitor::enterGroup(const QString &, int) { }

/*!
    Called after the last field of the group that enterGroup() announced.
    Does nothing unless overridden.
*/
void FieldVisitor::leaveGroup() { }

/*!
    Called before the entries of the list \a element, also when it has none:
    \a key is the key of its array in a saved return
    (<tt>\a element + "_Array"</tt>), \a limit the most entries it takes.
    Its entries follow, each between enterGroup() and leaveGroup(), then
    leaveList(). Does nothing unless overridden.
*/
void FieldVisitor::enterList(const QString &, const QString &, int) { }

/*!
    Called after the last entry of the list that enterList() announced.
    Does nothing unless overridden.
*/
void FieldVisitor::leaveList() { }

/*!
    \fn void Formkern::EXML::FieldVisitor::visitText(const QString &element, const QString &value, const QVariant &alias, int minLength, int maxLength)
    Called for a text leaf \a element holding \a value and \a alias (empty
    text: no value). Its type allows \a minLength to \a maxLength
    characters; \a minLength 0 means no least length (the tax number).
*/

/*!
    \fn void Formkern::EXML::FieldVisitor::visitWholeNumber(const QString &element, int value, bool druckNull, const QVariant &alias, qint64 minimum, qint64 maximum)
    Called for a whole-number leaf \a element holding \a value, \a druckNull
    and \a alias; a zero is a value only with \a druckNull. The schema allows
    \a minimum to \a maximum: 1, 0 or -999999999999 to 999999999999 for the
    amounts, 1 to 999 for the business number.
*/

/*!
    \fn void Formkern::EXML::FieldVisitor::visitFixedDigits(const QString &element, int value, bool druckNull, const QVariant &alias, int digits)
    Called for a leaf \a element of digits of a fixed count, held as the
    number \a value and written zero-padded to \a digits: 2 for the sub-case
    kind, 4 for the year, 5 for the postal code. A zero is a value only with
    \a druckNull; \a alias is the leaf's alias.
*/

/*!
    \fn void Formkern::EXML::FieldVisitor::visitEnumeration(const QString &element, const QMetaEnum &values, int value, const QVariant &alias)
    Called for an enumerated leaf \a element holding the number \a value and
    \a alias. \a values is the meta enum of the leaf's \c Type: its
    valueToKey(\a value) is the name that a saved return holds; 0 (\c None)
    is no value, and a number without a name may be held too.
*/

/*!
    \fn void Formkern::EXML::FieldVisitor::visitDate(const QString &element, const QDate &value, const QVariant &alias)
    Called for a date leaf \a element holding \a value and \a alias; the null
    date is no value.
*/

/*!
    \fn void Formkern::EXML::FieldVisitor::visitIdNumber(const QString &element, quint64 value, const QVariant &alias)
    Called for a tax identification number \a element holding \a value and
    \a alias, written with SteuerIdNr::Length digits, zero-padded; 0 is no
    value.
*/

/*!
    Returns \c "value", the key of a leaf's value in its saved object, a
    JSON string.
*/
QString jsonValueKey() { return Detail::valueKey(); }

/*!
    Returns \c "alias", the key of a leaf's alias in its saved object, a
    JSON string; an alias of no text is not saved.
*/
QString jsonAliasKey() { return Detail::aliasKey(); }

// One line each: the documentation filter reads them as forwarders.
// clang-format off
void visitFields(const Anl_34a_StB_2106330_CType &group, FieldVisitor &visitor) { Detail::visitWith(group, visitor); }
void visitFields(const Betriebsbez_1329467995_CType &group, FieldVisitor &visitor) { Detail::visitWith(group, visitor); }
void visitFields(const Ek_Art_1329467995_CType &group, FieldVisitor &visitor) { Detail::visitWith(group, visitor); }
void visitFields(const Festgest_Nachverst_1329467995_CType &group, FieldVisitor &visitor) { Detail::visitWith(group, visitor); }
void visitFields(const Uebernahme_1329467995_CType &group, FieldVisitor &visitor) { Detail::visitWith(group, visitor); }
void visitFields(const Art_m792047270_CType &group, FieldVisitor &visitor) { Detail::visitWith(group, visitor); }
void visitFields(const Uebern_Pers_m792047270_CType &group, FieldVisitor &visitor) { Detail::visitWith(group, visitor); }
void visitFields(const Uebertragung_1341750065_CType &group, FieldVisitor &visitor) { Detail::visitWith(group, visitor); }
void visitFields(const Rueckuebermittlung_m1633432689_CType &group, FieldVisitor &visitor) { Detail::visitWith(group, visitor); }
void visitFields(const Weit_Ang_1341750065_CType &group, FieldVisitor &visitor) { Detail::visitWith(group, visitor); }
// clang-format on

} // namespace EXML
} // namespace Formkern
