// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The form's own leaves: the business number and the procedure enumeration.
#include <e34a/v2021/leaves.h>

#include <core/private/leaf_p.h>

using namespace Formkern::EXML::E34A::V2021;

namespace {

// ELSTER codes of the procedure, filled while the library loads and only read
// afterwards. None is never written.
const QMap<int, QString> xmlCodeTable = {
    {int(Enum_Vorsatz_Vorgang_CType::Type::None), QStringLiteral("None")},
    {int(Enum_Vorsatz_Vorgang_CType::Type::Veranlagung), QStringLiteral("01")},
};

} // namespace

/*!
    999, the greatest business number. The value is stored unchecked:
    checkFields() reports a number outside 1 to m_maxValue
    (\c NotBusinessNumber).
*/
const int GanzzahlPos_MaxW999_Muster1432007987_CType::m_maxValue;

/*!
    \class Formkern::EXML::E34A::V2021::GanzzahlPos_MaxW999_Muster1432007987_CType
    \brief The number of a business (Betr_m656925732_CType::Betrieb), a
    positive whole number of at most m_maxValue (999), written in decimal.

    A zero is content only with DruckNull; unlike the shared whole numbers,
    a saved value sets DruckNull whenever the value read is 0, also from
    empty or unreadable text, as stored files of the form expect. The
    schema's pattern is not tested.
*/

/*!
    \fn void Formkern::EXML::E34A::V2021::GanzzahlPos_MaxW999_Muster1432007987_CType::readJSON(const QJsonObject &obj)
    Reads the alias and the value from \a obj, the object {"value": text,
    "alias": text} that writeJSON() writes: a missing key leaves what it
    holds as it is. A present \c "value" sets DruckNull whenever the value
    is then 0, whatever the text was: a saved \c "0" is printed, and so are
    \c "" and text that does not read (which gives the warning
    `"QString::toInt() failed with" "text"`).
    \sa \ref operations
*/
// A saved business number sets DruckNull whenever it reads as 0, as stored
// files of the form expect.
FORMKERN_INTEGER_LEAF(GanzzahlPos_MaxW999_Muster1432007987_CType, AnyText)

/*!
    \class Formkern::EXML::E34A::V2021::Enum_Vorsatz_Vorgang_CType
    \brief The kind of procedure of the return (Vorsatz_2106330_CType::Vorgang):
    \c Veranlagung, the assessment, ELSTER code \c 01.

    Saved by name in JSON, written by its code into the document; \c None
    means no value and is never written.
*/

/*!
    \enum Formkern::EXML::E34A::V2021::Enum_Vorsatz_Vorgang_CType::Type
    The procedures, with their ELSTER codes:
    - \c None: no value (0), never written;
    - \c Veranlagung: the assessment (code \c 01).
*/
FORMKERN_ENUM_LEAF(Enum_Vorsatz_Vorgang_CType, xmlCodeTable)
