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

const int GanzzahlPos_MaxW999_Muster1432007987_CType::m_maxValue;

// A saved business number sets DruckNull whenever it reads as 0, as stored
// files of the form expect.
FORMKERN_INTEGER_LEAF(GanzzahlPos_MaxW999_Muster1432007987_CType, AnyText)
FORMKERN_ENUM_LEAF(Enum_Vorsatz_Vorgang_CType, xmlCodeTable)
