// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a's commands on one file: xml, json, template and check; schema and diff in files of their own.
#include "commands.h"

#include "diff.h"
#include "input.h"
#include "output.h"
#include "report.h"
#include "schema.h"

#include <e34a/v2021/document.h>

#include <algorithm>
#include <vector>

using namespace Formkern::EXML::E34A::V2021;

namespace {

void addLine(QByteArray &messages, const QString &text) { messages += E34A_NAME ": " + text.toUtf8() + '\n'; }

// A file that fails or is refused: its status, and why, in the messages and
// in its report.
void fail(Outcome &outcome, FileReport &report, int status, const QString &error)
{
    outcome.status = status;
    report.status = status;
    if (report.error.isEmpty())
        report.error = error;
}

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

// A finding on the whole document (no return of this form, or no more of
// it), which ends reading it: its text, with the place where the format has
// one.
QString documentError(const Finding &whole, const QString &name)
{
    return name + QLatin1Char(' ') + whole.message()
        + (whole.line > 0 ? QStringLiteral(" (line %1, column %2)").arg(whole.line).arg(whole.column) : QString());
}

// Reads the return into `form` and finds what of the file did not reach it
// and what breaks a limit, in tree order; the library's warnings that no
// finding explains come first.
bool readForm(const QByteArray &bytes, const QString &source, E34a_CType &form, QVector<Line> &lines, Outcome &outcome,
    FileReport &report)
{
    const Reading reading = readBytes(bytes, form);
    takeReading(report, bytes, reading);
    if (const Finding *whole = reading.documentError()) {
        const QString error = documentError(*whole, displayName(source));
        addLine(outcome.messages, error);
        fail(outcome, report, Failure, error);
        return false;
    }
    for (const QString &warning : report.warnings)
        lines.append({QStringLiteral("E34a: not taken over: ") + warning, false});
    for (const Finding &finding : reading.findings)
        lines.append({finding.pathText() + QStringLiteral(": ") + finding.message()
                + (finding.line > 0 ? QStringLiteral(" (line %1, column %2)").arg(finding.line).arg(finding.column)
                                    : QString()),
            finding.isTakenOver()});
    return true;
}

// For the conversions: the return as the file holds it, or nothing. A
// return that lost part of the file on reading is refused, rather than
// written out changed.
bool readCompletely(const QByteArray &bytes, const QString &source, E34a_CType &form, QVector<Line> &lines,
    Outcome &outcome, FileReport &report)
{
    if (!readForm(bytes, source, form, lines, outcome, report))
        return false;
    if (allTakenOver(lines))
        return true;
    const QString headline = QStringLiteral("%1: the return cannot be taken over completely").arg(displayName(source));
    addLines(outcome.messages, headline + QLatin1Char(':'), lines, false);
    fail(outcome, report, Failure, headline);
    return false;
}

void write(const QString &target, const Writer &writer, Outcome &outcome, FileReport &report)
{
    QString error;
    if (!writeTo(target, writer, error)) {
        addLine(outcome.messages, error);
        fail(outcome, report, Failure, error);
    }
}

Writer bytesWriter(const QByteArray &bytes)
{
    return [bytes](QIODevice &device, QString &) { return device.write(bytes) == bytes.size(); };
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
std::unique_ptr<E34a_CType> readReturn(const Options &options, const QString &source, bool completely,
    QVector<Line> &lines, Outcome &outcome, FileReport &report)
{
    report.command = options.command;
    report.file = source;
    auto bytes = std::make_unique<QByteArray>();
    QString error;
    if (!readInput(source, options.maxBytes, *bytes, error)) {
        addLine(outcome.messages, error);
        fail(outcome, report, Failure, error);
        return nullptr;
    }
    auto form = std::make_unique<E34a_CType>();
    const bool read = completely ? readCompletely(*bytes, source, *form, lines, outcome, report)
                                 : readForm(*bytes, source, *form, lines, outcome, report);
    dispose(options, bytes);
    if (!read) {
        dispose(options, form);
        return nullptr;
    }
    return form;
}

void xml(const Options &options, const QString &source, const QString &target, Outcome &outcome, FileReport &report)
{
    QVector<Line> lines;
    std::unique_ptr<E34a_CType> form = readReturn(options, source, true, lines, outcome, report);
    if (!form)
        return;
    // The document is meant for the tax office, which rejects a field that
    // breaks a limit of its type.
    if (!lines.isEmpty() && !options.unchecked) {
        dispose(options, form);
        const QString headline = QStringLiteral("%1: the return breaks limits of its ELSTER types; nothing is written "
                                                "(--unchecked writes it anyway)")
                                     .arg(displayName(source));
        addLines(outcome.messages, headline + QLatin1Char(':'), lines, true);
        fail(outcome, report, Findings, headline);
        return;
    }
    const QByteArray document = elsterDocument(*form, options.indent);
    dispose(options, form);
    write(target, bytesWriter(document), outcome, report);
}

void json(const Options &options, const QString &source, const QString &target, Outcome &outcome, FileReport &report)
{
    QVector<Line> lines;
    std::unique_ptr<E34a_CType> form = readReturn(options, source, true, lines, outcome, report);
    if (!form)
        return;
    const QByteArray saved = savedReturn(*form, options.complete ? SavedContent::Complete : SavedContent::Filled);
    dispose(options, form);
    write(target, bytesWriter(saved), outcome, report);
}

// One line a finding, or with --format json the file's report.
void check(const Options &options, const QString &source, const QString &target, Outcome &outcome, FileReport &report)
{
    QVector<Line> lines;
    std::unique_ptr<E34a_CType> form = readReturn(options, source, false, lines, outcome, report);
    if (!form)
        return;
    dispose(options, form);
    report.status = checkStatus(report);
    outcome.status = report.status;
    QByteArray output;
    if (options.format == Format::Json) {
        output = reportDocument(findingsReport(report));
    } else {
        for (const Line &line : lines)
            output += line.text.toUtf8() + '\n';
    }
    write(target, bytesWriter(output), outcome, report);
}

} // namespace

std::unique_ptr<E34a_CType> readWholeReturn(
    const Options &options, const QString &source, Outcome &outcome, FileReport &report)
{
    QVector<Line> lines;
    return readReturn(options, source, true, lines, outcome, report);
}

void writeOutput(const QString &target, const QByteArray &bytes, Outcome &outcome, FileReport &report)
{
    write(target, bytesWriter(bytes), outcome, report);
}

const Finding *Reading::documentError() const
{
    const auto whole
        = std::find_if(findings.cbegin(), findings.cend(), [](const Finding &f) { return f.path.isEmpty(); });
    return whole == findings.cend() ? nullptr : &*whole;
}

bool Reading::isComplete() const
{
    return warnings.isEmpty() && moreWarnings == 0
        && std::all_of(findings.cbegin(), findings.cend(), [](const Finding &f) { return f.isTakenOver(); });
}

// The library's warnings name no field; the check names each, so a warning
// is kept only when the check found nothing of the kind.
Reading readBytes(const QByteArray &bytes, E34a_CType &form)
{
    Reading reading;
    WarningCollector collector;
    reading.findings = readDocument(bytes, form);
    if (reading.documentError() == nullptr && reading.isComplete()) {
        reading.warnings = collector.warnings();
        reading.moreWarnings = collector.more();
    }
    return reading;
}

Outcome runCommand(const Options &options, const QString &source, const QString &target)
{
    Outcome outcome;
    FileReport report;
    switch (options.command) {
    case Command::Xml:
        xml(options, source, target, outcome, report);
        break;
    case Command::Json:
        json(options, source, target, outcome, report);
        break;
    case Command::Template:
        write(target, bytesWriter(savedReturn(E34a_CType(), SavedContent::Complete)), outcome, report);
        break;
    case Command::Check:
        check(options, source, target, outcome, report);
        break;
    case Command::Schema:
        write(target, bytesWriter(schemaText(options.schema)), outcome, report);
        break;
    case Command::Diff:
        diff(options, source, target, outcome);
        return outcome;
    case Command::Serve:
        // A process of its own (runServe), never one file's command.
        break;
    }
    // A file that failed or was refused says so on standard error; for
    // programs, as its report.
    if (options.format == Format::Json && !outcome.messages.isEmpty() && !report.file.isEmpty())
        outcome.report = reportLine(findingsReport(report));
    return outcome;
}
