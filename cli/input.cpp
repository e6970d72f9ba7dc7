// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What e34a reads: files and standard input within the size bound, and the library's warnings.
#include "input.h"

#include "output.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

QString displayName(const QString &source)
{
    return source == QLatin1String("-") ? QStringLiteral("standard input") : printablePath(source);
}

namespace {

QString cannotRead(const QString &source, const QString &why)
{
    return QStringLiteral("cannot read %1: %2").arg(displayName(source), reason(why));
}

QString tooLarge(const QString &source, qint64 size, qint64 maxBytes)
{
    return QStringLiteral("%1 is larger than any return (%2 bytes, at most %3 are read; --max-size raises the bound)")
        .arg(displayName(source), size < 0 ? QStringLiteral("more than %1").arg(maxBytes) : QString::number(size))
        .arg(maxBytes);
}

bool readAll(const QString &source, qint64 maxBytes, QByteArray &bytes, QString &error)
{
    QFile file;
    bool opened = false;
    if (source == QLatin1String("-")) {
        opened = file.open(stdin, QIODevice::ReadOnly);
    } else {
        // The name as its bytes, which need not be UTF-8.
        const int fd = ::open(pathBytes(source).constData(), O_RDONLY | O_CLOEXEC);
        struct stat status;
        if (fd < 0 || (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode))) {
            error = cannotRead(source, systemReason(fd < 0 ? errno : EISDIR));
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        opened = file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
        if (!opened)
            ::close(fd);
    }
    if (!opened) {
        error = cannotRead(source, file.errorString());
        return false;
    }
    // A regular file says its size: one far too large is refused unread.
    struct stat status;
    const bool regular = ::fstat(file.handle(), &status) == 0 && S_ISREG(status.st_mode);
    if (regular && status.st_size > maxBytes) {
        error = tooLarge(source, status.st_size, maxBytes);
        return false;
    }
    if (regular) {
        bytes = file.readAll();
    } else {
        // Anything else (a pipe) is read up to the bound.
        while (bytes.size() <= maxBytes) {
            const QByteArray chunk = file.read(1 << 16);
            if (chunk.isEmpty())
                break;
            bytes += chunk;
        }
    }
    if (file.error() != QFileDevice::NoError) {
        error = cannotRead(source, file.errorString());
        return false;
    }
    if (bytes.size() > maxBytes) {
        error = tooLarge(source, -1, maxBytes);
        return false;
    }
    return true;
}

// ---- the library's warnings ----------------------------------------------

thread_local WarningCollector *collector = nullptr;
QtMessageHandler previousHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (collector && (type == QtWarningMsg || type == QtCriticalMsg))
        collector->add(message);
    else if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

bool readInput(const QString &source, qint64 maxBytes, QByteArray &bytes, QString &error)
{
    return readAll(source, maxBytes, bytes, error);
}

WarningCollector::WarningCollector()
    : m_outer(collector)
{
    static std::once_flag installed;
    std::call_once(installed, [] { previousHandler = qInstallMessageHandler(collect); });
    collector = this;
}

WarningCollector::~WarningCollector() { collector = m_outer; }

void WarningCollector::add(const QString &message)
{
    if (m_warnings.size() < kept)
        m_warnings.append(message);
    else
        ++m_more;
}
