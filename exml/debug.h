// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// QDebug output of the shared schema types.
#pragma once

#include <exml/group_types.h>
#include <formkern_common_export.h>

#include <QDebug>

namespace Formkern {
namespace EXML {

// Debug output of the shared types in one line, for logging: the type, then
// the leaves that are not at their default, with their paths below it, their
// values (names for enumerations; a zero to be printed is marked) and their
// aliases: Uebern_Pers_m792047270_CType(Name="Max Mustermann", IdNr=57549285017).
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const String_MinL1_MaxL10_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const String_MinL1_MaxL29_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const String_MinL1_MaxL30_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const String_MinL1_MaxL33_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const String_MinL1_MaxL45_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const String_MinL1_MaxL50_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const String_MinL1_MaxL999_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const String_MinL1_MaxL2997_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const String_MinL13_MaxL13_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const String_MinL1_MaxL1_Muster83686_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const String_MinL3_MaxL3_Muster1991846654_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const EMail_MinL1_MaxL290_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const SteuernummerBaseCType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const String_MinL2_MaxL2_Muster1570_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const String_MinL4_MaxL4_Musterm1643987249_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const String_MinL5_MaxL5_Muster676297287_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const GanzzahlPosOhneFuehrNull_MaxVK12_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const GanzzahlOhneFuehrNull_MaxVK12_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const Enum_INDEXFELD_PERSON_AB_1_BaseCType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const Enum_Anl_34a_Betr_Ek_Art_E2910041_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(
    QDebug debug, const Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const Ja1BaseCType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const JaNein12BaseCType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const DatumTTpMMpJJJJBekanntBaseCType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const IDNrBaseCType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const Anl_34a_StB_2106330_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const Betriebsbez_1329467995_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const Ek_Art_1329467995_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const Festgest_Nachverst_1329467995_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const Uebernahme_1329467995_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const Art_m792047270_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const Uebern_Pers_m792047270_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const Uebertragung_1341750065_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const Rueckuebermittlung_m1633432689_CType &value);
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug, const Weit_Ang_1341750065_CType &value);
// The list of transferees, with its size and the filled leaves of each
// entry: SafeArray<Uebern_Pers_m792047270_CType,20>(size=1, [1]/Name="Max Mustermann").
FORMKERN_COMMON_EXPORT QDebug operator<<(QDebug debug,
    const Formkern::SafeArray<Uebern_Pers_m792047270_CType, Uebertragung_1341750065_CType::Uebern_Pers_maxIndex>
        &value);

} // namespace EXML
} // namespace Formkern
