// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The operations of the shared groups of Formkern::EXML, folds over their tables.
#include <exml/group_types.h>

#include <common/tables_p.h>

using namespace Formkern::EXML;

/*!
    \class Formkern::EXML::Anl_34a_StB_2106330_CType
    \brief The tax adviser's remarks on the annexes (element \c Anl_34a_StB
    of E34A::V2021::E34a_CType).
*/

/*!
    \var Formkern::EXML::Anl_34a_StB_2106330_CType::Erlaeuterungen
    The remarks, free text of 1 to 999 characters (element name this
    library's own).
*/
FORMKERN_GROUP_OPERATIONS(Anl_34a_StB_2106330_CType)

/*!
    \class Formkern::EXML::Betriebsbez_1329467995_CType
    \brief The designation of a business (element \c Betriebsbez of
    E34A::V2021::Betr_m656925732_CType).
*/

/*!
    \var Formkern::EXML::Betriebsbez_1329467995_CType::Bezeichnung
    The designation, 1 to 33 characters (element name this library's own).
*/
FORMKERN_GROUP_OPERATIONS(Betriebsbez_1329467995_CType)

/*!
    \class Formkern::EXML::Ek_Art_1329467995_CType
    \brief The kind of income of a business (element \c Ek_Art of
    E34A::V2021::Betr_m656925732_CType).
*/

/*!
    \var Formkern::EXML::Ek_Art_1329467995_CType::E2910041
    Line E2910041 of Anlage 34a: agriculture and forestry, trade or
    business, or self-employed work.
*/
FORMKERN_GROUP_OPERATIONS(Ek_Art_1329467995_CType)

/*!
    \class Formkern::EXML::Festgest_Nachverst_1329467995_CType
    \brief The amount subject to subsequent taxation as established for the
    previous year (element \c Festgest_Nachverst of
    E34A::V2021::Betr_m656925732_CType).
*/

/*!
    \var Formkern::EXML::Festgest_Nachverst_1329467995_CType::Betrag
    The amount, a positive whole number (element name this library's own).
*/
FORMKERN_GROUP_OPERATIONS(Festgest_Nachverst_1329467995_CType)

/*!
    \class Formkern::EXML::Uebernahme_1329467995_CType
    \brief The amounts taken over from a predecessor (element \c Uebernahme
    of E34A::V2021::Betr_m656925732_CType).
*/

/*!
    \var Formkern::EXML::Uebernahme_1329467995_CType::Betrag_Uebernommen
    The amount taken over, a positive whole number (element name this
    library's own).
*/

/*!
    \var Formkern::EXML::Uebernahme_1329467995_CType::Betrag_Verbleibend
    The amount that remains, a positive whole number (element name this
    library's own).
*/
FORMKERN_GROUP_OPERATIONS(Uebernahme_1329467995_CType)

/*!
    \class Formkern::EXML::Art_m792047270_CType
    \brief The kind and the date of a transfer of a business (element \c Art
    of Uebertragung_1341750065_CType).
*/

/*!
    \var Formkern::EXML::Art_m792047270_CType::E2910171
    Line E2910171 of Anlage 34a: a transfer free of charge, or a
    contribution.
*/

/*!
    \var Formkern::EXML::Art_m792047270_CType::Datum
    The date of the transfer (element name this library's own).
*/
FORMKERN_GROUP_OPERATIONS(Art_m792047270_CType)

/*!
    \class Formkern::EXML::Uebern_Pers_m792047270_CType
    \brief A person who takes over the business (an entry of the list
    Uebertragung_1341750065_CType::Uebern_Pers).
*/

/*!
    \var Formkern::EXML::Uebern_Pers_m792047270_CType::Name
    The person's name, 1 to 33 characters (element name this library's own).
*/

/*!
    \var Formkern::EXML::Uebern_Pers_m792047270_CType::IdNr
    The person's tax identification number (element name this library's own).
*/
FORMKERN_GROUP_OPERATIONS(Uebern_Pers_m792047270_CType)

