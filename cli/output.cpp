// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What e34a writes: standard output, files replaced atomically, devices and pipes.
#include "output.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString reason(const QString &systemText)
{
    if (systemText.isEmpty())
        return QStringLiteral("unknown error");
    return systemText.at(0).toLower() + systemText.mid(1);
}

bool contains(const QByteArray &bytes, const char *part)
{
    return ::memmem(bytes.constData(), size_t(bytes.size()), part, std::strlen(part)) != nullptr;
}

namespace {

QString cannotWrite(const QString &name, const QString &why)
{
    return QStringLiteral("cannot write %1: %2").arg(name, reason(why));
}

bool writeStream(QFile &file, const QString &name, const Writer &write, QString &error)
{
    if (!write(file, error))
        return false;
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        error = cannotWrite(name, file.errorString());
        return false;
    }
    return true;
}

} // namespace

bool writeTo(const QString &target, const Writer &write, QString &error)
{
    if (target == QLatin1String("-")) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly)) {
            error = cannotWrite(QStringLiteral("standard output"), out.errorString());
            return false;
        }
        return writeStream(out, QStringLiteral("standard output"), write, error);
    }

    struct stat status;
    const QByteArray path = QFile::encodeName(target);
    if (::stat(path.constData(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
        // A device, pipe or socket stays what it is: renaming a file over it
        // would replace it (and, run as root, a device of the system).
        const int fd = ::open(path.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) {
            error = cannotWrite(target, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        QFile out;
        if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            error = cannotWrite(target, out.errorString());
            return false;
        }
        return writeStream(out, target, write, error);
    }

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        error = cannotWrite(target, file.errorString());
        return false;
    }
    if (!write(file, error)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = cannotWrite(target, file.errorString());
        return false;
    }
    return true;
}
