// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The shared text leaves of Formkern::EXML.
#include <exml/text_types.h>

#include <core/private/leaf_p.h>

using namespace Formkern::EXML;

/*!
    \class Formkern::EXML::String_MinL1_MaxL10_CType
    \brief Text of 1 to 10 characters: the kind of the electronic return of
    the assessment (Rueckuebermittlung_m1633432689_CType::ArtRueckuebermittlung).

    Like every text leaf it holds its text as it is, unchecked: the lengths
    are published as m_minLength and m_maxLength, and
    E34A::V2021::checkFields() tests them and ELSTER's character set
    (E34A::V2021::elsterAllows()). Empty text has no content.
*/
FORMKERN_TEXT_LEAF(String_MinL1_MaxL10_CType)

/*!
    \class Formkern::EXML::String_MinL1_MaxL29_CType
    \brief Text of 1 to 29 characters: the sender's town
    (E34A::V2021::Vorsatz_2106330_CType::AbsOrt).

    Held unchecked, as every text leaf (see String_MinL1_MaxL10_CType).
*/
FORMKERN_TEXT_LEAF(String_MinL1_MaxL29_CType)

/*!
    \class Formkern::EXML::String_MinL1_MaxL30_CType
    \brief Text of 1 to 30 characters: the sender's street
    (E34A::V2021::Vorsatz_2106330_CType::AbsStr).

    Held unchecked, as every text leaf (see String_MinL1_MaxL10_CType).
*/
FORMKERN_TEXT_LEAF(String_MinL1_MaxL30_CType)

/*!
    \class Formkern::EXML::String_MinL1_MaxL33_CType
    \brief Text of 1 to 33 characters: the designation of a business
    (Betriebsbez_1329467995_CType::Bezeichnung) and the name of a person who
    takes it over (Uebern_Pers_m792047270_CType::Name).

    Held unchecked, as every text leaf (see String_MinL1_MaxL10_CType).
*/
FORMKERN_TEXT_LEAF(String_MinL1_MaxL33_CType)

/*!
    \class Formkern::EXML::String_MinL1_MaxL45_CType
    \brief Text of 1 to 45 characters: the sender's name
    (E34A::V2021::Vorsatz_2106330_CType::AbsName).

    Held unchecked, as every text leaf (see String_MinL1_MaxL10_CType).
*/
FORMKERN_TEXT_LEAF(String_MinL1_MaxL45_CType)

/*!
    \class Formkern::EXML::String_MinL1_MaxL50_CType
    \brief Text of 1 to 50 characters: the element \c Copyright of the
    header (E34A::V2021::Vorsatz_2106330_CType::Copyright).

    Held unchecked, as every text leaf (see String_MinL1_MaxL10_CType).
*/
FORMKERN_TEXT_LEAF(String_MinL1_MaxL50_CType)

/*!
    \class Formkern::EXML::String_MinL1_MaxL999_CType
    \brief Text of 1 to 999 characters: the lines E2910001, E2910002 and
    E2910161 of Anlage 34a, and the tax adviser's remarks
    (Anl_34a_StB_2106330_CType::Erlaeuterungen).

    Held unchecked, as every text leaf (see String_MinL1_MaxL10_CType).
    E34A::V2021::elsterAllows() admits no control character, so the check
    reports a line break too.
*/
FORMKERN_TEXT_LEAF(String_MinL1_MaxL999_CType)

/*!
    \class Formkern::EXML::String_MinL1_MaxL2997_CType
    \brief Text of 1 to 2997 characters: the key of the electronic return of
    the assessment (Rueckuebermittlung_m1633432689_CType::SchluesselRueckuebermittlung).

    Held unchecked, as every text leaf (see String_MinL1_MaxL10_CType).
*/
FORMKERN_TEXT_LEAF(String_MinL1_MaxL2997_CType)

/*!
    \class Formkern::EXML::String_MinL13_MaxL13_CType
    \brief Text of exactly 13 characters: the Ordnungsbegriff of the header
    (E34A::V2021::Vorsatz_2106330_CType::Ordnungsbegriff).

    Held unchecked, as every text leaf (see String_MinL1_MaxL10_CType):
    checkFields() reports a text of another length.
*/
FORMKERN_TEXT_LEAF(String_MinL13_MaxL13_CType)

/*!
    \class Formkern::EXML::String_MinL1_MaxL1_Muster83686_CType
    \brief One character, bound to a pattern of the schema: the element
    \c OrdNrArt of the header (E34A::V2021::Vorsatz_2106330_CType::OrdNrArt).

    Held unchecked, as every text leaf (see String_MinL1_MaxL10_CType); the
    pattern is tested neither by the library nor by checkFields(), only the
    length and the character set.
*/
FORMKERN_TEXT_LEAF(String_MinL1_MaxL1_Muster83686_CType)

/*!
    \class Formkern::EXML::String_MinL3_MaxL3_Muster1991846654_CType
    \brief Three characters, bound to a pattern of the schema: the element
    \c TeleNummer of the header (E34A::V2021::Vorsatz_2106330_CType::TeleNummer).

    Held unchecked, as every text leaf (see String_MinL1_MaxL10_CType); the
    pattern is tested neither by the library nor by checkFields(), only the
    length and the character set.
*/
FORMKERN_TEXT_LEAF(String_MinL3_MaxL3_Muster1991846654_CType)

/*!
    \class Formkern::EXML::EMail_MinL1_MaxL290_CType
    \brief An e-mail address of 1 to 290 characters: the address of the
    electronic return of the assessment
    (Rueckuebermittlung_m1633432689_CType::AdresseRueckuebermittlung).

    Held unchecked, as every text leaf (see String_MinL1_MaxL10_CType): the
    form of the address is not tested, only its length and character set.
*/
FORMKERN_TEXT_LEAF(EMail_MinL1_MaxL290_CType)

/*!
    \class Formkern::EXML::SteuernummerBaseCType
    \brief The tax number (Steuernummer) of the return
    (E34A::V2021::Vorsatz_2106330_CType::StNr), as text.

    Only an upper limit, m_maxLength; the type has no m_minLength, and the
    digits of the number are not tested. Held unchecked, as every text leaf
    (see String_MinL1_MaxL10_CType).
*/
FORMKERN_TEXT_LEAF(SteuernummerBaseCType)
