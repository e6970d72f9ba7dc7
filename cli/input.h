// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What e34a reads: files and standard input within the size bound, and the library's warnings.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// "standard input" for "-".
QString displayName(const QString &source);

// Reads FILE, or standard input for "-", whole. A file of more than
// `maxBytes` is refused before it is read (a pipe after that many bytes). On
// failure `error` says what the user can mend.
bool readInput(const QString &source, qint64 maxBytes, QByteArray &bytes, QString &error);

// Collects the library's warnings on this thread for as long as it lives:
// the first few as they came, the rest only counted, so that a file of
// millions of refused entries costs no memory for messages nobody reads.
class WarningCollector
{
public:
    WarningCollector();
    ~WarningCollector();
    void add(const QString &message);
    QStringList warnings() const { return m_warnings; }
    // How many came beyond warnings().
    qint64 more() const { return m_more; }

private:
    static constexpr int kept = 10;
    QStringList m_warnings;
    qint64 m_more = 0;
    WarningCollector *m_outer;
};
