#include <exml/idnr_types.h>

#include <core/private/leaf_p.h>

using namespace Formkern::EXML;

FORMKERN_IDNR_LEAF(IDNrBaseCType)
