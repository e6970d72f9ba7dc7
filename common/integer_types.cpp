// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The shared whole-number leaves of Formkern::EXML.
#include <exml/integer_types.h>

#include <core/private/leaf_p.h>

using namespace Formkern::EXML;

// The fixed-length String_ types of this layout write their number
// zero-padded to their m_maxLength; the Ganzzahl types without padding. A
// saved number sets DruckNull only when its text reads as 0: one that cannot
// be read or stored is not filed as 0.

/*!
    \class Formkern::EXML::String_MinL2_MaxL2_Muster1570_CType
    \brief Two digits held as a number and written zero-padded: the sub-case
    kind of the return (E34A::V2021::Vorsatz_2106330_CType::Unterfallart),
    5 is "05".

    Like the other fixed-digit types, it reads padded text and holds any
    \c int unchecked; E34A::V2021::checkFields() reports a negative number or
    one of more digits (\c WrongDigitCount), and a saved text of another
    length. A zero is content only with DruckNull; a saved value sets
    DruckNull only when its text reads as 0 (\c "0", \c "00"), and text that
    is no number or beyond 32 bits leaves the field unfilled. The schema's
    pattern is not tested.
*/
FORMKERN_INTEGER_LEAF(String_MinL2_MaxL2_Muster1570_CType, ZeroText)

/*!
    \class Formkern::EXML::String_MinL4_MaxL4_Musterm1643987249_CType
    \brief Four digits held as a number and written zero-padded: the year of
    the return (E34A::V2021::Vorsatz_2106330_CType::Zeitraum), 2021 is "2021".

    Unchecked and read as String_MinL2_MaxL2_Muster1570_CType is; a zero is
    written "0000" only with DruckNull.
*/
FORMKERN_INTEGER_LEAF(String_MinL4_MaxL4_Musterm1643987249_CType, ZeroText)

/*!
    \class Formkern::EXML::String_MinL5_MaxL5_Muster676297287_CType
    \brief Five digits held as a number and written zero-padded: the sender's
    postal code (E34A::V2021::Vorsatz_2106330_CType::AbsPlz), 1067 is "01067".

    Unchecked and read as String_MinL2_MaxL2_Muster1570_CType is.
*/
FORMKERN_INTEGER_LEAF(String_MinL5_MaxL5_Muster676297287_CType, ZeroText)

/*!
    \class Formkern::EXML::GanzzahlPosOhneFuehrNull_MaxVK12_CType
    \brief A positive whole number of at most 12 digits, written in decimal
    without leading zeros: most amounts of the form.

    It holds 32 bits, so the largest amount it carries is 2,147,483,647;
    the value is not checked, E34A::V2021::checkFields() reports one below 1
    (\c NotPositive). A zero is content only with DruckNull; a saved value
    sets DruckNull only when its text reads as 0 (\c "0", \c "00", \c "-0"),
    and text that is no whole number or beyond 32 bits leaves the field
    unfilled (value 0, no DruckNull) with the parse warning.
*/
FORMKERN_INTEGER_LEAF(GanzzahlPosOhneFuehrNull_MaxVK12_CType, ZeroText)

/*!
    \class Formkern::EXML::GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType
    \brief A whole number of at most 12 digits, zero or positive, written in
    decimal without leading zeros.

    Held and read as GanzzahlPosOhneFuehrNull_MaxVK12_CType is;
    E34A::V2021::checkFields() reports a negative value (\c Negative).
*/
FORMKERN_INTEGER_LEAF(GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType, ZeroText)

/*!
    \class Formkern::EXML::GanzzahlOhneFuehrNull_MaxVK12_CType
    \brief A whole number of either sign and at most 12 digits, written in
    decimal without leading zeros: line E2910061 of the favoured profit
    (E34A::V2021::Beg_Betr_1329467995_CType::E2910061).

    Held and read as GanzzahlPosOhneFuehrNull_MaxVK12_CType is, from
    -2,147,483,648 to 2,147,483,647.
*/
FORMKERN_INTEGER_LEAF(GanzzahlOhneFuehrNull_MaxVK12_CType, ZeroText)
