#include <exml/integer_types.h>

#include <core/private/leaf_p.h>

using namespace Formkern::EXML;

// The fixed-length String_ types of this layout write their number
// zero-padded to their m_maxLength; the Ganzzahl types without padding. A
// saved number sets DruckNull only when its text reads as 0: one that cannot
// be read or stored is not filed as 0.
FORMKERN_INTEGER_LEAF(String_MinL2_MaxL2_Muster1570_CType, ZeroText)
FORMKERN_INTEGER_LEAF(String_MinL4_MaxL4_Musterm1643987249_CType, ZeroText)
FORMKERN_INTEGER_LEAF(String_MinL5_MaxL5_Muster676297287_CType, ZeroText)
FORMKERN_INTEGER_LEAF(GanzzahlPosOhneFuehrNull_MaxVK12_CType, ZeroText)
FORMKERN_INTEGER_LEAF(GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType, ZeroText)
FORMKERN_INTEGER_LEAF(GanzzahlOhneFuehrNull_MaxVK12_CType, ZeroText)

// The rule of whole numbers for EnumType's numbers, under Qt 5 and Qt 6 alike.
bool Formkern::Detail::readWholeNumber(const QString &text, int &value)
{
    return readInteger(text, value) == TextRead::Read;
}
