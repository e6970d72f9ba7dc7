// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a serve: finds the service program beside e34a (the build) or in its libexec folder (installed) and runs it.
#include "launch.h"

#include "commandline.h"
#include "commands.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <unistd.h>

int runServeProgram(char **argv)
{
#if FORMKERN_SERVE_BUILT
    // e34a itself links no HTTP library: loading libmicrohttpd, libsystemd
    // and what they pull in (GnuTLS among them) took longer than reading a
    // small return.
    const QString folder = QCoreApplication::applicationDirPath();
    const QStringList places{folder + QStringLiteral("/" FORMKERN_SERVE_PROGRAM),
        folder + QStringLiteral("/" FORMKERN_BIN_TO_LIBEXEC "/" FORMKERN_SERVE_PROGRAM)};
    for (const QString &place : places) {
        const QFileInfo program(place);
        if (!program.isFile() || !program.isExecutable())
            continue;
        const QString path = program.canonicalFilePath();
        ::execv(QFile::encodeName(path).constData(), argv);
        printError(QStringLiteral("cannot run the service program %1: %2")
                       .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        return Failure;
    }
    printError(QStringLiteral("serve needs the service program %1, which is not installed (looked for %2)")
                   .arg(QStringLiteral(FORMKERN_SERVE_PROGRAM), places.join(QStringLiteral(" and "))));
#else
    Q_UNUSED(argv);
    printError(QStringLiteral("serve is not built in: libmicrohttpd and libsystemd were not found when it was built "
                              "(Debian: apt-get install pkg-config libmicrohttpd-dev libsystemd-dev, then build again)"));
#endif
    return Failure;
}
