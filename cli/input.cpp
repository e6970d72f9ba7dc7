// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What e34a reads: files and standard input within the size bound, told apart by content.
#include "input.h"

#include "output.h"
#include "shape.h"

#include <e34a/v2021/xmlreader.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

using namespace Formkern::EXML::E34A::V2021;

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

// Line and column (from 1, counted in characters) of a byte offset, for
// parse errors.
QString position(const QByteArray &bytes, int offset)
{
    const QString before = QString::fromUtf8(bytes.left(offset));
    const int line = before.count(QLatin1Char('\n')) + 1;
    const int column = before.size() - (before.lastIndexOf(QLatin1Char('\n')) + 1) + 1;
    return QStringLiteral("line %1, column %2 (offset %3)").arg(line).arg(column).arg(offset);
}

// A finding on the whole document (no return of this form, or no more of
// it), which ends reading it: the error text, with the place where the
// format has one. False when there is none.
bool documentError(const QVector<Finding> &findings, const QString &name, QString &error)
{
    const auto whole
        = std::find_if(findings.cbegin(), findings.cend(), [](const Finding &f) { return f.path.isEmpty(); });
    if (whole == findings.cend())
        return false;
    error = name + QLatin1Char(' ') + whole->message()
        + (whole->line > 0 ? QStringLiteral(" (line %1, column %2)").arg(whole->line).arg(whole->column) : QString());
    return true;
}

// ---- the formats --------------------------------------------------------

bool looksLikeJson(const QByteArray &) { return true; }

// An XML document starts with "<", after a byte order mark and white space,
// or with the byte order mark of UTF-16.
bool looksLikeXml(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return true;
    int i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (
        i < bytes.size() && (bytes.at(i) == ' ' || bytes.at(i) == '\t' || bytes.at(i) == '\n' || bytes.at(i) == '\r'))
        ++i;
    return i < bytes.size() && bytes.at(i) == '<';
}

// An ELSTER document: the reader's findings first, then the check of the
// fields read.
class XmlReturn : public ParsedReturn
{
public:
    XmlReturn(const QByteArray &document, const QString &name)
        : m_document(document)
        , m_name(name)
    {
    }

    bool read(E34a_CType &form, QVector<Finding> &findings, QString &error) const override
    {
        findings = readXML(m_document, form);
        if (documentError(findings, m_name, error))
            return false;
        findings += checkFields(form);
        return true;
    }

private:
    const QByteArray m_document;
    const QString m_name;
};

std::unique_ptr<ParsedReturn> parseXml(const QByteArray &bytes, const QString &name, QString &)
{
    return std::make_unique<XmlReturn>(bytes, name);
}

class JsonReturn : public ParsedReturn
{
public:
    JsonReturn(const QJsonObject &document, const QString &name)
        : m_document(document)
        , m_name(name)
    {
    }

    bool read(E34a_CType &form, QVector<Finding> &findings, QString &error) const override
    {
        findings = readJSONChecked(form, m_document);
        // Not a return of this form (after any keys beside "E34a"): nothing
        // was read.
        return !documentError(findings, m_name, error);
    }

private:
    const QJsonObject m_document;
    const QString m_name;
};

std::unique_ptr<ParsedReturn> parseJson(const QByteArray &bytes, const QString &name, QString &error)
{
    QJsonParseError parseError;
    const QJsonDocument parsed = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("%1 is not valid JSON: %2 at %3")
                    .arg(name, parseError.errorString(), position(bytes, parseError.offset));
        return nullptr;
    }
    if (!parsed.isObject()) {
        error = QStringLiteral("%1 does not hold a JSON object").arg(name);
        return nullptr;
    }
    QJsonObject document = parsed.object();
    // An empty text is written "" in JSON: without one there is nothing to
    // take out.
    if (contains(bytes, "\"\""))
        document = withoutUnfilledNumbers(document);
    return std::make_unique<JsonReturn>(document, name);
}

// The formats e34a reads, told apart by their content; the first whose
// sniff says yes parses the file. JSON, the last, takes whatever is left,
// so that its parser names what is wrong.
struct InputFormat
{
    bool (*sniff)(const QByteArray &bytes);
    std::unique_ptr<ParsedReturn> (*parse)(const QByteArray &bytes, const QString &name, QString &error);
};

const InputFormat formats[] = {
    {looksLikeXml, parseXml},
    {looksLikeJson, parseJson},
};

// ---- the library's warnings ----------------------------------------------

thread_local QStringList *collected = nullptr;
QtMessageHandler previousHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (collected && (type == QtWarningMsg || type == QtCriticalMsg))
        collected->append(message);
    else if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

std::unique_ptr<ParsedReturn> parseReturn(const QString &source, qint64 maxBytes, QString &error)
{
    QByteArray bytes;
    if (!readAll(source, maxBytes, bytes, error))
        return nullptr;
    for (const InputFormat &format : formats) {
        if (format.sniff(bytes))
            return format.parse(bytes, displayName(source), error);
    }
    return nullptr;
}

WarningCollector::WarningCollector()
    : m_outer(collected)
{
    static std::once_flag installed;
    std::call_once(installed, [] { previousHandler = qInstallMessageHandler(collect); });
    collected = &m_warnings;
}

WarningCollector::~WarningCollector() { collected = m_outer; }
