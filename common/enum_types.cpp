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

FORMKERN_ENUM_LEAF(Enum_INDEXFELD_PERSON_AB_1_BaseCType, decimalCodes<Type>())
FORMKERN_ENUM_LEAF(Enum_Anl_34a_Betr_Ek_Art_E2910041_CType, decimalCodes<Type>())
FORMKERN_ENUM_LEAF(Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType, decimalCodes<Type>())
FORMKERN_ENUM_LEAF(Ja1BaseCType, decimalCodes<Type>())
FORMKERN_ENUM_LEAF(JaNein12BaseCType, decimalCodes<Type>())
