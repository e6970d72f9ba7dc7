#include <exml/enum_types.h>

#include <core/private/leaf_p.h>

using namespace Formkern::EXML;

// ELSTER codes by enumerator value, built while the library loads. None is
// never written: a field holding it has no content.
namespace {

const QMap<int, QString> personCodes
    = {{0, QStringLiteral("None")}, {1, QStringLiteral("1")}, {2, QStringLiteral("2")}};
const QMap<int, QString> einkunftsartCodes
    = {{0, QStringLiteral("None")}, {1, QStringLiteral("1")}, {2, QStringLiteral("2")}, {3, QStringLiteral("3")}};
const QMap<int, QString> uebertragungsartCodes
    = {{0, QStringLiteral("None")}, {1, QStringLiteral("1")}, {2, QStringLiteral("2")}};
const QMap<int, QString> jaCodes = {{0, QStringLiteral("None")}, {1, QStringLiteral("1")}};
const QMap<int, QString> jaNeinCodes
    = {{0, QStringLiteral("None")}, {1, QStringLiteral("1")}, {2, QStringLiteral("2")}};

} // namespace

FORMKERN_ENUM_LEAF(Enum_INDEXFELD_PERSON_AB_1_BaseCType, personCodes)
FORMKERN_ENUM_LEAF(Enum_Anl_34a_Betr_Ek_Art_E2910041_CType, einkunftsartCodes)
FORMKERN_ENUM_LEAF(Enum_Anl_34a_Betr_Nachverst_Uebertragung_Art_E2910171_CType, uebertragungsartCodes)
FORMKERN_ENUM_LEAF(Ja1BaseCType, jaCodes)
FORMKERN_ENUM_LEAF(JaNein12BaseCType, jaNeinCodes)
