// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The public walk of the form's groups, field by field.
#pragma once

#include <e34a/v2021/groups.h>
#include <exml/fieldvisitor.h>
#include <formkern_34a_export.h>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

// The form's groups are walked by the same visitor as the shared ones (see
// Formkern::EXML::FieldVisitor), down to every leaf, the shared groups
// included. Lists are visited entry by entry; the root's own element "E34a"
// is not announced. The business number is a whole number from 1 to 999,
// the procedure an enumeration.
using FormFieldVisitor = Formkern::EXML::FieldVisitor;

// A saved return is an object holding the form's object under jsonFormKey()
// ("E34a"), which holds the schema version under jsonVersionKey()
// ("Version", the number E34a_CType::Version).
FORMKERN_34A_EXPORT QString jsonFormKey();
FORMKERN_34A_EXPORT QString jsonVersionKey();

FORMKERN_34A_EXPORT void visitFields(const Entn_BW_1341750065_CType &group, FieldVisitor &visitor);
FORMKERN_34A_EXPORT void visitFields(const Nachverst_1329467995_CType &group, FieldVisitor &visitor);
FORMKERN_34A_EXPORT void visitFields(const Beg_Betr_1329467995_CType &group, FieldVisitor &visitor);
FORMKERN_34A_EXPORT void visitFields(const Betr_m656925732_CType &group, FieldVisitor &visitor);
FORMKERN_34A_EXPORT void visitFields(const Anl_34a_2106330_CType &group, FieldVisitor &visitor);
FORMKERN_34A_EXPORT void visitFields(const Vorsatz_2106330_CType &group, FieldVisitor &visitor);
FORMKERN_34A_EXPORT void visitFields(const E34a_CType &group, FieldVisitor &visitor);

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
