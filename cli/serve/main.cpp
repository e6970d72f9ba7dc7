// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The service program that "e34a serve" runs in its own place: only it links libmicrohttpd and libsystemd.
#include "serve.h"

#include "../commandline.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    // e34a has checked the command line before it ran this program with
    // it; a command line given by hand is checked as e34a would.
    const CommandLine line = programCommandLine(argc, argv);
    if (!line.error.isEmpty())
        return usageError(line, line.error);
    if (!line.command || line.command->command != Command::Serve)
        return usageError(line, QStringLiteral("this program runs only '%1 serve'").arg(programName()));
    QString error = optionNotTaken(line);
    if (!error.isEmpty())
        return usageError(line, error);
    const int status = runServe(line, error);
    return error.isEmpty() ? status : usageError(line, error);
}
