// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What e34a serve answers, apart from the HTTP server that carries it: routes, checks of a request's head, the work.
#include "handler.h"

#include "../commands.h"
#include "../report.h"
#include "../schema.h"

#include <e34a/v2021/differences.h>
#include <e34a/v2021/document.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>

using namespace Formkern::EXML::E34A::V2021;

namespace Serve {
namespace {

QString tr(const char *text) { return QCoreApplication::translate("Serve", text); }

// ---- problems ------------------------------------------------------------

struct ProblemKind
{
    Problem problem;
    int status;
    const char *slug; // the last part of its type
    const char *title;
};

const ProblemKind problemKinds[] = {
    {Problem::NotFound, 404, "not-found", QT_TRANSLATE_NOOP("Serve", "No such resource")},
    {Problem::MethodNotAllowed, 405, "method-not-allowed", QT_TRANSLATE_NOOP("Serve", "Method not allowed")},
    {Problem::BadRequest, 400, "bad-request", QT_TRANSLATE_NOOP("Serve", "Bad request")},
    {Problem::UnsupportedMediaType, 415, "unsupported-media-type",
        QT_TRANSLATE_NOOP("Serve", "Unsupported media type")},
    {Problem::ContentTooLarge, 413, "content-too-large", QT_TRANSLATE_NOOP("Serve", "Body too large")},
    {Problem::HeadersTooLarge, 431, "headers-too-large", QT_TRANSLATE_NOOP("Serve", "Header fields too large")},
    {Problem::NotAReturn, 422, "not-a-return", QT_TRANSLATE_NOOP("Serve", "Not a return")},
    {Problem::NotTakenOver, 422, "not-taken-over", QT_TRANSLATE_NOOP("Serve", "Return not taken over completely")},
    {Problem::BreaksLimits, 422, "breaks-limits", QT_TRANSLATE_NOOP("Serve", "Return breaks limits")},
    {Problem::Overloaded, 503, "overloaded", QT_TRANSLATE_NOOP("Serve", "Too many requests at once")},
    {Problem::Stopping, 503, "stopping", QT_TRANSLATE_NOOP("Serve", "Service stopping")},
    {Problem::InternalError, 500, "internal-error", QT_TRANSLATE_NOOP("Serve", "Internal error")},
};

const ProblemKind &kindOf(Problem problem)
{
    return *std::find_if(std::begin(problemKinds), std::end(problemKinds),
        [problem](const ProblemKind &k) { return k.problem == problem; });
}

QByteArray jsonText(const QJsonObject &object) { return jsonDocumentText(object); }

const QByteArray jsonType = QByteArrayLiteral("application/json");

// ---- routes --------------------------------------------------------------

// What a body may be: a return (saved or as an ELSTER document, told by
// content as e34a does), or JSON only.
enum class Body { None, Return, Json };

struct Route
{
    Endpoint endpoint;
    const char *path;
    const char *methods; // the Allow header
    Body body;
    const char *parameters; // the query parameters it takes, each followed by a space
};

const Route routes[] = {
    {Endpoint::Xml, "/v1/xml", "POST", Body::Return, "indent unchecked "},
    {Endpoint::Json, "/v1/json", "POST", Body::Return, "complete "},
    {Endpoint::Check, "/v1/check", "POST", Body::Return, ""},
    {Endpoint::Diff, "/v1/diff", "POST", Body::Json, "by "},
    {Endpoint::Batch, "/v1/batch", "POST", Body::Json, "operation "},
    {Endpoint::Template, "/v1/template", "GET", Body::None, ""},
    {Endpoint::Schema, "/v1/schema", "GET", Body::None, "format "},
    {Endpoint::OpenApi, "/openapi.json", "GET", Body::None, ""},
    {Endpoint::Health, "/healthz", "GET", Body::None, ""},
    {Endpoint::Metrics, "/metrics", "GET", Body::None, ""},
};

const Route *routeOf(const QByteArray &path)
{
    const auto found
        = std::find_if(std::begin(routes), std::end(routes), [&](const Route &r) { return path == r.path; });
    return found == std::end(routes) ? nullptr : found;
}

const Route &routeOf(Endpoint endpoint)
{
    return *std::find_if(
        std::begin(routes), std::end(routes), [endpoint](const Route &r) { return r.endpoint == endpoint; });
}

bool allows(const Route &route, const QByteArray &method)
{
    const QList<QByteArray> methods = QByteArray(route.methods).split(',');
    return std::any_of(methods.cbegin(), methods.cend(), [&](const QByteArray &m) { return m.trimmed() == method; });
}

bool takesParameter(const Route &route, const QByteArray &name)
{
    return !name.isEmpty() && QByteArray(route.parameters).contains(name + ' ');
}

// The media types of a body, as the Accept-Post header names them.
QByteArray acceptedTypes(Body body)
{
    return body == Body::Return ? QByteArrayLiteral("application/json, application/xml, text/xml") : jsonType;
}

// "application/json; charset=utf-8" is JSON; "application/vnd.x+json" too.
bool isAccepted(Body body, const QByteArray &contentType)
{
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    const bool json = type == "application/json" || (type.startsWith("application/") && type.endsWith("+json"));
    const bool xml = type == "application/xml" || type == "text/xml"
        || ((type.startsWith("application/") || type.startsWith("text/")) && type.endsWith("+xml"));
    return json || (body == Body::Return && xml);
}

// ---- parameters ----------------------------------------------------------

// A parameter that names one of a few values; every other is a switch.
struct Choice
{
    const char *parameter;
    const char *values; // each followed by a space
    const char *refusal; // the detail for any other value
};

const Choice choices[] = {
    {"by", "position number ", QT_TRANSLATE_NOOP("Serve", "The parameter \"by\" takes position or number, not \"%1\"")},
    {"format", "json xsd report ",
        QT_TRANSLATE_NOOP("Serve", "The parameter \"format\" takes json, xsd or report, not \"%1\"")},
};

const Choice *choiceOf(const QByteArray &parameter)
{
    const auto found = std::find_if(
        std::begin(choices), std::end(choices), [&](const Choice &c) { return parameter == c.parameter; });
    return found == std::end(choices) ? nullptr : found;
}

// The place of the value among the choice's, in any case; -1 for another.
int choiceIndex(const Choice &choice, const QByteArray &value)
{
    return value.isEmpty() ? -1 : int(QByteArray(choice.values).split(' ').indexOf(value.toLower()));
}

// A switch: "?indent", "?indent=1" or "=true" is on, "=0" or "=false" off.
bool switchValue(const QByteArray &value, bool &on)
{
    const QByteArray v = value.toLower();
    on = value.isNull() || v.isEmpty() || v == "1" || v == "true";
    return on || v == "0" || v == "false";
}

Answer badRequest(const Head &head, const QString &detail)
{
    return problem(Problem::BadRequest, detail, head.requestId);
}

// The query against the parameters of the route (and, for a batch, of its
// operation); on failure the answer.
std::optional<Answer> readQuery(const Head &head, const Route &route, Job &job)
{
    const Route *options = &route;
    QList<QByteArray> seen;
    for (const auto &parameter : head.query) {
        if (seen.contains(parameter.first))
            return badRequest(head, tr("The parameter \"%1\" is given twice").arg(QString::fromUtf8(parameter.first)));
        seen.append(parameter.first);
    }
    if (route.endpoint == Endpoint::Batch) {
        const auto operation = std::find_if(head.query.cbegin(), head.query.cend(),
            [](const QPair<QByteArray, QByteArray> &p) { return p.first == "operation"; });
        if (operation == head.query.cend())
            return badRequest(head, tr("The parameter \"operation\" (xml, json or check) is missing"));
        const Route *chosen = routeOf("/v1/" + operation->second);
        if (!chosen || chosen->body != Body::Return)
            return badRequest(head,
                tr("The parameter \"operation\" takes xml, json or check, not \"%1\"")
                    .arg(QString::fromUtf8(operation->second)));
        job.operation = chosen->endpoint;
        options = chosen;
    }
    for (const auto &parameter : head.query) {
        const QString name = QString::fromUtf8(parameter.first);
        if (parameter.first == "operation" && route.endpoint == Endpoint::Batch)
            continue;
        if (!takesParameter(*options, parameter.first))
            return badRequest(head,
                route.endpoint == Endpoint::Batch
                    ? tr("The operation %1 has no parameter \"%2\"").arg(QString::fromLatin1(options->path + 4), name)
                    : tr("%1 has no parameter \"%2\"").arg(QString::fromLatin1(route.path), name));
        if (const Choice *choice = choiceOf(parameter.first)) {
            const int index = choiceIndex(*choice, parameter.second);
            if (index < 0)
                return badRequest(head, tr(choice->refusal).arg(QString::fromUtf8(parameter.second)));
            const SchemaKind formats[] = {SchemaKind::SavedReturn, SchemaKind::Document, SchemaKind::Report};
            if (parameter.first == "by")
                job.byNumber = index == 1;
            else
                job.schema = formats[index];
            continue;
        }
        bool on = false;
        if (!switchValue(parameter.second, on))
            return badRequest(head,
                tr("The parameter \"%1\" takes 1, true, 0 or false, not \"%2\"")
                    .arg(name, QString::fromUtf8(parameter.second)));
        if (parameter.first == "indent")
            job.indent = on;
        else if (parameter.first == "complete")
            job.complete = on;
        else if (parameter.first == "unchecked")
            job.unchecked = on;
    }
    return std::nullopt;
}

// ---- the resources without a body ----------------------------------------

Answer bytesAnswer(const QByteArray &contentType, const QByteArray &body) { return Answer{200, contentType, body, {}}; }

const QByteArray &templateBytes()
{
    static const QByteArray bytes = savedReturn(E34a_CType(), SavedContent::Complete);
    return bytes;
}

const QByteArray &openApiBytes()
{
    static const QByteArray bytes = [] {
        QFile file(QStringLiteral(":/e34a/openapi.json"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return bytes;
}

// The schemas as e34a schema writes them, made once.
Answer schemaAnswer(SchemaKind kind)
{
    static const QByteArray savedReturn = schemaText(SchemaKind::SavedReturn);
    static const QByteArray document = schemaText(SchemaKind::Document);
    static const QByteArray report = schemaText(SchemaKind::Report);
    const QByteArray jsonSchemaType = QByteArrayLiteral("application/schema+json");
    switch (kind) {
    case SchemaKind::SavedReturn:
        return bytesAnswer(jsonSchemaType, savedReturn);
    case SchemaKind::Document:
        return bytesAnswer(QByteArrayLiteral("application/xml"), document);
    case SchemaKind::Report:
        return bytesAnswer(jsonSchemaType, report);
    }
    return bytesAnswer(jsonSchemaType, savedReturn);
}

// ---- the work ------------------------------------------------------------

// One return's result, for a single request and for an entry of a batch.
struct Result
{
    int status = 200;
    QByteArray document; // xml: the ELSTER document; json: the saved return
    QJsonObject object; // check: its report; any failure: the problem
    bool isProblem = false;
};

QJsonObject problemObject(Problem kind, const QString &detail, const QByteArray &requestId, QJsonObject more = {})
{
    const ProblemKind &k = kindOf(kind);
    more.insert(QStringLiteral("type"), QStringLiteral("urn:formkern:e34a:problem:") + QLatin1String(k.slug));
    more.insert(QStringLiteral("title"), tr(k.title));
    more.insert(QStringLiteral("status"), k.status);
    more.insert(QStringLiteral("detail"), detail);
    more.insert(QStringLiteral("requestId"), QString::fromLatin1(requestId));
    return more;
}

Result failed(Problem kind, const QString &detail, const QByteArray &requestId, const QJsonObject &more)
{
    Result result;
    result.status = kindOf(kind).status;
    result.object = problemObject(kind, detail, requestId, more);
    result.isProblem = true;
    return result;
}

QJsonArray findingsOf(const QVector<Finding> &findings, bool takenOver)
{
    QVector<Finding> chosen;
    std::copy_if(findings.cbegin(), findings.cend(), std::back_inserter(chosen),
        [takenOver](const Finding &f) { return f.isTakenOver() == takenOver; });
    return findingsToJson(chosen);
}

// The library's warnings that no finding names, as e34a prints them.
void addWarnings(QJsonObject &object, const Reading &reading)
{
    if (reading.warnings.isEmpty() && reading.moreWarnings == 0)
        return;
    QJsonArray warnings = QJsonArray::fromStringList(reading.warnings);
    if (reading.moreWarnings > 0)
        warnings.append(tr("%1 more warnings of the library").arg(reading.moreWarnings));
    object.insert(QStringLiteral("warnings"), warnings);
}

// A return of the body that the work cannot take: one that holds no return,
// or, when the work takes it `whole` (the conversions, diff), one that lost
// part of the body on reading and would be written or compared changed.
// `side` names diff's return in the detail and in the problem.
std::optional<Result> refusal(const Reading &reading, bool whole, const QString &side, const Job &job)
{
    QJsonObject more;
    if (!side.isEmpty())
        more.insert(QStringLiteral("side"), side);
    if (const Finding *error = reading.documentError()) {
        const QString place
            = error->line > 0 ? tr(" (line %1, column %2)").arg(error->line).arg(error->column) : QString();
        more.insert(QStringLiteral("findings"), findingsToJson({*error}));
        return failed(Problem::NotAReturn,
            (side.isEmpty() ? tr("The request's body %1").arg(error->message())
                            : tr("\"%1\" in the request's body %2").arg(side, error->message()))
                + place,
            job.requestId, more);
    }
    if (!whole || reading.isComplete())
        return std::nullopt;
    more.insert(QStringLiteral("findings"), findingsOf(reading.findings, false));
    addWarnings(more, reading);
    return failed(Problem::NotTakenOver,
        side.isEmpty() ? tr("The return cannot be taken over completely; nothing was converted")
                       : tr("The return \"%1\" cannot be taken over completely; nothing was compared").arg(side),
        job.requestId, more);
}

Result work(Endpoint operation, const Job &job, const QByteArray &bytes)
{
    E34a_CType form;
    const Reading reading = readBytes(bytes, form);
    if (auto refused = refusal(reading, operation != Endpoint::Check, QString(), job))
        return *refused;
    Result result;
    if (operation == Endpoint::Check) {
        // The report of e34a check --format json, the body read as standard input.
        FileReport report;
        report.command = Command::Check;
        report.file = QStringLiteral("-");
        takeReading(report, bytes, reading);
        report.status = checkStatus(report);
        result.object = findingsReport(report);
        return result;
    }
    if (operation == Endpoint::Json) {
        result.document = savedReturn(form, job.complete ? SavedContent::Complete : SavedContent::Filled);
        return result;
    }
    // The document is meant for the tax office, which rejects a field that
    // breaks a limit of its type.
    if (!reading.findings.isEmpty() && !job.unchecked)
        return failed(Problem::BreaksLimits,
            tr("The return breaks limits of its ELSTER types; no document was written (unchecked=1 writes it anyway)"),
            job.requestId, {{QStringLiteral("findings"), findingsOf(reading.findings, true)}});
    result.document = elsterDocument(form, job.indent);
    return result;
}

const QByteArray problemType = QByteArrayLiteral("application/problem+json");

Answer answerOf(Endpoint operation, const Result &result)
{
    if (result.isProblem)
        return Answer{result.status, problemType, jsonText(result.object), {}};
    if (operation == Endpoint::Check)
        return bytesAnswer(jsonType, reportDocument(result.object));
    return bytesAnswer(operation == Endpoint::Xml ? QByteArrayLiteral("application/xml") : jsonType, result.document);
}

// The most returns one batch takes: each answer is a few hundred bytes at
// least, so that a body of empty texts cannot ask for gigabytes.
const int largestBatch = 10000;

// The bytes of a return in a JSON body: a text as a file holds it, or
// {"base64": ...} for a file that is not UTF-8 (an ISO-8859-15 document).
bool entryBytes(const QJsonValue &entry, QByteArray &bytes)
{
    if (entry.isString()) {
        bytes = entry.toString().toUtf8();
        return true;
    }
    const QJsonObject object = entry.toObject();
    if (!entry.isObject() || object.size() != 1 || !object.value(QStringLiteral("base64")).isString())
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(
        object.value(QStringLiteral("base64")).toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    bytes = decoded.decoded;
    return bool(decoded);
}

// A key the body gives twice, found as the library finds one in a saved
// return: Qt 5's parser would leak the value it drops.
const Finding *keyTwice(const QVector<Finding> &findings)
{
    const auto found = std::find_if(
        findings.cbegin(), findings.cend(), [](const Finding &f) { return f.code == Finding::Code::DuplicateKey; });
    return found == findings.cend() ? nullptr : &*found;
}

// The object of a batch's or a diff's body; on failure the answer.
std::optional<Answer> readObject(const Job &job, const QByteArray &body, QJsonObject &object)
{
    E34a_CType none;
    const QVector<Finding> found = readDocument(body, none);
    if (const Finding *twice = keyTwice(found))
        return problem(Problem::BadRequest,
            tr("The body gives the key \"%1\" twice in one object (line %2, column %3)")
                .arg(twice->key)
                .arg(twice->line)
                .arg(twice->column),
            job.requestId);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return problem(Problem::BadRequest,
            tr("The body is not JSON: %1 (at byte %2)").arg(error.errorString()).arg(error.offset), job.requestId);
    object = document.object();
    return std::nullopt;
}

Answer batch(const Job &job, const QByteArray &body)
{
    const auto bad = [&](const QString &detail) { return problem(Problem::BadRequest, detail, job.requestId); };
    QJsonObject object;
    if (auto refused = readObject(job, body, object))
        return *refused;
    const QJsonValue returns = object.value(QStringLiteral("returns"));
    if (!returns.isArray() || object.size() != 1)
        return bad(tr("The body must be an object with one member, the array \"returns\""));
    const QJsonArray entries = returns.toArray();
    if (entries.size() > largestBatch)
        return bad(tr("A batch holds at most %1 returns, not %2").arg(largestBatch).arg(entries.size()));
    QVector<QByteArray> inputs;
    inputs.reserve(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        QByteArray bytes;
        if (!entryBytes(entries.at(i), bytes))
            return bad(tr("Entry %1 of \"returns\" is neither a text nor an object {\"base64\": text}").arg(i));
        inputs.append(bytes);
    }
    QJsonArray results;
    for (QByteArray &input : inputs) {
        const Result result = work(job.operation, job, input);
        input = QByteArray();
        QJsonObject entry{{QStringLiteral("status"), result.status}};
        if (result.isProblem)
            entry.insert(QStringLiteral("problem"), result.object);
        else if (job.operation == Endpoint::Check)
            entry.insert(QStringLiteral("report"), result.object);
        else
            entry.insert(job.operation == Endpoint::Xml ? QStringLiteral("document") : QStringLiteral("return"),
                QString::fromUtf8(result.document));
        results.append(entry);
    }
    return bytesAnswer(jsonType, jsonText(QJsonObject{{QStringLiteral("results"), results}}));
}

// What changed from "before" to "after", as e34a diff --format json writes
// it for two files of those names. Each is read as e34a reads a file, and
// taken over whole or refused.
Answer diff(const Job &job, const QByteArray &body)
{
    QJsonObject object;
    if (auto refused = readObject(job, body, object))
        return *refused;
    const QString sides[2] = {QStringLiteral("before"), QStringLiteral("after")};
    if (object.size() != 2 || !object.contains(sides[0]) || !object.contains(sides[1]))
        return problem(Problem::BadRequest,
            tr("The body must be an object with two members, the returns \"before\" and \"after\""), job.requestId);
    QByteArray inputs[2];
    for (int i = 0; i < 2; ++i) {
        if (!entryBytes(object.value(sides[i]), inputs[i]))
            return problem(Problem::BadRequest,
                tr("\"%1\" is neither a text nor an object {\"base64\": text}").arg(sides[i]), job.requestId);
    }
    object = QJsonObject();
    E34a_CType forms[2];
    for (int i = 0; i < 2; ++i) {
        const Reading reading = readBytes(inputs[i], forms[i]);
        inputs[i] = QByteArray();
        if (auto refused = refusal(reading, true, sides[i], job))
            return answerOf(Endpoint::Diff, *refused);
    }
    const QVector<Difference> found
        = differences(forms[0], forms[1], job.byNumber ? EntryMatching::BusinessesByNumber : EntryMatching::ByPosition);
    return bytesAnswer(jsonType, reportDocument(differencesReport(sides[0], sides[1], job.byNumber, found)));
}

} // namespace

Endpoint endpointOf(const QByteArray &path)
{
    const Route *route = routeOf(path);
    return route ? route->endpoint : Endpoint::Other;
}

const char *endpointLabel(Endpoint endpoint) { return endpoint == Endpoint::Other ? "other" : routeOf(endpoint).path; }

Admission admit(const Head &head)
{
    Admission admission;
    Job &job = admission.job;
    job.language = head.language;
    job.requestId = head.requestId;
    const Route *route = routeOf(head.path);
    if (!route) {
        admission.answer = problem(Problem::NotFound,
            tr("There is nothing at this path; GET /openapi.json describes the service"), head.requestId);
        return admission;
    }
    job.endpoint = route->endpoint;
    if (!allows(*route, head.method)) {
        Answer answer = problem(Problem::MethodNotAllowed,
            tr("%1 answers %2 only").arg(QString::fromLatin1(route->path), QString::fromLatin1(route->methods)),
            head.requestId);
        answer.headers.append({QByteArrayLiteral("Allow"), route->methods});
        admission.answer = answer;
        return admission;
    }
    if (auto refused = readQuery(head, *route, job)) {
        admission.answer = *refused;
        return admission;
    }
    if (route->body != Body::None) {
        if (!head.contentType || !isAccepted(route->body, *head.contentType)) {
            const QString given = head.contentType ? tr("not \"%1\"").arg(QString::fromUtf8(*head.contentType))
                                                   : tr("no Content-Type was given");
            Answer answer = problem(Problem::UnsupportedMediaType,
                tr("POST %1 takes %2; %3")
                    .arg(QString::fromLatin1(route->path), QString::fromLatin1(acceptedTypes(route->body)), given),
                head.requestId);
            answer.headers.append({QByteArrayLiteral("Accept-Post"), acceptedTypes(route->body)});
            admission.answer = answer;
            return admission;
        }
        admission.readsBody = true;
        return admission;
    }
    switch (route->endpoint) {
    case Endpoint::Template:
        admission.answer = bytesAnswer(jsonType, templateBytes());
        break;
    case Endpoint::Schema:
        admission.answer = schemaAnswer(job.schema);
        break;
    case Endpoint::OpenApi:
        admission.answer = bytesAnswer(jsonType, openApiBytes());
        break;
    case Endpoint::Health:
        admission.answer = bytesAnswer(jsonType, jsonText(QJsonObject{{QStringLiteral("status"), "ok"}}));
        break;
    case Endpoint::Metrics:
    case Endpoint::Xml:
    case Endpoint::Json:
    case Endpoint::Check:
    case Endpoint::Diff:
    case Endpoint::Batch:
    case Endpoint::Other:
        break;
    }
    return admission;
}

Answer run(const Job &job, const QByteArray &body)
{
    switch (job.endpoint) {
    case Endpoint::Xml:
    case Endpoint::Json:
    case Endpoint::Check:
        return answerOf(job.endpoint, work(job.endpoint, job, body));
    case Endpoint::Batch:
        return batch(job, body);
    case Endpoint::Diff:
        return diff(job, body);
    case Endpoint::Template:
    case Endpoint::Schema:
    case Endpoint::OpenApi:
    case Endpoint::Health:
    case Endpoint::Metrics:
    case Endpoint::Other:
        break;
    }
    // admit() answers these without a body.
    return problem(Problem::InternalError, internalErrorDetail(), job.requestId);
}

Answer problem(Problem kind, const QString &detail, const QByteArray &requestId, const QJsonObject &more)
{
    return answerOf(Endpoint::Other, failed(kind, detail, requestId, more));
}

QString tooLargeDetail(qint64 maxBytes)
{
    return tr("The body is larger than any return: at most %1 bytes are read").arg(maxBytes);
}

QString headersTooLargeDetail(int fields, int bytes)
{
    return tr("The request has more than %1 header fields or more than %2 bytes of them").arg(fields).arg(bytes);
}

QString ambiguousLengthDetail()
{
    return tr("The body's length is given twice (Content-Length twice, or beside Transfer-Encoding)");
}

QString overloadedDetail() { return tr("Too many requests are in flight; try again after Retry-After seconds"); }

QString stoppingDetail() { return tr("The service is stopping and takes no new requests"); }

QString internalErrorDetail() { return tr("The request could not be answered"); }

} // namespace Serve
