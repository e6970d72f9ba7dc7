// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The operations of the form's groups, folds over their tables.
#include <e34a/v2021/groups.h>

#include <e34a/v2021/format_p.h>
#include <e34a/v2021/tables_p.h>

using namespace Formkern::EXML::E34A::V2021;

/*!
    \class Formkern::EXML::E34A::V2021::Entn_BW_1341750065_CType
    \brief The withdrawals (element \c Entn_BW) within the subsequent
    taxation of a business, Nachverst_1329467995_CType::Entn_BW.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Entn_BW_1341750065_CType::E2910141
    Line E2910141 of Anlage 34a: a positive whole number.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Entn_BW_1341750065_CType::E2910151
    Line E2910151 of Anlage 34a: a positive whole number.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Entn_BW_1341750065_CType::E2910161
    Line E2910161 of Anlage 34a: text of 1 to 999 characters.
*/

FORMKERN_GROUP_OPERATIONS(Entn_BW_1341750065_CType)

/*!
    \class Formkern::EXML::E34A::V2021::Nachverst_1329467995_CType
    \brief The subsequent taxation (Nachversteuerung) of a business,
    Betr_m656925732_CType::Nachverst.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Nachverst_1329467995_CType::Entn_BW
    The withdrawals, lines E2910141 to E2910161.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Nachverst_1329467995_CType::Uebertragung
    The transfer of the business: its kind, its date and the persons who
    take it over.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Nachverst_1329467995_CType::Weit_Ang
    Further details: sale or giving up, contribution or conversion, change
    of the profit determination, application, and two amounts.
*/

FORMKERN_GROUP_OPERATIONS(Nachverst_1329467995_CType)

/*!
    \class Formkern::EXML::E34A::V2021::Beg_Betr_1329467995_CType
    \brief The favoured profit (begünstigter Betrag) of a business, lines
    E2910061 to E2910131 of Anlage 34a: Betr_m656925732_CType::Beg_Betr.

    All eight are whole numbers of 32 bits, unchecked; checkFields() reports
    a sign that the line does not allow.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Beg_Betr_1329467995_CType::E2910061
    Line E2910061 of Anlage 34a: a whole number of either sign.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Beg_Betr_1329467995_CType::E2910071
    Line E2910071 of Anlage 34a: a whole number of 0 or more.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Beg_Betr_1329467995_CType::E2910081
    Line E2910081 of Anlage 34a: a positive whole number.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Beg_Betr_1329467995_CType::E2910091
    Line E2910091 of Anlage 34a: a positive whole number.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Beg_Betr_1329467995_CType::E2910101
    Line E2910101 of Anlage 34a: a whole number of 0 or more.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Beg_Betr_1329467995_CType::E2910111
    Line E2910111 of Anlage 34a: a whole number of 0 or more.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Beg_Betr_1329467995_CType::E2910121
    Line E2910121 of Anlage 34a: a positive whole number.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Beg_Betr_1329467995_CType::E2910131
    Line E2910131 of Anlage 34a: a whole number of 0 or more.
*/

FORMKERN_GROUP_OPERATIONS(Beg_Betr_1329467995_CType)

/*!
    \class Formkern::EXML::E34A::V2021::Betr_m656925732_CType
    \brief One business (element \c Betr) of an annex: an entry of
    Anl_34a_2106330_CType::Betr.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Betr_m656925732_CType::Betrieb
    The number of the business, 1 to 999; a zero is printed only with
    DruckNull, which every saved value that gives 0 sets
    (GanzzahlPos_MaxW999_Muster1432007987_CType::readJSON()).
*/

/*!
    \var Formkern::EXML::E34A::V2021::Betr_m656925732_CType::E2910001
    Line E2910001 of Anlage 34a: text of 1 to 999 characters.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Betr_m656925732_CType::E2910002
    Line E2910002 of Anlage 34a: text of 1 to 999 characters.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Betr_m656925732_CType::Ek_Art
    The kind of income of the business, line E2910041.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Betr_m656925732_CType::Betriebsbez
    The designation of the business.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Betr_m656925732_CType::Festgest_Nachverst
    The amount subject to subsequent taxation as established for the
    previous year.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Betr_m656925732_CType::Beg_Betr
    The favoured profit, lines E2910061 to E2910131.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Betr_m656925732_CType::Nachverst
    The subsequent taxation: withdrawals, transfer and further details.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Betr_m656925732_CType::Uebernahme
    The amounts taken over from a predecessor.
*/

FORMKERN_GROUP_OPERATIONS(Betr_m656925732_CType)

/*!
    \class Formkern::EXML::E34A::V2021::Anl_34a_2106330_CType
    \brief One annex (element \c Anl_34a) of the return: a person and that
    person's businesses, an entry of E34a_CType::Anl_34a.
*/

/*!
    \fn void Formkern::EXML::E34A::V2021::Anl_34a_2106330_CType::writeJSON(QJsonObject &obj, bool withEmpty) const
    Writes this value into \a obj: only what differs from the defaults, or
    with \a withEmpty the complete structure; then an empty list of
    businesses gains a default business, which stays in the annex (a
    reference to a business does not survive it).
    \sa \ref operations
*/

/*!
    \var Formkern::EXML::E34A::V2021::Anl_34a_2106330_CType::Person
    The person the annex belongs to: \c PersonA (the taxpayer, the husband)
    or \c PersonB (the wife).
*/

/*!
    \var Formkern::EXML::E34A::V2021::Anl_34a_2106330_CType::Betr
    The person's businesses, at most Betr_maxIndex (999), saved under
    \c Betr_Array.
*/

FORMKERN_GROUP_OPERATIONS(Anl_34a_2106330_CType)

