// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What e34a serve answers, apart from the HTTP server that carries it: routes, checks of a request's head, the work.
#pragma once

#include "../commands.h"
#include "language.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace Serve {

// Every resource of the service, and "any other path".
enum class Endpoint { Xml, Json, Check, Diff, Batch, Template, Schema, OpenApi, Health, Metrics, Other };
constexpr int endpointCount = int(Endpoint::Other) + 1;

// The endpoint at a path (decoded); Other for any other.
Endpoint endpointOf(const QByteArray &path);

// The path of an endpoint as the log and the metrics name it; "other" for
// any path the service does not have (a path is the client's text).
const char *endpointLabel(Endpoint endpoint);

using Fields = QList<QPair<QByteArray, QByteArray>>;

// What the service answers: status, media type, body and further headers.
struct Answer
{
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    Fields headers;
};

// What is known of a request before its body: the method, the path
// (decoded), the query's parameters (a parameter without "=" has a null
// value), the media type it says its body has, its language.
struct Head
{
    QByteArray method;
    QByteArray path;
    Fields query;
    std::optional<QByteArray> contentType;
    Language language = Language::English;
    QByteArray requestId;
};

// What a request asks for once its head is accepted.
struct Job
{
    Endpoint endpoint = Endpoint::Other;
    Endpoint operation = Endpoint::Other; // of a batch: Xml, Json or Check
    bool indent = false;
    bool complete = false;
    bool unchecked = false;
    bool byNumber = false; // diff: businesses paired by their number
    SchemaKind schema = SchemaKind::SavedReturn;
    Language language = Language::English;
    QByteArray requestId;
};

// Either the answer right away (an error, or a resource that needs no body),
// or a job whose body the server is to read and hand to run().
struct Admission
{
    Job job;
    std::optional<Answer> answer;
    bool readsBody = false;
};

// Route, method, parameters and media type of a request. The metrics are
// the server's: for them neither an answer nor a body.
Admission admit(const Head &head);

// The work of a job on its whole body, on any thread; messages in the job's
// language (the caller holds a LanguageScope).
Answer run(const Job &job, const QByteArray &body);

// The problems the service reports (RFC 9457 problem details).
enum class Problem {
    NotFound,
    MethodNotAllowed,
    BadRequest,
    UnsupportedMediaType,
    ContentTooLarge,
    HeadersTooLarge,
    NotAReturn,
    NotTakenOver,
    BreaksLimits,
    Overloaded,
    Stopping,
    InternalError,
};

// A problem as application/problem+json, title and detail in the language
// of the thread's LanguageScope; `more` adds members (the findings, the
// side of a diff).
Answer problem(Problem kind, const QString &detail, const QByteArray &requestId, const QJsonObject &more = {});

// The detail of problems the server itself finds.
QString tooLargeDetail(qint64 maxBytes);
QString headersTooLargeDetail(int fields, int bytes);
QString ambiguousLengthDetail();
QString overloadedDetail();
QString stoppingDetail();
QString internalErrorDetail();

} // namespace Serve
