// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a serve: the library as an HTTP service (the command line, the listening socket).
#include "serve.h"

#include "../input.h"
#include "../output.h"
#include "language.h"
#include "server.h"

#include <e34a/v2021/document.h>

#include <QCommandLineParser>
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

const char serveHelp[] = R"(Usage: e34a serve [OPTIONS]

Reads returns from HTTP requests and answers what the other commands write:
POST /v1/xml, /v1/json and /v1/check take a saved return (JSON) or an ELSTER
document (XML) and answer the same bytes as e34a xml, json and check (the
findings as JSON), POST /v1/batch many returns at once; GET /v1/template,
/openapi.json (the description of every resource), /healthz and /metrics
(Prometheus). Messages are German or English, as Accept-Language asks.
It listens on 127.0.0.1:8034 unless told otherwise, or on the socket that
systemd hands over (socket activation). SIGTERM or SIGINT stops it: no new
requests are taken, those in flight are answered, then it exits.

Options:
  --listen ADDR:PORT    listen on this address and port (default
                        127.0.0.1:8034; [::1]:8034 for IPv6; port 0 takes a
                        free port, which the first line of the log names)
  --socket PATH         listen on a Unix socket instead
  -j, --jobs N          requests worked on at once (default: the number of
                        cores)
  --max-size BYTES      refuse a larger body with 413, unread (default %1,
                        as the other commands; K, M, G multiply by 1024)
  --max-connections N   open connections (default 512); beyond them 503
  --max-requests N      requests in flight (default 256); beyond them 503
                        with Retry-After, as when the bodies held would
                        pass N x the size bound (-j times --max-size)
  --read-timeout S      seconds for a request to arrive whole, or for its
                        answer to be taken (default 30); a slower client is
                        cut off
  --idle-timeout S      seconds a connection may be silent (default 10)
  --shutdown-timeout S  seconds for the requests in flight after SIGTERM
                        (default 20); then the service ends anyway (exit 1)

Standard error has one line per request: its id (also the X-Request-Id
header), method, path, status, bytes in and out, time. Never anything of
its body or query.

Example:
  e34a serve -j 8 --listen 127.0.0.1:8034
  curl -H 'Content-Type: application/json' --data-binary @return.json \
       http://127.0.0.1:8034/v1/xml
)";

int fail(const QString &message)
{
    std::fprintf(stderr, "e34a: serve: %s\n", message.toUtf8().constData());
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

int runServe(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption listen(QStringLiteral("listen"), QString(), QStringLiteral("ADDR:PORT"));
    const QCommandLineOption socket(QStringLiteral("socket"), QString(), QStringLiteral("PATH"));
    const QCommandLineOption jobs({QStringLiteral("j"), QStringLiteral("jobs")}, QString(), QStringLiteral("N"));
    const QCommandLineOption maxSize(QStringLiteral("max-size"), QString(), QStringLiteral("BYTES"));
    const QCommandLineOption maxConnections(QStringLiteral("max-connections"), QString(), QStringLiteral("N"));
    const QCommandLineOption maxRequests(QStringLiteral("max-requests"), QString(), QStringLiteral("N"));
    const QCommandLineOption readTimeout(QStringLiteral("read-timeout"), QString(), QStringLiteral("S"));
    const QCommandLineOption idleTimeout(QStringLiteral("idle-timeout"), QString(), QStringLiteral("S"));
    const QCommandLineOption shutdownTimeout(QStringLiteral("shutdown-timeout"), QString(), QStringLiteral("S"));
    parser.addOptions(
        {help, listen, socket, jobs, maxSize, maxConnections, maxRequests, readTimeout, idleTimeout, shutdownTimeout});
    if (!parser.parse(QStringList{QStringLiteral("e34a serve")} + arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        return fail(unknown.isEmpty()
                ? parser.errorText()
                : QStringLiteral("unknown option '%1%2'")
                      .arg(unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), unknown.first()));
    }
    if (parser.isSet(help)) {
        const QByteArray text = QString::fromLatin1(serveHelp).arg(largestDocumentBytes()).toUtf8();
        return std::fwrite(text.constData(), 1, size_t(text.size()), stdout) == size_t(text.size())
                && std::fflush(stdout) == 0
            ? 0
            : fail(QStringLiteral("cannot write the help: %1").arg(reason(systemError())));
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("takes no arguments, only options ('e34a serve --help')"));

    Serve::Settings settings;
    settings.workers = QThread::idealThreadCount();
    settings.maxBytes = largestDocumentBytes();
    struct Number
    {
        const QCommandLineOption &option;
        int &value;
        int most;
    };
    const Number numbers[] = {
        {jobs, settings.workers, 1024},
        {maxConnections, settings.maxConnections, 1 << 20},
        {maxRequests, settings.maxRequests, 1 << 20},
        {readTimeout, settings.readTimeout, 86400},
        {idleTimeout, settings.idleTimeout, 86400},
        {shutdownTimeout, settings.shutdownTimeout, 86400},
    };
    for (const Number &n : numbers) {
        if (!parser.isSet(n.option))
            continue;
        n.value = count(parser.value(n.option), n.most);
        if (n.value < 0)
            return fail(QStringLiteral("--%1 needs a number from 1 to %2, not '%3'")
                            .arg(n.option.names().last())
                            .arg(n.most)
                            .arg(parser.value(n.option)));
    }
    if (parser.isSet(maxSize)) {
        settings.maxBytes = parseBytes(parser.value(maxSize));
        if (settings.maxBytes < 0)
            return fail(QStringLiteral("--max-size needs a number of bytes, not '%1'").arg(parser.value(maxSize)));
    }

    Serve::Listener listener;
    QString error;
    const int fromSystemd = handedOver(listener, error);
    if (fromSystemd < 0)
        return fail(error);
    if (fromSystemd > 0 && (parser.isSet(listen) || parser.isSet(socket)))
        return fail(QStringLiteral("systemd hands over a socket; --listen and --socket are not taken then"));
    if (parser.isSet(listen) && parser.isSet(socket))
        return fail(QStringLiteral("--listen and --socket exclude each other"));
    if (fromSystemd == 0
        && !(parser.isSet(socket)
                ? listenOnSocket(parser.value(socket), listener, error)
                : listenOn(
                    parser.isSet(listen) ? parser.value(listen) : QStringLiteral("127.0.0.1:8034"), listener, error)))
        return fail(error);

    // The service's resources live in a static library, which registers
    // them only when asked.
    Q_INIT_RESOURCE(serve);
    qInstallMessageHandler(dropMessage);
    if (!Serve::installTranslations())
        return fail(QStringLiteral("the German messages cannot be loaded"));
    return Serve::serve(settings, listener);
}
