// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a diff: what changed from one return to another.
#include "diff.h"

#include "report.h"

#include <e34a/v2021/differences.h>

using namespace Formkern::EXML::E34A::V2021;

const char diffHelp[] = R"help(Usage: e34a diff [OPTIONS] BEFORE AFTER

Reads two returns, each a saved return (JSON) or an ELSTER document (XML)
("-": standard input, for one of them), and writes what changed from BEFORE
to AFTER, one change a line, in the order of the form:

  PATH: BEFORE → AFTER
  PATH (alias): ...          PATH (print zero): false → true

a value as a quoted text, "(none)" where there is none; a list entry added
or removed as its saved JSON. Entries of a list are paired by their place;
with --by-number the businesses of an annex by their business number
(Betrieb), so that a deleted business is one entry removed (and a business
out of its order among the others "(moved)"). A return that the library
cannot take over completely is refused. Exit status 0 when the returns are
equal, 1 when they differ, 2 on an error.

Options:
  -o, --output FILE   write to FILE instead of standard output ("-": standard
                      output), as xml does
  --by-number         pair businesses by their business number
  --format FORMAT     text (the default), or json: the differences as one
                      JSON report; a refused return's report on standard error
  --max-size BYTES    refuse a file larger than BYTES before reading it
                      (default %1; K, M, G multiply by 1024)

Example:
  e34a diff --by-number filed.xml amended.json
)help";

void diff(const Options &options, const QString &before, const QString &target, Outcome &outcome)
{
    // A return read in part would show changes nobody made: each is read whole, or not at all.
    std::unique_ptr<E34a_CType> forms[2];
    const QString sources[2] = {before, options.after};
    for (int i = 0; i < 2; ++i) {
        FileReport report;
        forms[i] = readWholeReturn(options, sources[i], outcome, report);
        if (!forms[i]) {
            if (options.format == Format::Json)
                outcome.report = reportLine(findingsReport(report));
            return;
        }
    }
    const QVector<Difference> found = differences(
        *forms[0], *forms[1], options.byBusinessNumber ? EntryMatching::BusinessesByNumber : EntryMatching::ByPosition);
    const QByteArray output = options.format == Format::Json
        ? reportDocument(differencesReport(before, options.after, options.byBusinessNumber, found))
        : differenceLines(found);
    FileReport report;
    report.command = Command::Diff;
    writeOutput(target, output, outcome, report);
    if (outcome.status == Ok)
        outcome.status = found.isEmpty() ? Ok : Findings;
}
