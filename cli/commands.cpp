// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a's commands on one file: xml, json, template and check.
#include "commands.h"

#include "input.h"
#include "output.h"

#include <e34a/v2021/document.h>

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

// A finding on the whole document (no return of this form, or no more of
// it), which ends reading it: its text, with the place where the format has
// one. False when there is none.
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

// Reads the return into `form` and finds what of the file did not reach it
// and what breaks a limit, in tree order. The library's warnings while
// reading (a list beyond its limit, a number or date that does not parse)
// name no field; the check names each, so a warning is kept only when the
// check found nothing of the kind.
bool readForm(const QByteArray &bytes, const QString &source, E34a_CType &form, QVector<Line> &lines, Outcome &outcome)
{
    WarningCollector collector;
    const QVector<Finding> findings = readDocument(bytes, form);
    QString error;
    if (documentError(findings, displayName(source), error)) {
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
        if (collector.more() > 0)
            lines.prepend(
                {QStringLiteral("E34a: not taken over: %1 more warnings of the library").arg(collector.more()), false});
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
    const QByteArray &bytes, const QString &source, E34a_CType &form, QVector<Line> &lines, Outcome &outcome)
{
    if (!readForm(bytes, source, form, lines, outcome))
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
std::unique_ptr<E34a_CType> readReturn(
    const Options &options, const QString &source, bool completely, QVector<Line> &lines, Outcome &outcome)
{
    auto bytes = std::make_unique<QByteArray>();
    QString error;
    if (!readInput(source, options.maxBytes, *bytes, error)) {
        addLine(outcome.messages, error);
        outcome.status = Failure;
        return nullptr;
    }
    auto form = std::make_unique<E34a_CType>();
    const bool read = completely ? readCompletely(*bytes, source, *form, lines, outcome)
                                 : readForm(*bytes, source, *form, lines, outcome);
    dispose(options, bytes);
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
    const QByteArray document = elsterDocument(*form, options.indent);
    dispose(options, form);
    write(target, bytesWriter(document), outcome);
}

void json(const Options &options, const QString &source, const QString &target, Outcome &outcome)
{
    QVector<Line> lines;
    std::unique_ptr<E34a_CType> form = readReturn(options, source, true, lines, outcome);
    if (!form)
        return;
    const QByteArray saved = savedReturn(*form, options.complete ? SavedContent::Complete : SavedContent::Filled);
    dispose(options, form);
    write(target, bytesWriter(saved), outcome);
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
    case Command::Template:
        write(target, bytesWriter(savedReturn(E34a_CType(), SavedContent::Complete)), outcome);
        break;
    case Command::Check:
        check(options, source, target, outcome);
        break;
    }
    return outcome;
}
