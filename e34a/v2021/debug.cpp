// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// QDebug output of the form's leaves, groups and lists, and of a finding.
#include <e34a/v2021/debug.h>

#include <core/private/debug_p.h>
#include <e34a/v2021/findings_p.h>
#include <e34a/v2021/tables_p.h>

#include <QMetaEnum>

namespace Formkern {
namespace EXML {
namespace E34A {
namespace V2021 {

FORMKERN_DEBUG_LEAF(GanzzahlPos_MaxW999_Muster1432007987_CType)
FORMKERN_DEBUG_LEAF(Enum_Vorsatz_Vorgang_CType)

FORMKERN_DEBUG_GROUP(Entn_BW_1341750065_CType)
FORMKERN_DEBUG_GROUP(Nachverst_1329467995_CType)
FORMKERN_DEBUG_GROUP(Beg_Betr_1329467995_CType)
FORMKERN_DEBUG_GROUP(Betr_m656925732_CType)
FORMKERN_DEBUG_GROUP(Anl_34a_2106330_CType)
FORMKERN_DEBUG_GROUP(Vorsatz_2106330_CType)
FORMKERN_DEBUG_GROUP(E34a_CType)

/*!
    \fn QDebug Formkern::EXML::E34A::V2021::operator<<(QDebug debug, const Formkern::SafeArray<Anl_34a_2106330_CType, E34a_CType::Anl_34a_maxIndex> &value)
    Writes the list of annexes \a value to \a debug in one line: its type
    and size, then the filled leaves of its entries with their paths from
    the entry, counted from 1 (<tt>[1]/Person=PersonA</tt>). \sa \ref operations
*/
FORMKERN_DEBUG_LIST(Anl_34a_2106330_CType, E34a_CType::Anl_34a_maxIndex)

/*!
    \fn QDebug Formkern::EXML::E34A::V2021::operator<<(QDebug debug, const Formkern::SafeArray<Betr_m656925732_CType, Anl_34a_2106330_CType::Betr_maxIndex> &value)
    Writes the list of businesses \a value to \a debug in one line: its
    type and size, then the filled leaves of its entries with their paths
    from the entry, counted from 1 (<tt>[2]/Betrieb=2</tt>). \sa \ref operations
*/
FORMKERN_DEBUG_LIST(Betr_m656925732_CType, Anl_34a_2106330_CType::Betr_maxIndex)

/*!
    Writes the finding \a value to \a debug in one line: its code, then the
    members that are set, in their order in Finding (the path as pathText()
    gives it, texts quoted, the character as its code point):
    <tt>Finding(code=NotBusinessNumber, path=E34a/Anl_34a[1]/Betr[1]/Betrieb, text="1000", limit=999)</tt>.
*/
QDebug operator<<(QDebug debug, const Finding &value)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << "Finding(code=" << QMetaEnum::fromType<Finding::Code>().valueToKey(int(value.code));
    if (!value.path.isEmpty())
        debug << ", path=" << value.pathText().toUtf8().constData();
    if (!value.text.isEmpty())
        debug << ", text=" << value.text;
    if (!value.key.isEmpty())
        debug << ", key=" << value.key;
    if (value.jsonType != QJsonValue::Undefined)
        debug << ", jsonType=" << jsonTypeName(value.jsonType).toUtf8().constData();
    if (value.limit != 0)
        debug << ", limit=" << value.limit;
    if (value.count != 0)
        debug << ", count=" << value.count;
    if (value.position != -1)
        debug << ", position=" << value.position;
    if (value.character != 0)
        debug << ", character="
              << QStringLiteral("U+%1").arg(value.character, 4, 16, QLatin1Char('0')).toUpper().toUtf8().constData();
    if (value.line != 0)
        debug << ", line=" << value.line;
    if (value.column != 0)
        debug << ", column=" << value.column;
    debug << ')';
    return debug;
}

} // namespace V2021
} // namespace E34A
} // namespace EXML
} // namespace Formkern
