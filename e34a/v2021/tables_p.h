// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Internal header of formkern_34a, not installed: the field tables of the
// form's groups, in schema order; every operation of a group and every fold
// over the form (checking, reading XML, debug output) is derived from them.
// The element name of each field is the member's name.
#pragma once

#include <common/tables_p.h>
#include <core/private/composite_p.h>
#include <e34a/v2021/groups.h>

// clang-format off
FORMKERN_SCHEMA(Formkern::EXML::E34A::V2021::Entn_BW_1341750065_CType,
                FORMKERN_FIELD(E2910141),
                FORMKERN_FIELD(E2910151),
                FORMKERN_FIELD(E2910161))

FORMKERN_SCHEMA(Formkern::EXML::E34A::V2021::Nachverst_1329467995_CType,
                FORMKERN_FIELD(Entn_BW),
                FORMKERN_FIELD(Uebertragung),
                FORMKERN_FIELD(Weit_Ang))

FORMKERN_SCHEMA(Formkern::EXML::E34A::V2021::Beg_Betr_1329467995_CType,
                FORMKERN_FIELD(E2910061),
                FORMKERN_FIELD(E2910071),
                FORMKERN_FIELD(E2910081),
                FORMKERN_FIELD(E2910091),
                FORMKERN_FIELD(E2910101),
                FORMKERN_FIELD(E2910111),
                FORMKERN_FIELD(E2910121),
                FORMKERN_FIELD(E2910131))

FORMKERN_SCHEMA(Formkern::EXML::E34A::V2021::Betr_m656925732_CType,
                FORMKERN_FIELD(Betrieb),
                FORMKERN_FIELD(E2910001),
                FORMKERN_FIELD(E2910002),
                FORMKERN_FIELD(Ek_Art),
                FORMKERN_FIELD(Betriebsbez),
                FORMKERN_FIELD(Festgest_Nachverst),
                FORMKERN_FIELD(Beg_Betr),
                FORMKERN_FIELD(Nachverst),
                FORMKERN_FIELD(Uebernahme))

FORMKERN_SCHEMA(Formkern::EXML::E34A::V2021::Anl_34a_2106330_CType,
                FORMKERN_FIELD(Person),
                FORMKERN_LIST(Betr, AddDefaultElement))

FORMKERN_SCHEMA(Formkern::EXML::E34A::V2021::Vorsatz_2106330_CType,
                FORMKERN_FIELD(Unterfallart),
                FORMKERN_FIELD(Vorgang),
                FORMKERN_FIELD(StNr),
                FORMKERN_FIELD(Ordnungsbegriff),
                FORMKERN_FIELD(ID),
                FORMKERN_FIELD(IDEhefrau),
                FORMKERN_FIELD(Zeitraum),
                FORMKERN_FIELD(AbsName),
                FORMKERN_FIELD(AbsStr),
                FORMKERN_FIELD(AbsPlz),
                FORMKERN_FIELD(AbsOrt),
                FORMKERN_FIELD(Copyright),
                FORMKERN_FIELD(TeleNummer),
                FORMKERN_FIELD(OrdNrArt),
                FORMKERN_FIELD(Rueckuebermittlung))

FORMKERN_SCHEMA(Formkern::EXML::E34A::V2021::E34a_CType,
                FORMKERN_LIST(Anl_34a, AddDefaultElement),
                FORMKERN_FIELD(Anl_34a_StB),
                FORMKERN_FIELD(Vorsatz))
// clang-format on

// The business number ("Betrieb"): 1 to m_maxValue.
FORMKERN_WHOLE_NUMBER_RANGE(Formkern::EXML::E34A::V2021::GanzzahlPos_MaxW999_Muster1432007987_CType, 1,
    Formkern::EXML::E34A::V2021::GanzzahlPos_MaxW999_Muster1432007987_CType::m_maxValue)
