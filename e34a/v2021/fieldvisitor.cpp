// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The public walk of the form's groups, field by field.
#include <e34a/v2021/fieldvisitor.h>

#include <core/private/visit_p.h>
#include <e34a/v2021/format_p.h>
#include <e34a/v2021/tables_p.h>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

/*!
    \typedef Formkern::EXML::E34A::V2021::FormFieldVisitor
    The visitor of the form's groups: Formkern::EXML::FieldVisitor itself,
    which walks the shared groups inside the form too. The form's own leaves
    go to the same functions: the business number to
    FieldVisitor::visitWholeNumber() (1 to 999), the procedure to
    FieldVisitor::visitEnumeration().
*/

/*!
    Returns \c "E34a", the key of the form's object in a saved return, as
    E34a_CType::writeJSON() writes it; also the form's element in XML.
*/
QString jsonFormKey() { return Format::rootElement(); }

/*!
    Returns \c "Version", the key of the schema version in the form's
    object of a saved return: the JSON number E34a_CType::Version (2021),
    without which nothing is read.
*/
QString jsonVersionKey() { return Detail::versionKey(); }

void visitFields(const Entn_BW_1341750065_CType &group, FieldVisitor &visitor) { Detail::visitWith(group, visitor); }
void visitFields(const Nachverst_1329467995_CType &group, FieldVisitor &visitor) { Detail::visitWith(group, visitor); }
void visitFields(const Beg_Betr_1329467995_CType &group, FieldVisitor &visitor) { Detail::visitWith(group, visitor); }
void visitFields(const Betr_m656925732_CType &group, FieldVisitor &visitor) { Detail::visitWith(group, visitor); }
void visitFields(const Anl_34a_2106330_CType &group, FieldVisitor &visitor) { Detail::visitWith(group, visitor); }
void visitFields(const Vorsatz_2106330_CType &group, FieldVisitor &visitor) { Detail::visitWith(group, visitor); }
void visitFields(const E34a_CType &group, FieldVisitor &visitor) { Detail::visitWith(group, visitor); }

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
