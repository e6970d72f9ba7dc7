// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a serve's HTTP server: libmicrohttpd, the workers, the bounds, the log and the end on SIGTERM.
#include "server.h"

#include "handler.h"
#include "language.h"
#include "metrics.h"

#include <QRandomGenerator>

#include <microhttpd.h>
#include <systemd/sd-daemon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <unordered_set>
#include <vector>

#include <sys/socket.h>

namespace Serve {
namespace {

using Clock = std::chrono::steady_clock;

// A connection as the sweeper sees it: the socket, and when the client must
// have sent its request, or taken its answer, by.
struct Link
{
    int fd = -1;
    Clock::time_point deadline;
    bool timed = true; // not while its request is with a worker
    bool cut = false;
};

// One request, from its head to its end.
struct Exchange
{
    enum class State { Body, Working, Ready, Answered };

    MHD_Connection *connection = nullptr;
    Clock::time_point start;
    Endpoint endpoint = Endpoint::Other;
    const char *method = "OTHER";
    QByteArray requestId;
    Job job;
    State state = State::Answered;
    QByteArray body;
    qint64 received = 0; // bytes of the body, also those dropped
    qint64 reserved = 0; // bytes of the bound held for the body
    bool discarding = false; // the body outgrew the bound: read, dropped, then 413
    Answer answer; // the worker's
    int status = 0;
    qint64 sent = 0;
};

// The methods the log names; any other token is logged as OTHER.
const char *methodLabel(const char *method)
{
    static const char *const known[] = {"GET", "HEAD", "POST", "PUT", "DELETE", "PATCH", "OPTIONS", "TRACE", "CONNECT"};
    for (const char *m : known) {
        if (qstrcmp(method, m) == 0)
            return m;
    }
    return "OTHER";
}

void writeLog(const QByteArray &line)
{
    static std::mutex mutex;
    const std::lock_guard<std::mutex> lock(mutex);
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

void freeBody(void *body) { delete static_cast<QByteArray *>(body); }

class Server
{
public:
    Server(const Settings &settings, const Listener &listener)
        : m_settings(settings)
        , m_listener(listener)
        , m_bodyBound(settings.maxBytes * settings.workers)
        , m_idPrefix(QByteArray::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, '0'))
    {
    }

    int run();

private:
    // ---- libmicrohttpd's callbacks ----
    static MHD_Result onRequest(void *cls, MHD_Connection *connection, const char *url, const char *method,
        const char *version, const char *uploadData, size_t *uploadSize, void **context);
    static void onCompleted(void *cls, MHD_Connection *connection, void **context, MHD_RequestTerminationCode code);
    static void onConnection(
        void *cls, MHD_Connection *connection, void **socketContext, MHD_ConnectionNotificationCode code);
    static void *onRequestLine(void *cls, const char *uri, MHD_Connection *connection);

    MHD_Result begin(MHD_Connection *connection, Exchange &x, const char *url, const char *method);
    MHD_Result receive(Exchange &x, const char *data, size_t size);
    MHD_Result bodyDone(MHD_Connection *connection, Exchange &x);
    MHD_Result send(MHD_Connection *connection, Exchange &x, const Answer &answer, bool close = false);
    void completed(MHD_Connection *connection, Exchange *x, MHD_RequestTerminationCode code);

    Answer overloaded(const Exchange &x) const;
    bool reserve(qint64 bytes);
    void release(Exchange &x);
    Gauges gauges() const;

    // ---- the connections' deadlines ----
    static Link *linkOf(MHD_Connection *connection);
    void setDeadline(Link *link, bool timed);
    void sweep();

    // ---- the workers ----
    void work();
    void push(Exchange *x);

    bool startDaemon();
    void drainAndStop();

    const Settings m_settings;
    const Listener m_listener;
    const qint64 m_bodyBound;
    const QByteArray m_idPrefix;
    MHD_Daemon *m_daemon = nullptr;
    Metrics m_metrics;

    std::atomic<quint64> m_nextId{0};
    std::atomic<qint64> m_inFlight{0};
    std::atomic<qint64> m_connections{0};
    std::atomic<qint64> m_bodyBytes{0};
    std::atomic<bool> m_draining{false};

    std::mutex m_linksMutex;
    std::unordered_set<Link *> m_links;

    mutable std::mutex m_queueMutex;
    std::condition_variable m_queueReady;
    std::deque<Exchange *> m_queue;
    bool m_stopWorkers = false;
    std::vector<std::thread> m_workers;
};

// ---- callbacks ------------------------------------------------------------

MHD_Result Server::onRequest(void *cls, MHD_Connection *connection, const char *url, const char *method, const char *,
    const char *uploadData, size_t *uploadSize, void **context)
{
    auto *server = static_cast<Server *>(cls);
    try {
        auto *x = static_cast<Exchange *>(*context);
        if (!x) {
            x = new Exchange;
            x->connection = connection;
            *context = x;
            return server->begin(connection, *x, url, method);
        }
        switch (x->state) {
        case Exchange::State::Body:
            if (*uploadSize > 0) {
                const size_t size = *uploadSize;
                *uploadSize = 0;
                return server->receive(*x, uploadData, size);
            }
            return server->bodyDone(connection, *x);
        case Exchange::State::Ready: {
            const Answer answer = std::move(x->answer);
            x->answer = Answer();
            return server->send(connection, *x, answer);
        }
        case Exchange::State::Working:
        case Exchange::State::Answered:
            // Data after an early answer is dropped.
            *uploadSize = 0;
            return MHD_YES;
        }
    } catch (...) {
    }
    return MHD_NO;
}

void Server::onCompleted(void *cls, MHD_Connection *connection, void **context, MHD_RequestTerminationCode code)
{
    auto *x = static_cast<Exchange *>(*context);
    *context = nullptr;
    if (x)
        static_cast<Server *>(cls)->completed(connection, x, code);
}

void Server::onConnection(
    void *cls, MHD_Connection *connection, void **socketContext, MHD_ConnectionNotificationCode code)
{
    auto *server = static_cast<Server *>(cls);
    const std::lock_guard<std::mutex> lock(server->m_linksMutex);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
        auto *link = new Link;
        link->fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd;
        link->deadline = Clock::now() + std::chrono::seconds(server->m_settings.readTimeout);
        server->m_links.insert(link);
        *socketContext = link;
        ++server->m_connections;
    } else {
        auto *link = static_cast<Link *>(*socketContext);
        server->m_links.erase(link);
        delete link;
        *socketContext = nullptr;
        --server->m_connections;
    }
}

// A request's deadline starts with its first line.
void *Server::onRequestLine(void *cls, const char *, MHD_Connection *connection)
{
    static_cast<Server *>(cls)->setDeadline(linkOf(connection), true);
    return nullptr;
}

// ---- one request ----------------------------------------------------------

// What the header fields of a request amount to.
struct HeaderFacts
{
    int fields = 0;
    qint64 bytes = 0;
    int lengths = 0; // Content-Length fields
    int encodings = 0; // Transfer-Encoding fields
};

MHD_Result countHeader(void *cls, MHD_ValueKind, const char *key, const char *value)
{
    auto *facts = static_cast<HeaderFacts *>(cls);
    ++facts->fields;
    facts->bytes += qint64(qstrlen(key)) + qint64(qstrlen(value)) + 4;
    facts->lengths += qstricmp(key, "Content-Length") == 0;
    facts->encodings += qstricmp(key, "Transfer-Encoding") == 0;
    return MHD_YES;
}

// A "%00" in the path or the query would end the decoded text there
// ("/v1/xml%00" read as "/v1/xml"): such a text stays undecoded.
size_t unescape(void *, MHD_Connection *, char *text)
{
    if (std::strstr(text, "%00"))
        return std::strlen(text);
    return MHD_http_unescape(text);
}

MHD_Result collectParameter(void *cls, MHD_ValueKind, const char *key, const char *value)
{
    static_cast<Fields *>(cls)->append({QByteArray(key), value ? QByteArray(value) : QByteArray()});
    return MHD_YES;
}

MHD_Result Server::begin(MHD_Connection *connection, Exchange &x, const char *url, const char *method)
{
    x.start = Clock::now();
    ++m_inFlight;
    x.endpoint = endpointOf(url);
    x.requestId = m_idPrefix + '-' + QByteArray::number(++m_nextId, 16);
    x.method = methodLabel(method);

    Head head;
    head.method = method;
    head.path = url;
    head.requestId = x.requestId;
    head.language = negotiate(MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Accept-Language"));
    x.job.language = head.language;
    const LanguageScope scope(head.language);

    HeaderFacts facts;
    MHD_get_connection_values(connection, MHD_HEADER_KIND, &countHeader, &facts);
    if (facts.fields > Settings::maxHeaderFields || facts.bytes > Settings::maxHeaderBytes)
        return send(connection, x,
            problem(Problem::HeadersTooLarge,
                headersTooLargeDetail(Settings::maxHeaderFields, Settings::maxHeaderBytes), x.requestId),
            true);
    // Two lengths, or a length beside chunks: a proxy in front may have
    // read another body than libmicrohttpd would (request smuggling).
    if (facts.lengths > 1 || (facts.lengths > 0 && facts.encodings > 0))
        return send(connection, x, problem(Problem::BadRequest, ambiguousLengthDetail(), x.requestId), true);
    if (m_draining) {
        // Another instance may take it (behind a load balancer).
        Answer answer = problem(Problem::Stopping, stoppingDetail(), x.requestId);
        answer.headers.append({QByteArrayLiteral("Retry-After"), QByteArrayLiteral("1")});
        return send(connection, x, answer, true);
    }

    MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, &collectParameter, &head.query);
    if (const char *type = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Content-Type"))
        head.contentType = QByteArray(type);
    Admission admission = admit(head);
    if (admission.answer)
        return send(connection, x, *admission.answer);

    // Health and metrics answer also when the service is full.
    if (x.endpoint == Endpoint::Metrics)
        return send(connection, x,
            Answer{200, QByteArrayLiteral("text/plain; version=0.0.4; charset=utf-8"), m_metrics.text(gauges()), {}});
    if (m_connections > m_settings.maxConnections || m_inFlight > m_settings.maxRequests)
        return send(connection, x, overloaded(x), m_connections > m_settings.maxConnections);

    // The body: refused unread when it says it is too large; a body of
    // unknown length (chunked) holds the whole bound until it is read.
    qint64 length = -1;
    if (const char *given = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Content-Length"))
        length = QByteArray(given).trimmed().toLongLong();
    if (length > m_settings.maxBytes)
        return send(
            connection, x, problem(Problem::ContentTooLarge, tooLargeDetail(m_settings.maxBytes), x.requestId), true);
    const qint64 wanted = length >= 0 ? length : m_settings.maxBytes;
    if (!reserve(wanted))
        return send(connection, x, overloaded(x));
    x.reserved = wanted;
    x.job = admission.job;
    x.state = Exchange::State::Body;
    x.body.reserve(int(std::min<qint64>(length >= 0 ? length : 0, 1 << 20)));
    return MHD_YES;
}

MHD_Result Server::receive(Exchange &x, const char *data, size_t size)
{
    x.received += qint64(size);
    if (x.discarding)
        return MHD_YES;
    if (x.received > m_settings.maxBytes) {
        x.discarding = true;
        x.body = QByteArray();
        return MHD_YES;
    }
    x.body.append(data, int(size));
    return MHD_YES;
}

MHD_Result Server::bodyDone(MHD_Connection *connection, Exchange &x)
{
    if (x.discarding) {
        const LanguageScope scope(x.job.language);
        return send(
            connection, x, problem(Problem::ContentTooLarge, tooLargeDetail(m_settings.maxBytes), x.requestId), true);
    }
    x.state = Exchange::State::Working;
    setDeadline(linkOf(connection), false);
    MHD_suspend_connection(connection);
    push(&x);
    return MHD_YES;
}

Answer Server::overloaded(const Exchange &x) const
{
    const LanguageScope scope(x.job.language);
    Answer answer = problem(Problem::Overloaded, overloadedDetail(), x.requestId);
    answer.headers.append({QByteArrayLiteral("Retry-After"), QByteArrayLiteral("1")});
    return answer;
}

// Which answers carry messages, and so depend on Accept-Language.
bool hasMessages(const Exchange &x, const Answer &answer)
{
    return answer.contentType == "application/problem+json" || x.endpoint == Endpoint::Check
        || x.endpoint == Endpoint::Batch;
}

MHD_Result Server::send(MHD_Connection *connection, Exchange &x, const Answer &answer, bool close)
{
    auto *body = new QByteArray(answer.body);
    MHD_Response *response = MHD_create_response_from_buffer_with_free_callback_cls(
        size_t(body->size()), const_cast<char *>(body->constData()), &freeBody, body);
    if (!response) {
        delete body;
        return MHD_NO;
    }
    MHD_add_response_header(response, "Content-Type", answer.contentType.constData());
    MHD_add_response_header(response, "X-Request-Id", x.requestId.constData());
    if (hasMessages(x, answer))
        MHD_add_response_header(response, "Content-Language", languageTag(x.job.language).constData());
    if (x.endpoint != Endpoint::Template && x.endpoint != Endpoint::Schema && x.endpoint != Endpoint::OpenApi
        && x.endpoint != Endpoint::Health && x.endpoint != Endpoint::Metrics)
        MHD_add_response_header(response, "Vary", "Accept-Language");
    for (const auto &field : answer.headers)
        MHD_add_response_header(response, field.first.constData(), field.second.constData());
    if (close || m_draining)
        MHD_add_response_header(response, "Connection", "close");
    const MHD_Result queued = MHD_queue_response(connection, unsigned(answer.status), response);
    MHD_destroy_response(response);
    x.status = answer.status;
    x.sent = answer.body.size();
    x.state = Exchange::State::Answered;
    setDeadline(linkOf(connection), true);
    return queued;
}

void Server::completed(MHD_Connection *connection, Exchange *x, MHD_RequestTerminationCode code)
{
    const double seconds = std::chrono::duration<double>(Clock::now() - x->start).count();
    release(*x);
    --m_inFlight;
    const bool answered = code == MHD_REQUEST_TERMINATED_COMPLETED_OK && x->status > 0;
    if (answered)
        m_metrics.answered(x->endpoint, x->status, x->received, x->sent, seconds);
    else
        m_metrics.aborted(x->endpoint, x->received, seconds);
    // Never the query, the body or a path the service does not have: they
    // are the client's text.
    writeLog(QByteArray("e34a serve: ") + x->requestId + ' ' + x->method + ' ' + endpointLabel(x->endpoint) + ' '
        + (answered ? QByteArray::number(x->status) : QByteArray("aborted")) + ' ' + QByteArray::number(x->received)
        + " B in, " + QByteArray::number(answered ? x->sent : 0) + " B out, "
        + QByteArray::number(seconds * 1000, 'f', 2) + " ms\n");
    delete x;
    setDeadline(linkOf(connection), true);
}

bool Server::reserve(qint64 bytes)
{
    qint64 held = m_bodyBytes.load();
    do {
        if (held + bytes > m_bodyBound)
            return false;
    } while (!m_bodyBytes.compare_exchange_weak(held, held + bytes));
    return true;
}

void Server::release(Exchange &x)
{
    m_bodyBytes -= x.reserved;
    x.reserved = 0;
}

Gauges Server::gauges() const
{
    Gauges g;
    g.inFlight = m_inFlight;
    g.connections = m_connections;
    g.bodyBytesHeld = m_bodyBytes;
    g.bodyBytesBound = m_bodyBound;
    g.workers = m_settings.workers;
    {
        const std::lock_guard<std::mutex> lock(m_queueMutex);
        g.queued = qint64(m_queue.size());
    }
    return g;
}

// ---- deadlines ------------------------------------------------------------

Link *Server::linkOf(MHD_Connection *connection)
{
    const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info ? static_cast<Link *>(info->socket_context) : nullptr;
}

void Server::setDeadline(Link *link, bool timed)
{
    if (!link)
        return;
    const std::lock_guard<std::mutex> lock(m_linksMutex);
    link->timed = timed;
    link->deadline = Clock::now() + std::chrono::seconds(m_settings.readTimeout);
}

// A client that sends its request, or takes its answer, more slowly than
// the read timeout allows is cut off: the server's own thread then reads
// the end of the socket and closes the connection. libmicrohttpd's timeout
// only counts silence, which a client sending a byte a second never keeps.
void Server::sweep()
{
    const auto now = Clock::now();
    const std::lock_guard<std::mutex> lock(m_linksMutex);
    for (Link *link : m_links) {
        if (link->timed && !link->cut && now > link->deadline) {
            ::shutdown(link->fd, SHUT_RDWR);
            link->cut = true;
        }
    }
}

// ---- workers --------------------------------------------------------------

void Server::push(Exchange *x)
{
    {
        const std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.push_back(x);
    }
    m_queueReady.notify_one();
}

void Server::work()
{
    for (;;) {
        Exchange *x = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_queueMutex);
            m_queueReady.wait(lock, [this] { return m_stopWorkers || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            x = m_queue.front();
            m_queue.pop_front();
        }
        {
            const LanguageScope scope(x->job.language);
            try {
                x->answer = Serve::run(x->job, x->body);
            } catch (...) {
                x->answer = problem(Problem::InternalError, internalErrorDetail(), x->requestId);
            }
        }
        x->body = QByteArray();
        release(*x);
        x->state = Exchange::State::Ready;
        MHD_resume_connection(x->connection);
    }
}

// ---- the whole ------------------------------------------------------------

bool Server::startDaemon()
{
    // Threads of libmicrohttpd's own that read and write the connections;
    // the work is the workers'.
    const unsigned ioThreads = unsigned(std::clamp(m_settings.workers / 4, 1, 4));
    const unsigned hardLimit = unsigned(m_settings.maxConnections + std::max(16, m_settings.maxConnections / 8));
    const auto callback = [](auto function) { return reinterpret_cast<intptr_t>(function); };
    MHD_OptionItem options[] = {
        {MHD_OPTION_LISTEN_SOCKET, m_listener.fd, nullptr},
        {MHD_OPTION_THREAD_POOL_SIZE, ioThreads, nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, hardLimit, nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, m_settings.idleTimeout, nullptr},
        // The head the handler bounds fits well inside; beyond this
        // libmicrohttpd answers 431 (or 414) itself.
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, 64 * 1024, nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, callback(&Server::onCompleted), this},
        {MHD_OPTION_NOTIFY_CONNECTION, callback(&Server::onConnection), this},
        {MHD_OPTION_URI_LOG_CALLBACK, callback(&Server::onRequestLine), this},
        {MHD_OPTION_UNESCAPE_CALLBACK, callback(&unescape), nullptr},
        {MHD_OPTION_STRICT_FOR_CLIENT, 1, nullptr},
        {MHD_OPTION_SIGPIPE_HANDLED_BY_APP, 1, nullptr},
        {MHD_OPTION_END, 0, nullptr},
    };
    m_daemon = MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME, 0, nullptr,
        nullptr, &Server::onRequest, this, MHD_OPTION_ARRAY, options, MHD_OPTION_END);
    return m_daemon != nullptr;
}

int Server::run()
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Before any thread starts, so that every thread inherits the mask and
    // only the main thread takes the stopSignals, from sigtimedwait.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    for (int i = 0; i < m_settings.workers; ++i)
        m_workers.emplace_back([this] { work(); });
    if (!startDaemon()) {
        writeLog("e34a: serve: cannot start the HTTP server on " + m_listener.name.toUtf8() + '\n');
        {
            const std::lock_guard<std::mutex> lock(m_queueMutex);
            m_stopWorkers = true;
        }
        m_queueReady.notify_all();
        for (std::thread &t : m_workers)
            t.join();
        return 2;
    }
    writeLog("e34a serve: listening on " + m_listener.name.toUtf8() + " (" + QByteArray::number(m_settings.workers)
        + " workers, bodies up to " + QByteArray::number(m_settings.maxBytes) + " bytes)\n");
    sd_notify(0, "READY=1");

