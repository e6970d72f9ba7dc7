// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Internal header of formkern_common, not installed: the field tables of
// the shared groups, in schema order. formkern_common builds the groups'
// operations from them; formkern_34a's own folds over the form (checking,
// reading XML, debug output) read them too, which is why they live in a
// header and not in group_types.cpp.
//
// The element names (and JSON keys) are the members' names. Where the public
// ELSTER schemas fix a field code it is used; the other names are this
// library's own choice, kept here so that they can be matched to the official
// schema in this one place.
#pragma once

#include <core/private/composite_p.h>
#include <exml/group_types.h>

// clang-format off
FORMKERN_SCHEMA(Formkern::EXML::Anl_34a_StB_2106330_CType,
                FORMKERN_FIELD(Erlaeuterungen))
FORMKERN_SCHEMA(Formkern::EXML::Betriebsbez_1329467995_CType,
                FORMKERN_FIELD(Bezeichnung))
FORMKERN_SCHEMA(Formkern::EXML::Ek_Art_1329467995_CType,
                FORMKERN_FIELD(E2910041))
FORMKERN_SCHEMA(Formkern::EXML::Festgest_Nachverst_1329467995_CType,
                FORMKERN_FIELD(Betrag))
FORMKERN_SCHEMA(Formkern::EXML::Uebernahme_1329467995_CType,
                FORMKERN_FIELD(Betrag_Uebernommen),
                FORMKERN_FIELD(Betrag_Verbleibend))
FORMKERN_SCHEMA(Formkern::EXML::Art_m792047270_CType,
                FORMKERN_FIELD(E2910171),
                FORMKERN_FIELD(Datum))
FORMKERN_SCHEMA(Formkern::EXML::Uebern_Pers_m792047270_CType,
                FORMKERN_FIELD(Name),
                FORMKERN_FIELD(IdNr))
FORMKERN_SCHEMA(Formkern::EXML::Uebertragung_1341750065_CType,
                FORMKERN_FIELD(Art),
                FORMKERN_LIST(Uebern_Pers, WriteDefaultObject))
FORMKERN_SCHEMA(Formkern::EXML::Rueckuebermittlung_m1633432689_CType,
                FORMKERN_FIELD(Bescheid),
                FORMKERN_FIELD(ArtRueckuebermittlung),
                FORMKERN_FIELD(SchluesselRueckuebermittlung),
                FORMKERN_FIELD(AdresseRueckuebermittlung))
FORMKERN_SCHEMA(Formkern::EXML::Weit_Ang_1341750065_CType,
                FORMKERN_FIELD(Veraeusserung_Aufgabe),
                FORMKERN_FIELD(Einbringung_Umwandlung),
                FORMKERN_FIELD(Wechsel_Gewinnermittlung),
                FORMKERN_FIELD(Antrag_Nachverst),
                FORMKERN_FIELD(Betrag_Stundung),
                FORMKERN_FIELD(Betrag_Nachverst))
// clang-format on

// The sign each whole-number type admits, with at most m_maxDigits (12) digits.
FORMKERN_WHOLE_NUMBER_RANGE(Formkern::EXML::GanzzahlPosOhneFuehrNull_MaxVK12_CType, 1, 999999999999)
FORMKERN_WHOLE_NUMBER_RANGE(Formkern::EXML::GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType, 0, 999999999999)
FORMKERN_WHOLE_NUMBER_RANGE(Formkern::EXML::GanzzahlOhneFuehrNull_MaxVK12_CType, -999999999999, 999999999999)
