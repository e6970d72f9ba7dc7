// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a diff: what changed from one return to another.
#pragma once

#include "commands.h"

// Reads `before` and options.after (each a saved return or an ELSTER
// document, taken over completely) and writes their differences to
// `target`: one a line, or the report. Exit status 0 when they are equal,
// 1 when they differ, 2 when either is no return.
void diff(const Options &options, const QString &before, const QString &target, Outcome &outcome);

// The command's help; %1 is the default bound of --max-size.
extern const char diffHelp[];
