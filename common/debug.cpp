// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// QDebug output of the shared schema types.
#include <exml/debug.h>

#include <common/tables_p.h>
#include <core/private/debug_p.h>

namespace Formkern {
namespace EXML {

FORMKERN_DEBUG_LEAF(String_MinL1_MaxL10_CType)
FORMKERN_DEBUG_LEAF(String_MinL1_MaxL29_CType)
FORMKERN_DEBUG_LEAF(String_MinL1_MaxL30_CType)
FORMKERN_DEBUG_LEAF(String_MinL1_MaxL33_CType)
FORMKERN_DEBUG_LEAF(String_MinL1_MaxL45_CType)
FORMKERN_DEBUG_LEAF(String_MinL1_MaxL50_CType)
FORMKERN_DEBUG_LEAF(String_MinL1_MaxL999_CType)
FORMKERN_DEBUG_LEAF(String_MinL1_MaxL2997_CType)
FORMKERN_DEBUG_LEAF(String_MinL13_MaxL13_CType)
FORMKERN_DEBUG_LEAF(String_MinL1_MaxL1_Muster83686_CType)
FORMKERN_DEBUG_LEAF(String_MinL3_MaxL3_Muster1991846654_CType)
FORMKERN_DEBUG_LEAF(EMail_MinL1_MaxL290_CType)
FORMKERN_DEBUG_LEAF(SteuernummerBaseCType)
FORMKERN_DEBUG_LEAF(String_MinL2_MaxL2_Muster1570_CType)
FORMKERN_DEBUG_LEAF(String_MinL4_MaxL4_Musterm1643987249_CType)
FORMKERN_DEBUG_LEAF(String_MinL5_MaxL5_Muster676297287_CType)
FORMKERN_DEBUG_LEAF(GanzzahlPosOhneFuehrNull_MaxVK12_CType)
FORMKERN_DEBUG_LEAF(GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType)
FORMKERN_DEBUG_LEAF(GanzzahlOhneFuehrNull_MaxVK12_CType)
FORMKERN_DEBUG_LEAF(Enum_INDEXFELD_PERSON_AB_1_BaseCType)
FORMKERN_DEBUG_LEAF(Enum_Anl_34a_Betr_Ek_Art_E2910041_CType)
FORMKERN_DEBUG_LEAF(Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType)
FORMKERN_DEBUG_LEAF(Ja1BaseCType)
FORMKERN_DEBUG_LEAF(JaNein12BaseCType)
FORMKERN_DEBUG_LEAF(DatumTTpMMpJJJJBekanntBaseCType)
FORMKERN_DEBUG_LEAF(IDNrBaseCType)

FORMKERN_DEBUG_GROUP(Anl_34a_StB_2106330_CType)
FORMKERN_DEBUG_GROUP(Betriebsbez_1329467995_CType)
FORMKERN_DEBUG_GROUP(Ek_Art_1329467995_CType)
FORMKERN_DEBUG_GROUP(Festgest_Nachverst_1329467995_CType)
FORMKERN_DEBUG_GROUP(Uebernahme_1329467995_CType)
FORMKERN_DEBUG_GROUP(Art_m792047270_CType)
FORMKERN_DEBUG_GROUP(Uebern_Pers_m792047270_CType)
FORMKERN_DEBUG_GROUP(Uebertragung_1341750065_CType)
FORMKERN_DEBUG_GROUP(Rueckuebermittlung_m1633432689_CType)
FORMKERN_DEBUG_GROUP(Weit_Ang_1341750065_CType)

/*!
    \fn QDebug Formkern::EXML::operator<<(QDebug debug, const Formkern::SafeArray<Uebern_Pers_m792047270_CType, Uebertragung_1341750065_CType::Uebern_Pers_maxIndex> &value)
    Writes the list of transferees \a value to \a debug in one line: its
    type and size, then the filled leaves of its entries with their paths
    from the entry, counted from 1 (<tt>[1]/Name="Max Mustermann"</tt>).
    \sa \ref operations
*/
FORMKERN_DEBUG_LIST(Uebern_Pers_m792047270_CType, Uebertragung_1341750065_CType::Uebern_Pers_maxIndex)

} // namespace EXML
} // namespace Formkern
