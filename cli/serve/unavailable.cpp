// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a serve in a build without libmicrohttpd: says how to get it.
#include "serve.h"

#include "../commandline.h"

#include <cstdio>

int runServe(const CommandLine &, QString &)
{
    std::fprintf(stderr,
        "%s: serve is not built in: libmicrohttpd and libsystemd were not found when it was built "
        "(Debian: apt-get install pkg-config libmicrohttpd-dev libsystemd-dev, then build again)\n",
        programName().toUtf8().constData());
    return 2;
}
