// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The shared enumeration leaves of Formkern::EXML and their ELSTER codes.
#include <exml/enum_types.h>

#include <core/private/leaf_p.h>

using namespace Formkern::EXML;

namespace {

// The ELSTER code of every value of the shared enumerations is its number in
// decimal; None (0) is never written, since a field holding it has no content.
template <class E>
const QMap<int, QString> &decimalCodes()
{
    static const QMap<int, QString> table = [] {
        const QMetaEnum meta = QMetaEnum::fromType<E>();
        QMap<int, QString> codes;
        for (int i = 0; i < meta.keyCount(); ++i)
            codes.insert(meta.value(i), meta.value(i) == 0 ? QStringLiteral("None") : QString::number(meta.value(i)));
        return codes;
    }();
    return table;
}

} // namespace

/*!
    \class Formkern::EXML::Enum_INDEXFELD_PERSON_AB_1_BaseCType
    \brief The person an annex belongs to: person A (the taxpayer, the
    husband) or person B (the wife), E34A::V2021::Anl_34a_2106330_CType::Person.

    Like every enumerated leaf it saves the value's name in JSON and writes
    its ELSTER code, the number in decimal, into the document; a number
    without a name is held as it is, and E34A::V2021::checkFields() reports
    it (\c UndefinedValue).
*/

/*!
    \enum Formkern::EXML::Enum_INDEXFELD_PERSON_AB_1_BaseCType::Type
    The persons, with their ELSTER codes:
    - \c None: no value (0), never written;
    - \c PersonA: person A, the taxpayer or husband (code 1);
    - \c PersonB: person B, the wife (code 2).
*/
FORMKERN_ENUM_LEAF(Enum_INDEXFELD_PERSON_AB_1_BaseCType, decimalCodes<Type>())

/*!
    \class Formkern::EXML::Enum_Anl_34a_Betr_Ek_Art_E2910041_CType
    \brief The kind of income of a business, line E2910041 of Anlage 34a
    (Ek_Art_1329467995_CType::E2910041).

    Saved by name, written by code, as Enum_INDEXFELD_PERSON_AB_1_BaseCType.
*/

/*!
    \enum Formkern::EXML::Enum_Anl_34a_Betr_Ek_Art_E2910041_CType::Type
    The kinds of income, with their ELSTER codes:
    - \c None: no value (0), never written;
    - \c LandUndForstwirtschaft: agriculture and forestry (code 1);
    - \c Gewerbebetrieb: trade or business (code 2);
    - \c SelbstaendigeArbeit: self-employed work (code 3).
*/
FORMKERN_ENUM_LEAF(Enum_Anl_34a_Betr_Ek_Art_E2910041_CType, decimalCodes<Type>())

/*!
    \class Formkern::EXML::Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType
    \brief The kind of transfer of a business, line E2910171 of Anlage 34a
    (Art_m792047270_CType::E2910171).

    Saved by name, written by code, as Enum_INDEXFELD_PERSON_AB_1_BaseCType.
*/

/*!
    \enum Formkern::EXML::Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType::Type
    The kinds of transfer, with their ELSTER codes:
    - \c None: no value (0), never written;
    - \c UnentgeltlicheUebertragung: a transfer free of charge (code 1);
    - \c Einbringung: a contribution (code 2).
*/
FORMKERN_ENUM_LEAF(Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType, decimalCodes<Type>())

/*!
    \class Formkern::EXML::Ja1BaseCType
    \brief A yes flag: \c Ja (code 1) or not set; four of the further
    details of a subsequent taxation (Weit_Ang_1341750065_CType) are such flags.

    Saved by name, written by code, as Enum_INDEXFELD_PERSON_AB_1_BaseCType.
    There is no "no": a flag that is not set has no content.
*/

/*!
    \enum Formkern::EXML::Ja1BaseCType::Type
    The values, with their ELSTER codes:
    - \c None: not set (0), never written;
    - \c Ja: yes (code 1).
*/
FORMKERN_ENUM_LEAF(Ja1BaseCType, decimalCodes<Type>())

/*!
    \class Formkern::EXML::JaNein12BaseCType
    \brief Yes (code 1) or no (code 2): the field Bescheid of the electronic
    return of the notice of assessment (Rueckuebermittlung_m1633432689_CType::Bescheid).

    Saved by name, written by code, as Enum_INDEXFELD_PERSON_AB_1_BaseCType.
*/

/*!
    \enum Formkern::EXML::JaNein12BaseCType::Type
    The values, with their ELSTER codes:
    - \c None: no value (0), never written;
    - \c Ja: yes (code 1);
    - \c Nein: no (code 2).
*/
FORMKERN_ENUM_LEAF(JaNein12BaseCType, decimalCodes<Type>())
