// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a serve: the library as an HTTP service (the command line, the listening socket).
#include "serve.h"

#include "../commandline.h"
#include "../input.h"
#include "../output.h"
#include "language.h"
#include "server.h"

#include <e34a/v2021/document.h>

#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <systemd/sd-daemon.h>
#include <unistd.h>

using namespace Formkern::EXML::E34A::V2021;

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "%s: serve: %s\n", programName().toUtf8().constData(), message.toUtf8().constData());
    return 2;
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Qt's messages may quote what they were handed, a value of a return for
// the library's warnings; in the service none of them reaches the log.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) { }

// "127.0.0.1:8034", "[::1]:8034": a socket listening there.
bool listenOn(const QString &address, Serve::Listener &listener, QString &error)
{
    const int colon = address.lastIndexOf(QLatin1Char(':'));
    QString host = address.left(colon);
    const QString port = address.mid(colon + 1);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
    addrinfo *found = nullptr;
    if (colon < 0 || host.isEmpty() || port.isEmpty()
        || getaddrinfo(host.toLatin1().constData(), port.toLatin1().constData(), &hints, &found) != 0) {
        error = QStringLiteral("--listen needs ADDRESS:PORT with a numeric address (127.0.0.1:8034, [::1]:8034), "
                               "not '%1'")
                    .arg(address);
        return false;
    }
    const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const int on = 1;
    if (fd < 0 || ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0
        || (found->ai_family == AF_INET6 && ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on) != 0)
        || ::bind(fd, found->ai_addr, found->ai_addrlen) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        error = QStringLiteral("cannot listen on %1: %2").arg(address, reason(systemError()));
        freeaddrinfo(found);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    freeaddrinfo(found);
    // The port it took, for port 0.
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&bound), &length);
    char name[NI_MAXHOST];
    char service[NI_MAXSERV];
    getnameinfo(reinterpret_cast<sockaddr *>(&bound), length, name, sizeof name, service, sizeof service,
        NI_NUMERICHOST | NI_NUMERICSERV);
    const QString shown = bound.ss_family == AF_INET6 ? QStringLiteral("[%1]").arg(QString::fromLatin1(name))
                                                      : QString::fromLatin1(name);
    listener.fd = fd;
    listener.name = QStringLiteral("http://%1:%2").arg(shown, QString::fromLatin1(service));
    return true;
}

// A Unix socket at `path`; one left behind by a service that is gone is
// replaced, one that is in use is not.
bool listenOnSocket(const QString &path, Serve::Listener &listener, QString &error)
{
    const QByteArray file = path.toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (file.isEmpty() || size_t(file.size()) >= sizeof address.sun_path) {
        error = QStringLiteral("--socket needs a path of 1 to %1 bytes").arg(sizeof address.sun_path - 1);
        return false;
    }
    std::memcpy(address.sun_path, file.constData(), size_t(file.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    struct stat status;
    if (fd >= 0 && ::lstat(file.constData(), &status) == 0) {
        const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool stale = S_ISSOCK(status.st_mode)
            && ::connect(probe, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 && errno == ECONNREFUSED;
        ::close(probe);
        if (!stale) {
            error = S_ISSOCK(status.st_mode) ? QStringLiteral("%1 is in use by another service").arg(path)
                                             : QStringLiteral("%1 exists and is no socket").arg(path);
            ::close(fd);
            return false;
        }
        ::unlink(file.constData());
    }
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(fd, SOMAXCONN) != 0) {
        error = QStringLiteral("cannot listen on %1: %2").arg(path, reason(systemError()));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    listener.fd = fd;
    listener.name = QStringLiteral("unix:") + path;
    listener.ownPath = path;
    return true;
}

// The socket systemd hands over (LISTEN_FDS, LISTEN_PID): 0 when there is
// none, 1 when `listener` has it, -1 on an error.
int handedOver(Serve::Listener &listener, QString &error)
{
    const int count = sd_listen_fds(1);
    if (count < 0) {
        errno = -count;
        error = QStringLiteral("cannot take the sockets systemd hands over: %1").arg(reason(systemError()));
        return -1;
    }
    if (count == 0)
        return 0;
    const int fd = SD_LISTEN_FDS_START;
    if (count > 1 || sd_is_socket(fd, AF_UNSPEC, SOCK_STREAM, 1) <= 0) {
        error = QStringLiteral("systemd hands over %1 sockets; one listening stream socket is needed").arg(count);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    listener.fd = fd;
    listener.name = QStringLiteral("the socket from systemd");
    return 1;
}

// A whole number from 1 to `most`, or -1.
int count(const QString &text, int most)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 1 && value <= most ? value : -1;
}

} // namespace

int runServe(const CommandLine &line, QString &usageError)
{
    if (!line.files.isEmpty()) {
        usageError = QStringLiteral("serve takes no arguments, only options: '%1'").arg(line.files.first());
        return 2;
    }
    Serve::Settings settings;
    settings.workers = QThread::idealThreadCount();
    settings.maxBytes = largestDocumentBytes();
    struct Number
    {
        Option option;
        int &value;
        int most;
    };
    const Number numbers[] = {
        {Option::Jobs, settings.workers, 1024},
        {Option::MaxConnections, settings.maxConnections, 1 << 20},
        {Option::MaxRequests, settings.maxRequests, 1 << 20},
        {Option::ReadTimeout, settings.readTimeout, 86400},
        {Option::IdleTimeout, settings.idleTimeout, 86400},
        {Option::ShutdownTimeout, settings.shutdownTimeout, 86400},
    };
    for (const Number &n : numbers) {
        const GivenOption *given = line.last(n.option);
        if (!given)
            continue;
        n.value = count(given->value, n.most);
        if (n.value < 0) {
            usageError = QStringLiteral("option '%1' needs a number from 1 to %2, not '%3'")
                             .arg(given->spelling)
                             .arg(n.most)
                             .arg(given->value);
            return 2;
        }
    }
    if (const GivenOption *maxSize = line.last(Option::MaxSize)) {
        settings.maxBytes = parseBytes(maxSize->value);
        if (settings.maxBytes < 0) {
            usageError = QStringLiteral("option '%1' needs a number of bytes, not '%2'")
                             .arg(maxSize->spelling, maxSize->value);
            return 2;
        }
    }
    const GivenOption *listen = line.last(Option::Listen);
    const GivenOption *socket = line.last(Option::Socket);
    if (listen && socket) {
        usageError = QStringLiteral("options '%1' and '%2' exclude each other").arg(listen->spelling, socket->spelling);
        return 2;
    }

    Serve::Listener listener;
    QString error;
    const int fromSystemd = handedOver(listener, error);
    if (fromSystemd < 0)
        return fail(error);
    if (fromSystemd > 0 && (listen || socket))
        return fail(QStringLiteral("systemd hands over a socket; --listen and --socket are not taken then"));
    if (fromSystemd == 0
        && !(socket ? listenOnSocket(socket->value, listener, error)
                    : listenOn(listen ? listen->value : QStringLiteral("127.0.0.1:8034"), listener, error)))
        return fail(error);

    // The service's resources live in a static library, which registers
    // them only when asked.
    Q_INIT_RESOURCE(serve);
    qInstallMessageHandler(dropMessage);
    if (!Serve::installTranslations())
        return fail(QStringLiteral("the German messages cannot be loaded"));
    return Serve::serve(settings, listener);
}
