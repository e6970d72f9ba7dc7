// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The shared date leaf of Formkern::EXML.
#include <exml/date_types.h>

#include <core/private/leaf_p.h>

using namespace Formkern::EXML;

/*!
    \class Formkern::EXML::DatumTTpMMpJJJJBekanntBaseCType
    \brief A known calendar date, written as ELSTER's TT.MM.JJJJ
    (\c dd.MM.yyyy) in ASCII digits under every locale: the date of a
    transfer (Art_m792047270_CType::Datum).

    The null date is the default and has no content. Text is read in exactly
    that form, its digits of any script; a date outside the years 1 to 9999
    is written as Qt writes it (\c 01.01.10000) and reported by
    E34A::V2021::checkFields() (\c DateOutOfRange).
*/
FORMKERN_DATE_LEAF(DatumTTpMMpJJJJBekanntBaseCType)
