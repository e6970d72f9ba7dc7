// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a's commands on one file: xml, json, template and check.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

enum Exit { Ok = 0, Findings = 1, Failure = 2 };

enum class Command { Xml, Json, Template, Check };

struct Options
{
    Command command = Command::Xml;
    bool indent = false;
    bool complete = false;
    bool unchecked = false;
    qint64 maxBytes = 0;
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
};

// Runs the command on `source` (a file, or "-" for standard input) and
// writes its output to `target` ("-" for standard output): the document,
// the JSON, or check's findings, one a line. Nothing is written when the
// command fails. Safe to run on several threads at once.
Outcome runCommand(const Options &options, const QString &source, const QString &target);
