// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a serve in a build without libmicrohttpd: says how to get it.
#include "serve.h"

#include <cstdio>

int runServe(const QStringList &)
{
    std::fprintf(stderr,
        "e34a: serve is not built in: libmicrohttpd and libsystemd were not found when e34a was built "
        "(Debian: apt-get install pkg-config libmicrohttpd-dev libsystemd-dev, then build again)\n");
    return 2;
}
