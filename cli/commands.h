// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a's commands on one file: xml, json, template, check, schema and diff.
#pragma once

#include <e34a/v2021/finding.h>
#include <e34a/v2021/groups.h>

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

enum Exit { Ok = 0, Findings = 1, Failure = 2 };

enum class Command { Xml, Json, Template, Check, Schema, Diff, Serve };

// How findings and differences are written: lines for people, or a JSON
// report for programs (report.h).
enum class Format { Text, Json };

// What `e34a schema` writes: the JSON Schema of a saved return, the XML
// Schema of the document, or the JSON Schema of the reports.
enum class SchemaKind { SavedReturn, Document, Report };

struct Options
{
    Command command = Command::Xml;
    bool indent = false;
    bool complete = false;
    bool unchecked = false;
    qint64 maxBytes = 0;
    Format format = Format::Text;
    SchemaKind schema = SchemaKind::SavedReturn;
    // diff: the return to compare with, and businesses paired by number.
    QString after;
    bool byBusinessNumber = false;
    // One file in this process: nothing is freed that the process's end
    // frees faster.
    bool alone = false;
};

// What one file's command did: its exit status and what it says on
// standard error (whole lines, each starting "e34a: " or, below a
// headline, two spaces).
struct Outcome
{
    int status = Ok;
    QByteArray messages;
    // With Format::Json, the file's report as one line of JSON, which goes
    // to standard error in place of `messages`.
    QByteArray report;

    const QByteArray &standardError() const { return report.isEmpty() ? messages : report; }
};

// What e34a makes of a file's bytes, for every command that reads a return
// (and for e34a serve): the findings of reading it, and the library's
// warnings while reading, kept only when no finding names a part that was
// not taken over (a warning names no field; such a finding does).
struct Reading
{
    QVector<Formkern::EXML::E34A::V2021::Finding> findings;
    QStringList warnings; // the first few, as the library said them
    qint64 moreWarnings = 0; // how many came beyond `warnings`

    // The finding that ends reading: the bytes hold no return of the form.
    const Formkern::EXML::E34A::V2021::Finding *documentError() const;
    // Whether everything in the file reached the form.
    bool isComplete() const;
};

// Reads `bytes` (a saved return or an ELSTER document) into `form`.
Reading readBytes(const QByteArray &bytes, Formkern::EXML::E34A::V2021::E34a_CType &form);

// Runs the command on `source` (a file, or "-" for standard input; diff's
// first return) and writes its output to `target` ("-" for standard
// output): the document, the JSON, check's findings (one a line, or the
// report), the schema, or the differences. Nothing is written when the
// command fails. Safe to run on several threads at once.
Outcome runCommand(const Options &options, const QString &source, const QString &target);

struct FileReport;

// For the commands of files of their own (diff.cpp): a return read as xml
// and json read one (null when it is no return or cannot be taken over
// completely; why, in `outcome` and `report`), and an output written whole.
std::unique_ptr<Formkern::EXML::E34A::V2021::E34a_CType> readWholeReturn(
    const Options &options, const QString &source, Outcome &outcome, FileReport &report);
void writeOutput(const QString &target, const QByteArray &bytes, Outcome &outcome, FileReport &report);
