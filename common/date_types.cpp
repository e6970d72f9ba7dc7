#include <exml/date_types.h>

#include <core/private/leaf_p.h>

using namespace Formkern::EXML;

FORMKERN_DATE_LEAF(DatumTTpMMpJJJJBekanntBaseCType)
