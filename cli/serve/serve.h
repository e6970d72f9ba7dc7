// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a serve: the library as an HTTP service (the command's entry).
#pragma once

#include <QStringList>

// Runs "e34a serve" with the arguments after "serve"; returns the exit
// status. Built without libmicrohttpd, it says so and fails.
int runServe(const QStringList &arguments);
