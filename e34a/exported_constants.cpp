// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What formkern_34a defines of the shared types: the limit constants of the
// schema types of Formkern::EXML and SteuerIdNr::Length. The types are
// formkern_common's, but their limits are exported from formkern_34a, as
// hosts expect them beside the form; their headers say so with
// FORMKERN_34A_EXPORT.

#include <core/steueridnr.h>
#include <exml/group_types.h>
#include <exml/integer_types.h>
#include <exml/text_types.h>

namespace Formkern {

const unsigned int SteuerIdNr::Length;

} // namespace Formkern

namespace Formkern {
namespace EXML {

const unsigned int String_MinL1_MaxL10_CType::m_minLength;
const unsigned int String_MinL1_MaxL10_CType::m_maxLength;
const unsigned int String_MinL1_MaxL29_CType::m_minLength;
const unsigned int String_MinL1_MaxL29_CType::m_maxLength;
const unsigned int String_MinL1_MaxL30_CType::m_minLength;
const unsigned int String_MinL1_MaxL30_CType::m_maxLength;
const unsigned int String_MinL1_MaxL33_CType::m_minLength;
const unsigned int String_MinL1_MaxL33_CType::m_maxLength;
const unsigned int String_MinL1_MaxL45_CType::m_minLength;
const unsigned int String_MinL1_MaxL45_CType::m_maxLength;
const unsigned int String_MinL1_MaxL50_CType::m_minLength;
const unsigned int String_MinL1_MaxL50_CType::m_maxLength;
const unsigned int String_MinL1_MaxL999_CType::m_minLength;
const unsigned int String_MinL1_MaxL999_CType::m_maxLength;
const unsigned int String_MinL1_MaxL2997_CType::m_minLength;
const unsigned int String_MinL1_MaxL2997_CType::m_maxLength;
const unsigned int String_MinL13_MaxL13_CType::m_minLength;
const unsigned int String_MinL13_MaxL13_CType::m_maxLength;
const unsigned int String_MinL1_MaxL1_Muster83686_CType::m_minLength;
const unsigned int String_MinL1_MaxL1_Muster83686_CType::m_maxLength;
const unsigned int String_MinL3_MaxL3_Muster1991846654_CType::m_minLength;
const unsigned int String_MinL3_MaxL3_Muster1991846654_CType::m_maxLength;
const unsigned int EMail_MinL1_MaxL290_CType::m_minLength;
const unsigned int EMail_MinL1_MaxL290_CType::m_maxLength;
const unsigned int SteuernummerBaseCType::m_maxLength;
const unsigned int String_MinL2_MaxL2_Muster1570_CType::m_minLength;
const unsigned int String_MinL2_MaxL2_Muster1570_CType::m_maxLength;
const unsigned int String_MinL4_MaxL4_Musterm1643987249_CType::m_minLength;
const unsigned int String_MinL4_MaxL4_Musterm1643987249_CType::m_maxLength;
const unsigned int String_MinL5_MaxL5_Muster676297287_CType::m_minLength;
const unsigned int String_MinL5_MaxL5_Muster676297287_CType::m_maxLength;
const unsigned int GanzzahlPosOhneFuehrNull_MaxVK12_CType::m_maxDigits;
const unsigned int GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType::m_maxDigits;
const unsigned int GanzzahlOhneFuehrNull_MaxVK12_CType::m_maxDigits;
const unsigned int Uebertragung_1341750065_CType::Uebern_Pers_maxIndex;

} // namespace EXML
} // namespace Formkern
