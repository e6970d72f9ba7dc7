// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The field tables of the groups of the test's version 2099.
#pragma once

#include <common/tables_p.h>
#include <core/private/composite_p.h>
#include <e34a/v2099/groups.h>

// clang-format off
FORMKERN_SCHEMA(Formkern::EXML::E34A::V2099::Entn_BW_1341750065_CType,
                FORMKERN_FIELD(E2910141),
                FORMKERN_FIELD(E2910151),
                FORMKERN_FIELD(E2910161))

FORMKERN_SCHEMA(Formkern::EXML::E34A::V2099::E34a_CType,
                FORMKERN_FIELD(Entn_BW))
// clang-format on
