// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a's commands on one file: xml, json, template and check.
#include "commands.h"

#include "input.h"
#include "output.h"
#include "shape.h"

#include <QBuffer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QXmlStreamWriter>

#include <algorithm>
#include <vector>

using namespace Formkern::EXML::E34A::V2021;

namespace {

void addLine(QByteArray &messages, const QString &text) { messages += E34A_NAME ": " + text.toUtf8() + '\n'; }

// One line of what check prints: "path: what".
struct Line
{
    QString text;
    bool takenOver; // the value reached the form (and breaks a limit)
};

bool allTakenOver(const QVector<Line> &lines)
{
    return std::all_of(lines.cbegin(), lines.cend(), [](const Line &l) { return l.takenOver; });
}

// The lines of one kind below a headline.
void addLines(QByteArray &messages, const QString &headline, const QVector<Line> &lines, bool takenOver)
{
    addLine(messages, headline);
    for (const Line &line : lines) {
        if (line.takenOver == takenOver)
            messages += "  " + line.text.toUtf8() + '\n';
    }
}

// Reads the return into `form` and finds what of the file did not reach it
// and what breaks a limit, in tree order. The library's warnings while
// reading (a list beyond its limit, a number or date that does not parse)
// name no field; the check names each, so a warning is kept only when the
// check found nothing of the kind.
bool readForm(const ParsedReturn &parsed, E34a_CType &form, QVector<Line> &lines, Outcome &outcome)
{
    QVector<Finding> findings;
    QString error;
    WarningCollector collector;
    if (!parsed.read(form, findings, error)) {
        addLine(outcome.messages, error);
        outcome.status = Failure;
        return false;
    }
    for (const Finding &finding : findings)
        lines.append({finding.pathText() + QStringLiteral(": ") + finding.message()
                + (finding.line > 0 ? QStringLiteral(" (line %1, column %2)").arg(finding.line).arg(finding.column)
                                    : QString()),
            finding.isTakenOver()});
    if (allTakenOver(lines)) {
        const QStringList warnings = collector.warnings();
        for (auto it = warnings.crbegin(); it != warnings.crend(); ++it)
            lines.prepend({QStringLiteral("E34a: not taken over: ") + *it, false});
    }
    return true;
}

// For the conversions: the return as the file holds it, or nothing. A
// return that lost part of the file on reading is refused, rather than
// written out changed.
bool readCompletely(
    const ParsedReturn &parsed, const QString &source, E34a_CType &form, QVector<Line> &lines, Outcome &outcome)
{
    if (!readForm(parsed, form, lines, outcome))
        return false;
    if (allTakenOver(lines))
        return true;
    addLines(outcome.messages,
        QStringLiteral("%1: the return cannot be taken over completely:").arg(displayName(source)), lines, false);
    outcome.status = Failure;
    return false;
}

void write(const QString &target, const Writer &writer, Outcome &outcome)
{
    QString error;
    if (!writeTo(target, writer, error)) {
        addLine(outcome.messages, error);
        outcome.status = Failure;
    }
}

Writer bytesWriter(const QByteArray &bytes)
{
    return [bytes](QIODevice &device, QString &) {
        device.write(bytes);
        return true;
    };
}

QByteArray xmlDocument(const E34a_CType &form, bool indent)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(indent);
    writer.writeStartDocument();
    form.writeXML(writer);
    writer.writeEndDocument();
    return bytes;
}

// The return as read, or null (and the messages in `outcome`).
std::unique_ptr<ParsedReturn> parse(const Options &options, const QString &source, Outcome &outcome)
{
    QString error;
    std::unique_ptr<ParsedReturn> parsed = parseReturn(source, options.maxBytes, error);
    if (!parsed) {
        addLine(outcome.messages, error);
        outcome.status = Failure;
    }
    return parsed;
}

// What a process that ends right after need not free: the system takes it
// back faster than a return of 60,000 fields is freed. It stays reachable
// from `kept`, so that a leak checker does not count it.
template <class T>
void dispose(const Options &options, std::unique_ptr<T> &value)
{
    static auto *kept = new std::vector<std::shared_ptr<T>>;
    if (options.alone)
        kept->push_back(std::shared_ptr<T>(value.release()));
}

// The return of `source` read into a form, with the lines of its check; null
// when it is no return, or (`completely`) when part of it did not reach the
// form (the messages in `outcome`).
std::unique_ptr<E34a_CType> readReturn(
    const Options &options, const QString &source, bool completely, QVector<Line> &lines, Outcome &outcome)
{
    std::unique_ptr<ParsedReturn> parsed = parse(options, source, outcome);
    if (!parsed)
        return nullptr;
    auto form = std::make_unique<E34a_CType>();
    const bool read = completely ? readCompletely(*parsed, source, *form, lines, outcome)
                                 : readForm(*parsed, *form, lines, outcome);
    dispose(options, parsed);
    if (!read) {
        dispose(options, form);
        return nullptr;
    }
    return form;
}

void xml(const Options &options, const QString &source, const QString &target, Outcome &outcome)
{
    QVector<Line> lines;
    std::unique_ptr<E34a_CType> form = readReturn(options, source, true, lines, outcome);
    if (!form)
        return;
    // The document is meant for the tax office, which rejects a field that
    // breaks a limit of its type.
    if (!lines.isEmpty() && !options.unchecked) {
        dispose(options, form);
        addLines(outcome.messages,
            QStringLiteral("%1: the return breaks limits of its ELSTER types; nothing is written "
                           "(--unchecked writes it anyway):")
                .arg(displayName(source)),
            lines, true);
        outcome.status = Findings;
        return;
    }
    const QByteArray document = xmlDocument(*form, options.indent);
    dispose(options, form);
    write(target, bytesWriter(document), outcome);
}

void json(const Options &options, const QString &source, const QString &target, Outcome &outcome)
{
    QVector<Line> lines;
    std::unique_ptr<E34a_CType> form = readReturn(options, source, true, lines, outcome);
    if (!form)
        return;
    QJsonObject saved;
    if (options.complete)
        saved = completeStructure(*form);
    else
        form->writeJSON(saved, false);
    dispose(options, form);
    write(target, bytesWriter(jsonText(saved)), outcome);
}

void check(const Options &options, const QString &source, const QString &target, Outcome &outcome)
{
    QVector<Line> lines;
    std::unique_ptr<E34a_CType> form = readReturn(options, source, false, lines, outcome);
    if (!form)
        return;
    dispose(options, form);
    QByteArray report;
    for (const Line &line : lines)
        report += line.text.toUtf8() + '\n';
    outcome.status = lines.isEmpty() ? Ok : Findings;
    write(target, bytesWriter(report), outcome);
}

} // namespace

QByteArray jsonText(const QJsonObject &document)
{
    QByteArray text = QJsonDocument(document).toJson(QJsonDocument::Indented);
    // Qt drops a raw U+FEFF at the start of a text when it parses JSON, so
    // each round would lose one; escaped, Qt reads it back.
    if (contains(text, "\xEF\xBB\xBF"))
        text.replace("\xEF\xBB\xBF", "\\ufeff");
    return text;
}

Outcome runCommand(const Options &options, const QString &source, const QString &target)
{
    Outcome outcome;
    switch (options.command) {
    case Command::Xml:
        xml(options, source, target, outcome);
        break;
    case Command::Json:
        json(options, source, target, outcome);
        break;
    case Command::Template: {
        E34a_CType empty;
        write(target, bytesWriter(jsonText(completeStructure(empty))), outcome);
        break;
    }
    case Command::Check:
        check(options, source, target, outcome);
        break;
    }
    return outcome;
}
