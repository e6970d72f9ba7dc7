// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The operations of the groups of the test's version 2099, folds over their tables.
#include <e34a/v2099/groups.h>

#include <e34a/v2099/format_p.h>
#include <e34a/v2099/tables_p.h>

using namespace Formkern::EXML::E34A::V2099;

FORMKERN_GROUP_OPERATIONS(Entn_BW_1341750065_CType)

FORMKERN_GROUP_VALUE_OPERATIONS(E34a_CType)
FORMKERN_ROOT_IO(E34a_CType, Format)

const unsigned int E34a_CType::Version;
