// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a serve: the library as an HTTP service (the command's entry).
#pragma once

#include <QString>

struct CommandLine;

// Runs "e34a serve" with its options, parsed by the one table of e34a;
// returns the exit status. An argument, or an option value it cannot take, is said in
// `usageError` (and 2 returned), for main() to say as every usage error.
// Built without libmicrohttpd, it says so and fails.
int runServe(const CommandLine &line, QString &usageError);
