// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// QDebug output of the form's leaves, groups and lists, and of a finding.
#pragma once

#include <e34a/v2021/finding.h>
#include <e34a/v2021/groups.h>
#include <exml/debug.h>
#include <formkern_34a_export.h>

#include <QDebug>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

// Debug output of the form's types in one line (see exml/debug.h): a whole
// business, an annex or the return with the paths of its filled leaves,
// Betr_m656925732_CType(Betrieb=1, E2910001="Obstbau", Beg_Betr/E2910061=148500 alias="row-7").
FORMKERN_34A_EXPORT QDebug operator<<(QDebug debug, const GanzzahlPos_MaxW999_Muster1432007987_CType &value);
FORMKERN_34A_EXPORT QDebug operator<<(QDebug debug, const Enum_Vorsatz_Vorgang_CType &value);
FORMKERN_34A_EXPORT QDebug operator<<(QDebug debug, const Entn_BW_1341750065_CType &value);
FORMKERN_34A_EXPORT QDebug operator<<(QDebug debug, const Nachverst_1329467995_CType &value);
FORMKERN_34A_EXPORT QDebug operator<<(QDebug debug, const Beg_Betr_1329467995_CType &value);
FORMKERN_34A_EXPORT QDebug operator<<(QDebug debug, const Betr_m656925732_CType &value);
FORMKERN_34A_EXPORT QDebug operator<<(QDebug debug, const Anl_34a_2106330_CType &value);
FORMKERN_34A_EXPORT QDebug operator<<(QDebug debug, const Vorsatz_2106330_CType &value);
FORMKERN_34A_EXPORT QDebug operator<<(QDebug debug, const E34a_CType &value);

// The form's lists, with their size and the paths of the filled leaves from
// each entry: SafeArray<Betr_m656925732_CType,999>(size=2, [1]/Betrieb=1, [2]/Betrieb=2).
FORMKERN_34A_EXPORT QDebug operator<<(
    QDebug debug, const Formkern::SafeArray<Anl_34a_2106330_CType, E34a_CType::Anl_34a_maxIndex> &value);
FORMKERN_34A_EXPORT QDebug operator<<(
    QDebug debug, const Formkern::SafeArray<Betr_m656925732_CType, Anl_34a_2106330_CType::Betr_maxIndex> &value);

// A finding in one line: its code, then every member that is set,
// Finding(code=TooLong, path=E34a/Vorsatz/AbsOrt, text="...", limit=29, count=31).
FORMKERN_34A_EXPORT QDebug operator<<(QDebug debug, const Finding &value);

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
