// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a_manual: writes e34a's manual page, from the table that --help is built from, to the file it is given.
#include "commandline.h"

#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    QFile file(QFile::decodeName(argv[1]));
    const QByteArray page = manualPage().toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(page) != page.size() || !file.flush()) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[1], file.errorString().toUtf8().constData());
        return 1;
    }
    return 0;
}
