// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What e34a reads: files and standard input within the size bound, told apart by content.
#pragma once

#include <e34a/v2021/check.h>
#include <e34a/v2021/groups.h>

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

// "standard input" for "-".
QString displayName(const QString &source);

// A return as read from its file, before it reaches a form.
class ParsedReturn
{
public:
    virtual ~ParsedReturn() = default;
    // Reads the return into `form`, with what the library's check finds (in
    // tree order); false (and `error`) for a file that holds no return of
    // this form, of which nothing is read.
    virtual bool read(Formkern::EXML::E34A::V2021::E34a_CType &form,
        QVector<Formkern::EXML::E34A::V2021::Finding> &findings, QString &error) const = 0;
};

// Reads FILE, or standard input for "-", and parses it. A file of more than
// `maxBytes` is refused before it is read. The format is told by the
// content; each format is one entry of the table in input.cpp. On failure
// (null) `error` says what the user can mend.
std::unique_ptr<ParsedReturn> parseReturn(const QString &source, qint64 maxBytes, QString &error);

// Collects the library's warnings on this thread for as long as it lives.
class WarningCollector
{
public:
    WarningCollector();
    ~WarningCollector();
    QStringList warnings() const { return m_warnings; }

private:
    QStringList m_warnings;
    QStringList *m_outer;
};
