// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The shared identification-number leaf of Formkern::EXML.
#include <exml/idnr_types.h>

#include <core/private/leaf_p.h>

using namespace Formkern::EXML;

/*!
    \class Formkern::EXML::IDNrBaseCType
    \brief A tax identification number, written with its
    Formkern::SteuerIdNr::Length (11) digits, zero-padded: the taxpayer's and
    the wife's in the header (E34A::V2021::Vorsatz_2106330_CType::ID,
    E34A::V2021::Vorsatz_2106330_CType::IDEhefrau) and a successor's
    (Uebern_Pers_m792047270_CType::IdNr).

    0 is the default and has no content. The number is held unchecked, up to
    64 bits: E34A::V2021::checkFields() reports one of more than 11 digits,
    and a saved text of another length (\c WrongDigitCount); its check digit
    is not tested.
*/
FORMKERN_IDNR_LEAF(IDNrBaseCType)
