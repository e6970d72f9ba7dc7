// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a's reports for programs (--format json): a file's findings, two returns' differences, and their JSON Schema.
#include "report.h"

#include "commandline.h"

#include <e34a/v2021/document.h>
#include <e34a/v2021/schema.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <cstring>

using namespace Formkern::EXML::E34A::V2021;

namespace {

QJsonValue textOrNull(const QString &text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); }

// Compact JSON with U+FEFF escaped: Qt's parser drops a raw one at the
// start of a text, as jsonDocumentText() says.
QByteArray compact(const QJsonDocument &document)
{
    QByteArray text = document.toJson(QJsonDocument::Compact);
    if (::memmem(text.constData(), size_t(text.size()), "\xEF\xBB\xBF", 3))
        text.replace("\xEF\xBB\xBF", "\\ufeff");
    return text;
}

// A text quoted as a JSON string: line breaks and quotes in it stay on the line.
QString quoted(const QString &text)
{
    const QByteArray array = compact(QJsonDocument(QJsonArray{text}));
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString side(const Difference &d, const QVariant &value, const QString &text)
{
    switch (d.kind) {
    case Difference::Kind::Set:
    case Difference::Kind::Cleared:
    case Difference::Kind::Changed:
    case Difference::Kind::AliasChanged:
        return value.isValid() ? quoted(text) : QStringLiteral("(none)");
    case Difference::Kind::EntryAdded:
    case Difference::Kind::EntryRemoved:
        return value.isValid() ? text : QStringLiteral("(none)");
    case Difference::Kind::PrintZeroChanged:
    case Difference::Kind::EntryMoved:
        break;
    }
    return text;
}

QString aspect(Difference::Kind kind)
{
    switch (kind) {
    case Difference::Kind::AliasChanged:
        return QStringLiteral(" (alias)");
    case Difference::Kind::PrintZeroChanged:
        return QStringLiteral(" (print zero)");
    case Difference::Kind::EntryMoved:
        return QStringLiteral(" (moved)");
    case Difference::Kind::Set:
    case Difference::Kind::Cleared:
    case Difference::Kind::Changed:
    case Difference::Kind::EntryAdded:
    case Difference::Kind::EntryRemoved:
        break;
    }
    return QString();
}

// An object of exactly these keys, every one present.
QJsonObject closedObject(const QJsonObject &properties)
{
    return {{QStringLiteral("type"), QStringLiteral("object")}, {QStringLiteral("properties"), properties},
        {QStringLiteral("required"), QJsonArray::fromStringList(properties.keys())},
        {QStringLiteral("additionalProperties"), false}};
}

QJsonObject enumOf(const QJsonArray &values) { return {{QStringLiteral("enum"), values}}; }

QJsonObject listOf(const QJsonObject &items)
{
    return {{QStringLiteral("type"), QStringLiteral("array")}, {QStringLiteral("items"), items}};
}

QJsonObject typed(const char *type) { return {{QStringLiteral("type"), QString::fromLatin1(type)}}; }

} // namespace

// The name a report gives its command: the table's.
QString commandName(Command command)
{
    for (const CommandInfo &c : commandTable()) {
        if (c.command == command)
            return QLatin1String(c.name);
    }
    return QString();
}

void takeReading(FileReport &report, const QByteArray &bytes, const Reading &reading)
{
    report.format = documentFormat(bytes) == DocumentFormat::SavedReturn ? QStringLiteral("savedReturn")
                                                                         : QStringLiteral("elsterDocument");
    report.findings = reading.findings;
    report.warnings = reading.warnings;
    if (reading.moreWarnings > 0)
        report.warnings.append(QStringLiteral("%1 more warnings of the library").arg(reading.moreWarnings));
}

int checkStatus(const FileReport &report)
{
    return report.findings.isEmpty() && report.warnings.isEmpty() ? Ok : Findings;
}

QJsonObject findingsReport(const FileReport &report)
{
    return {{QStringLiteral("report"), QStringLiteral("findings")},
        {QStringLiteral("command"), commandName(report.command)}, {QStringLiteral("file"), report.file},
        {QStringLiteral("format"), textOrNull(report.format)}, {QStringLiteral("status"), report.status},
        {QStringLiteral("error"), textOrNull(report.error)},
        {QStringLiteral("findings"), findingsToJson(report.findings)},
        {QStringLiteral("warnings"), QJsonArray::fromStringList(report.warnings)}};
}