/*!
    \class Formkern::EXML::E34A::V2021::Vorsatz_2106330_CType
    \brief The header (element \c Vorsatz) of the return, its administrative
    data: E34a_CType::Vorsatz.

    Every field is held unchecked; checkFields() tests the limits of their
    types.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Vorsatz_2106330_CType::Unterfallart
    The sub-case kind of the return, two digits, written zero-padded
    (5 is "05").
*/

/*!
    \var Formkern::EXML::E34A::V2021::Vorsatz_2106330_CType::Vorgang
    The kind of procedure: \c Veranlagung (the assessment).
*/

/*!
    \var Formkern::EXML::E34A::V2021::Vorsatz_2106330_CType::StNr
    The tax number (Steuernummer), text of at most 999 characters.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Vorsatz_2106330_CType::Ordnungsbegriff
    The Ordnungsbegriff, text of exactly 13 characters.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Vorsatz_2106330_CType::ID
    The tax identification number of the taxpayer (person A), 11 digits.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Vorsatz_2106330_CType::IDEhefrau
    The tax identification number of the wife (person B), 11 digits.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Vorsatz_2106330_CType::Zeitraum
    The assessment year, four digits (2021).
*/

/*!
    \var Formkern::EXML::E34A::V2021::Vorsatz_2106330_CType::AbsName
    The sender's name, 1 to 45 characters.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Vorsatz_2106330_CType::AbsStr
    The sender's street, 1 to 30 characters.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Vorsatz_2106330_CType::AbsPlz
    The sender's postal code, five digits, written zero-padded (1067 is
    "01067").
*/

/*!
    \var Formkern::EXML::E34A::V2021::Vorsatz_2106330_CType::AbsOrt
    The sender's town, 1 to 29 characters.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Vorsatz_2106330_CType::Copyright
    The element \c Copyright, text of 1 to 50 characters.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Vorsatz_2106330_CType::TeleNummer
    The element \c TeleNummer, three characters bound to a pattern of the
    schema that is not tested.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Vorsatz_2106330_CType::OrdNrArt
    The element \c OrdNrArt, one character bound to a pattern of the schema
    that is not tested.
*/

/*!
    \var Formkern::EXML::E34A::V2021::Vorsatz_2106330_CType::Rueckuebermittlung
    The electronic return of the notice of assessment: the field Bescheid,
    the kind, the key and the e-mail address of the return.
*/

FORMKERN_GROUP_OPERATIONS(Vorsatz_2106330_CType)

/*!
    \class Formkern::EXML::E34A::V2021::E34a_CType
    \brief The whole return E34A (Anlage 34a), schema version 2021: the root
    of the tree.

    Unlike the other groups it writes its own element \c E34a, with the
    attribute \c version and the form's namespace, and keeps its JSON object
    under \c "E34a" with the number \c "Version"; it reads only a saved
    return of its own Version. Read an ELSTER document into it with
    readXML(), check it with checkFields(), walk it with visitFields().
*/

/*!
    \fn bool Formkern::EXML::E34A::V2021::E34a_CType::isEmptyXML() const
    Returns \c true if the form puts nothing into the ELSTER document below
    its own element; writeXML() writes the element \c E34a with its version
    and namespace all the same.
    \sa \ref operations
*/

/*!
    \var Formkern::EXML::E34A::V2021::E34a_CType::Anl_34a
    The annexes, at most Anl_34a_maxIndex (2), each for the person its
    \c Person names; saved under \c Anl_34a_Array.
*/

/*!
    \var Formkern::EXML::E34A::V2021::E34a_CType::Anl_34a_StB
    The tax adviser's remarks on the annexes.
*/

/*!
    \var Formkern::EXML::E34A::V2021::E34a_CType::Vorsatz
    The header: the administrative data of the return.
*/

// The root writes its own element and the version; the rest is a group's.
FORMKERN_GROUP_VALUE_OPERATIONS(E34a_CType)

const unsigned int Anl_34a_2106330_CType::Betr_maxIndex;
/*!
    The schema version, 2021: the attribute \c version of the element
    \c E34a, the end of the form's namespace
    (\c http://finkonsens.de/elster/elstererklaerung/e34a/v2021) and the
    number under \c "Version" in a saved return.
*/
const unsigned int E34a_CType::Version;
const unsigned int E34a_CType::Anl_34a_maxIndex;

/*!
    \fn void Formkern::EXML::E34A::V2021::E34a_CType::writeXML(QXmlStreamWriter &writer) const
    Writes the element \c E34a itself onto \a writer, with the attribute
    \c version (Version) and the form's default namespace, which all
    elements below it inherit; inside it the fields that have content, in
    schema order. The host writes the document around it
    (QXmlStreamWriter::writeStartDocument()).
*/

/*!
    \fn void Formkern::EXML::E34A::V2021::E34a_CType::writeJSON(QJsonObject &obj, bool withEmpty) const
    Stores the form under \c "E34a" in \a obj, always with its
    \c "Version": only what differs from the defaults, or with \a withEmpty
    the complete structure. Then an empty list of annexes gains a default
    annex, and an empty list of businesses a default business, which stay in
    the form (a reference to an annex or a business does not survive it).
    \sa \ref operations
*/

/*!
    \fn void Formkern::EXML::E34A::V2021::E34a_CType::readJSON(const QJsonObject &obj)
    Reads the form from the object under \c "E34a" in \a obj, merging as
    every group does: a field whose key is missing stays as it is, a list
    whose key is there is replaced. Only a return of this Version is read,
    its \c "Version" the JSON number 2021; anything else is ignored
    silently, since a file of another version is not this form.
    checkSaved() tells what would not be taken over.
    \sa \ref operations
*/

// The root writes its own element, the version and the namespace of 2021.
FORMKERN_ROOT_IO(E34a_CType, Format)
