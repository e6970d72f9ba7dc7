// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// QDebug output of the form's leaves and groups.
#include <e34a/v2021/debug.h>

#include <core/private/debug_p.h>
#include <e34a/v2021/tables_p.h>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

FORMKERN_DEBUG_LEAF(GanzzahlPos_MaxW999_Muster1432007987_CType)
FORMKERN_DEBUG_LEAF(Enum_Vorsatz_Vorgang_CType)

FORMKERN_DEBUG_GROUP(Entn_BW_1341750065_CType)
FORMKERN_DEBUG_GROUP(Nachverst_1329467995_CType)
FORMKERN_DEBUG_GROUP(Beg_Betr_1329467995_CType)
FORMKERN_DEBUG_GROUP(Betr_m656925732_CType)
FORMKERN_DEBUG_GROUP(Anl_34a_2106330_CType)
FORMKERN_DEBUG_GROUP(Vorsatz_2106330_CType)
FORMKERN_DEBUG_GROUP(E34a_CType)

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
