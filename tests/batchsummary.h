// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// The first line of e34a's batch summary, as tst_batch and tst_files check it.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QtTest>

namespace Formkern {
namespace Test {

// What is wrong with the summary's first line in `err` (empty if nothing):
// it has these counts, "1 file" or "N files", the time, and a rate only for
// a run that took 0.1 s or more.
inline QString batchSummaryFault(const QString &err, int files, int ok, const char *okWord, int findings, int failed)
{
    const QRegularExpression line(
        QStringLiteral(E34A_NAME ": %1 in ([0-9]+\\.[0-9]) s( \\([0-9]+ files/s\\))?: %2 %3, %4 with "
                       "findings, %5 failed\n")
            .arg(files == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(files))
            .arg(ok)
            .arg(QLatin1String(okWord))
            .arg(findings)
            .arg(failed));
    const QRegularExpressionMatch match = line.match(err);
    if (!match.hasMatch())
        return QStringLiteral("no summary line for %1 files in:\n%2").arg(files).arg(err);
    if ((match.captured(1) == QLatin1String("0.0")) == !match.captured(2).isEmpty())
        return QStringLiteral("a rate for a run of 0.0 s, or none for a longer one: ") + match.captured(0);
    return QString();
}

} // namespace Test
} // namespace Formkern

#define FORMKERN_VERIFY_SUMMARY(err, ...)                                          \
    do {                                                                           \
        const QString fault = Formkern::Test::batchSummaryFault(err, __VA_ARGS__); \
        QVERIFY2(fault.isEmpty(), qPrintable(fault));                              \
    } while (false)