QJsonObject differencesReport(
    const QString &before, const QString &after, bool byBusinessNumber, const QVector<Difference> &differences)
{
    return {{QStringLiteral("report"), QStringLiteral("differences")}, {QStringLiteral("before"), before},
        {QStringLiteral("after"), after},
        {QStringLiteral("matching"),
            byBusinessNumber ? QStringLiteral("BusinessesByNumber") : QStringLiteral("ByPosition")},
        {QStringLiteral("status"), differences.isEmpty() ? int(Ok) : int(Findings)},
        {QStringLiteral("differences"), differencesToJson(differences)}};
}

QByteArray reportDocument(const QJsonObject &report) { return jsonDocumentText(report); }

QByteArray reportLine(const QJsonObject &report) { return compact(QJsonDocument(report)) + '\n'; }

QByteArray differenceLines(const QVector<Difference> &differences)
{
    QByteArray lines;
    for (const Difference &d : differences) {
        lines += (d.pathText() + aspect(d.kind) + QStringLiteral(": ") + side(d, d.before, d.beforeText)
                     + QStringLiteral(" \u2192 ") + side(d, d.after, d.afterText))
                     .toUtf8()
            + '\n';
    }
    return lines;
}

QJsonObject reportJsonSchema()
{
    const QJsonObject nullableText{
        {QStringLiteral("type"), QJsonArray{QStringLiteral("string"), QStringLiteral("null")}}};
    QJsonObject findings = closedObject({
        {QStringLiteral("report"), QJsonObject{{QStringLiteral("const"), QStringLiteral("findings")}}},
        {QStringLiteral("command"),
            enumOf({commandName(Command::Check), commandName(Command::Xml), commandName(Command::Json),
                commandName(Command::Diff)})},
        {QStringLiteral("file"), typed("string")},
        {QStringLiteral("format"),
            enumOf({QStringLiteral("savedReturn"), QStringLiteral("elsterDocument"), QJsonValue()})},
        {QStringLiteral("status"), enumOf({int(Ok), int(Findings), int(Failure)})},
        {QStringLiteral("error"), nullableText},
        {QStringLiteral("findings"), listOf({{QStringLiteral("$ref"), QStringLiteral("#/$defs/finding")}})},
        {QStringLiteral("warnings"), listOf(typed("string"))},
    });
    findings.insert(QStringLiteral("description"),
        QStringLiteral("One file's findings (check), or why a file was refused (xml, json, diff): status is the exit "
                       "status it gives, error says why it failed or was refused."));
    QJsonObject differences = closedObject({
        {QStringLiteral("report"), QJsonObject{{QStringLiteral("const"), QStringLiteral("differences")}}},
        {QStringLiteral("before"), typed("string")},
        {QStringLiteral("after"), typed("string")},
        {QStringLiteral("matching"), enumOf({QStringLiteral("ByPosition"), QStringLiteral("BusinessesByNumber")})},
        {QStringLiteral("status"), enumOf({int(Ok), int(Findings)})},
        {QStringLiteral("differences"), listOf({{QStringLiteral("$ref"), QStringLiteral("#/$defs/difference")}})},
    });
    differences.insert(QStringLiteral("description"),
        QStringLiteral("What changed from one return to another (diff), in tree order; status 0 when they are equal."));
    return {{QStringLiteral("$schema"), QStringLiteral("https://json-schema.org/draft/2020-12/schema")},
        {QStringLiteral("title"), QStringLiteral("e34a's reports (--format json)")},
        {QStringLiteral("oneOf"),
            QJsonArray{QJsonObject{{QStringLiteral("$ref"), QStringLiteral("#/$defs/findingsReport")}},
                QJsonObject{{QStringLiteral("$ref"), QStringLiteral("#/$defs/differencesReport")}}}},
        {QStringLiteral("$defs"),
            QJsonObject{{QStringLiteral("finding"), findingJsonSchema()},
                {QStringLiteral("difference"), differenceJsonSchema()}, {QStringLiteral("findingsReport"), findings},
                {QStringLiteral("differencesReport"), differences}}}};
}