    const timespec tick{0, 200 * 1000 * 1000};
    for (;;) {
        const int signal = sigtimedwait(&stopSignals, nullptr, &tick);
        if (signal == SIGTERM || signal == SIGINT)
            break;
        sweep();
    }
    drainAndStop();
    return 0;
}

void Server::drainAndStop()
{
    m_draining = true;
    sd_notify(0, "STOPPING=1");
    const MHD_socket listening = MHD_quiesce_daemon(m_daemon);
    if (listening != MHD_INVALID_SOCKET)
        ::close(listening);
    if (!m_listener.ownPath.isEmpty())
        ::unlink(m_listener.ownPath.toLocal8Bit().constData());
    writeLog("e34a serve: stopping: " + QByteArray::number(qint64(m_inFlight)) + " requests in flight\n");

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    const timespec tick{0, 50 * 1000 * 1000};
    const auto deadline = Clock::now() + std::chrono::seconds(m_settings.shutdownTimeout);
    while (m_inFlight > 0) {
        const int signal = sigtimedwait(&stopSignals, nullptr, &tick);
        if (m_inFlight == 0)
            break;
        if (signal == SIGTERM || signal == SIGINT || Clock::now() > deadline) {
            // A second signal, or the bound: the requests still in flight
            // are dropped with the process (their workers may still hold
            // them, so nothing is freed).
            writeLog("e34a serve: stopped with " + QByteArray::number(qint64(m_inFlight)) + " requests unanswered\n");
            ::_exit(1);
        }
        sweep();
    }
    {
        const std::lock_guard<std::mutex> lock(m_queueMutex);
        m_stopWorkers = true;
    }
    m_queueReady.notify_all();
    for (std::thread &t : m_workers)
        t.join();
    MHD_stop_daemon(m_daemon);
    writeLog("e34a serve: stopped\n");
}

} // namespace

int serve(const Settings &settings, const Listener &listener)
{
    Server server(settings, listener);
    return server.run();
}

} // namespace Serve
