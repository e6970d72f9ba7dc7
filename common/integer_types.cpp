#include <exml/integer_types.h>

#include <core/private/leaf_p.h>

using namespace Formkern::EXML;

// The fixed-length String_ types of this layout hold digits as a number and
// write them zero-padded to their length: a postal code 1067 is "01067".

FORMKERN_INTEGER_LEAF(String_MinL2_MaxL2_Muster1570_CType, 2)
FORMKERN_INTEGER_LEAF(String_MinL4_MaxL4_Musterm1643987249_CType, 4)
FORMKERN_INTEGER_LEAF(String_MinL5_MaxL5_Muster676297287_CType, 5)
FORMKERN_INTEGER_LEAF(GanzzahlPosOhneFuehrNull_MaxVK12_CType, 0)
FORMKERN_INTEGER_LEAF(GanzzahlNichtNegOhneFuehrNull_MaxVK12_CType, 0)
FORMKERN_INTEGER_LEAF(GanzzahlOhneFuehrNull_MaxVK12_CType, 0)