/*!
    \class Formkern::EXML::Uebertragung_1341750065_CType
    \brief The transfer of a business, free of charge or as a contribution,
    to at most Uebern_Pers_maxIndex (20) successors (element \c Uebertragung
    of E34A::V2021::Nachverst_1329467995_CType).

    Unlike the form's own lists, the person list gains no entry from
    writeJSON() with \c withEmpty: it writes one default person's object
    and stays empty.
*/

/*!
    \fn void Formkern::EXML::Uebertragung_1341750065_CType::writeJSON(QJsonObject &obj, bool withEmpty) const
    Writes this value into \a obj: only what differs from the defaults, or
    with \a withEmpty the complete structure, where an empty person list is
    saved as an array of one default person, while the list itself stays
    empty.
    \sa \ref operations
*/

/*!
    \var Formkern::EXML::Uebertragung_1341750065_CType::Art
    The kind and the date of the transfer (element name this library's own).
*/

/*!
    \var Formkern::EXML::Uebertragung_1341750065_CType::Uebern_Pers
    The persons who take the business over, at most Uebern_Pers_maxIndex,
    saved under \c Uebern_Pers_Array (element name this library's own).
*/
FORMKERN_GROUP_OPERATIONS(Uebertragung_1341750065_CType)

/*!
    \class Formkern::EXML::Rueckuebermittlung_m1633432689_CType
    \brief The electronic return of the notice of assessment (Bescheid):
    element \c Rueckuebermittlung of E34A::V2021::Vorsatz_2106330_CType.
*/

/*!
    \var Formkern::EXML::Rueckuebermittlung_m1633432689_CType::Bescheid
    \c Ja or \c Nein for the notice of assessment.
*/

/*!
    \var Formkern::EXML::Rueckuebermittlung_m1633432689_CType::ArtRueckuebermittlung
    The kind of the electronic return, 1 to 10 characters.
*/

/*!
    \var Formkern::EXML::Rueckuebermittlung_m1633432689_CType::SchluesselRueckuebermittlung
    The key of the electronic return, 1 to 2997 characters.
*/

/*!
    \var Formkern::EXML::Rueckuebermittlung_m1633432689_CType::AdresseRueckuebermittlung
    The e-mail address of the electronic return, 1 to 290 characters.
*/
FORMKERN_GROUP_OPERATIONS(Rueckuebermittlung_m1633432689_CType)

/*!
    \class Formkern::EXML::Weit_Ang_1341750065_CType
    \brief Further details on the subsequent taxation of a business (element
    \c Weit_Ang of E34A::V2021::Nachverst_1329467995_CType).

    All its element names are this library's own.
*/

/*!
    \var Formkern::EXML::Weit_Ang_1341750065_CType::Veraeusserung_Aufgabe
    \c Ja for a sale or the giving up of the business (Veräußerung, Aufgabe).
*/

/*!
    \var Formkern::EXML::Weit_Ang_1341750065_CType::Einbringung_Umwandlung
    \c Ja for a contribution or a conversion (Einbringung, Umwandlung).
*/

/*!
    \var Formkern::EXML::Weit_Ang_1341750065_CType::Wechsel_Gewinnermittlung
    \c Ja for a change of the kind of profit determination (Wechsel der
    Gewinnermittlung).
*/

/*!
    \var Formkern::EXML::Weit_Ang_1341750065_CType::Antrag_Nachverst
    \c Ja for an application for subsequent taxation (Antrag auf
    Nachversteuerung).
*/

/*!
    \var Formkern::EXML::Weit_Ang_1341750065_CType::Betrag_Stundung
    The amount of a deferral (Stundung), a positive whole number.
*/

/*!
    \var Formkern::EXML::Weit_Ang_1341750065_CType::Betrag_Nachverst
    The amount of the subsequent taxation, a whole number of 0 or more.
*/
FORMKERN_GROUP_OPERATIONS(Weit_Ang_1341750065_CType)
