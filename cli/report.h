// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a's reports for programs (--format json): a file's findings, two returns' differences, and their JSON Schema.
#pragma once

#include "commands.h"

#include <e34a/v2021/differences.h>
#include <e34a/v2021/finding.h>

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

// What e34a found in one file, as a program reads it.
struct FileReport
{
    Command command = Command::Check;
    QString file; // as the user named it; "-" is standard input
    QString format; // "savedReturn" or "elsterDocument"; empty: the file was not read
    int status = Ok; // the exit status the file gives
    QString error; // why the file failed or was refused; empty: it did not
    QVector<Formkern::EXML::E34A::V2021::Finding> findings;
    QStringList warnings; // the library's warnings while reading that no finding names
};

// The command's name on the command line.
QString commandName(Command command);

// What reading a file's bytes gives its report: the format it was read as,
// the findings, and the library's warnings that no finding names.
void takeReading(FileReport &report, const QByteArray &bytes, const Reading &reading);
// The exit status check gives a file that holds a return: 1 when anything
// was found in it, 0 when nothing.
int checkStatus(const FileReport &report);

QJsonObject findingsReport(const FileReport &report);
QJsonObject differencesReport(const QString &before, const QString &after, bool byBusinessNumber,
    const QVector<Formkern::EXML::E34A::V2021::Difference> &differences);

// A report as a document of its own (indented), or as one line among others
// on standard error; U+FEFF escaped, as every JSON text of e34a.
QByteArray reportDocument(const QJsonObject &report);
QByteArray reportLine(const QJsonObject &report);

// The differences for people: one a line, "path: before → after".
QByteArray differenceLines(const QVector<Formkern::EXML::E34A::V2021::Difference> &differences);

// The JSON Schema of both reports.
QJsonObject reportJsonSchema();
