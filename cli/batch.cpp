// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a's batch mode: many files at once into one folder.
#include "batch.h"

#include "output.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// How many failed files the summary names.
const int listedFailures = 10;

struct Input
{
    QString path;
    QString target; // DIR/<name>.<ext>
    QString refusal; // why the file is not run at all
};

struct Done
{
    int index;
    Outcome outcome;
};

void printMessage(const QByteArray &text)
{
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
}

} // namespace

QString outputExtension(Command command)
{
    switch (command) {
    case Command::Xml:
        return QStringLiteral("xml");
    case Command::Json:
    case Command::Template:
        return QStringLiteral("json");
    case Command::Check:
        return QStringLiteral("txt");
    }
    return QString(); // not reached: every command has its case
}

namespace {

// The files the arguments name, in their order; a directory's *.json and *.xml files
// sorted by name; "-": the lines of standard input.
QStringList listFiles(const QStringList &arguments)
{
    QStringList files;
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("-")) {
            QFile in;
            if (in.open(stdin, QIODevice::ReadOnly)) {
                for (QByteArray line : in.readAll().split('\n')) {
                    if (line.endsWith('\r'))
                        line.chop(1);
                    if (!line.isEmpty())
                        files.append(QFile::decodeName(line));
                }
            }
        } else if (QFileInfo(argument).isDir()) {
            const QDir dir(argument);
            for (const QString &name :
                dir.entryList({QStringLiteral("*.json"), QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
                files.append(dir.filePath(name));
        } else {
            files.append(argument);
        }
    }
    return files;
}

// Each file's output, and the files that cannot have one of their own.
std::vector<Input> plan(const QStringList &files, const QDir &dir, Command command)
{
    std::vector<Input> inputs;
    std::map<QString, QString> taken; // output -> the file that writes it
    for (const QString &path : files) {
        Input input;
        input.path = path;
        input.target = dir.filePath(QFileInfo(path).completeBaseName() + QLatin1Char('.') + outputExtension(command));
        const QString canonical = QFileInfo(input.target).absoluteFilePath();
        const auto [it, isNew] = taken.emplace(canonical, path);
        if (!isNew)
            input.refusal = QStringLiteral("%1 would write %2, as %3 does").arg(path, input.target, it->second);
        else if (QFileInfo(path).absoluteFilePath() == canonical)
            input.refusal = QStringLiteral("%1 would replace itself").arg(path);
        inputs.push_back(input);
    }
    return inputs;
}

QString duration(double seconds)
{
    if (seconds < 60)
        return QStringLiteral("%1 s").arg(qRound(seconds));
    return QStringLiteral("%1 min %2 s").arg(int(seconds) / 60).arg(int(seconds) % 60);
}

// The line that redraws itself on a terminal.
class Progress
{
public:
    explicit Progress(int total)
        : m_total(total)
        , m_shown(isatty(STDERR_FILENO) == 1)
    {
        m_clock.start();
    }

    void draw(int done, bool force)
    {
        if (!m_shown || (!force && m_lastDraw >= 0 && m_clock.elapsed() - m_lastDraw < 100))
            return;
        m_lastDraw = m_clock.elapsed();
        const double seconds = m_clock.elapsed() / 1000.0;
        QString line = QStringLiteral(E34A_NAME ": %1 of %2 files").arg(done).arg(m_total);
        if (done > 0 && seconds > 0) {
            const double rate = done / seconds;
            line += QStringLiteral(", %1 files/s, %2 left")
                        .arg(rate, 0, 'f', rate < 10 ? 1 : 0)
                        .arg(duration((m_total - done) / rate));
        }
        printMessage("\r" + line.toUtf8() + "\x1b[K");
    }

    // Before other text on standard error, and at the end.
    void clear()
    {
        if (m_shown && m_lastDraw >= 0)
            printMessage("\r\x1b[K");
        m_lastDraw = -1;
    }

    double seconds() const { return m_clock.elapsed() / 1000.0; }

private:
    const int m_total;
    const bool m_shown;
    qint64 m_lastDraw = -1;
    QElapsedTimer m_clock;
};

QString firstMessage(const QByteArray &messages)
{
    QString line = QString::fromUtf8(messages.left(messages.indexOf('\n')));
    const QLatin1String prefix(E34A_NAME ": ");
    if (line.startsWith(prefix))
        line = line.mid(prefix.size());
    return line;
}

} // namespace

int runBatch(const Options &options, const QStringList &arguments, const QString &outputDir, int jobs)
{
    QDir dir(outputDir);
    if (!QDir().mkpath(outputDir) || !QFileInfo(outputDir).isDir()) {
        printMessage(E34A_NAME ": cannot write to the folder " + outputDir.toUtf8() + "\n");
        return Failure;
    }
    const std::vector<Input> inputs = plan(listFiles(arguments), dir, options.command);
    const int total = int(inputs.size());

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Done> finished;
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i = next++; i < total; i = next++) {
            const Input &input = inputs[size_t(i)];
            Outcome outcome;
            if (input.refusal.isEmpty()) {
                outcome = runCommand(options, input.path, input.target);
            } else {
                outcome.status = Failure;
                outcome.messages = E34A_NAME ": " + input.refusal.toUtf8() + '\n';
            }
            std::lock_guard<std::mutex> lock(mutex);
            finished.push_back({i, std::move(outcome)});
            changed.notify_one();
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < qMin(jobs, qMax(total, 1)); ++t)
        threads.emplace_back(work);

    Progress progress(total);
    int counts[3] = {0, 0, 0};
    QStringList failures;
    int worst = Ok;
    for (int done = 0; done < total;) {
        progress.draw(done, done == 0);
        std::deque<Done> batch;
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait_for(lock, std::chrono::milliseconds(100), [&] { return !finished.empty(); });
            batch.swap(finished);
        }
        for (const Done &d : batch) {
            ++done;
            ++counts[d.outcome.status];
            worst = qMax(worst, d.outcome.status);
            if (d.outcome.status == Failure && failures.size() < listedFailures)
                failures.append(inputs[size_t(d.index)].path + QStringLiteral(": ") + firstMessage(d.outcome.messages));
            if (!d.outcome.messages.isEmpty()) {
                progress.clear();
                printMessage(d.outcome.messages);
            }
        }
    }
    for (std::thread &thread : threads)
        thread.join();
    progress.clear();

    const double seconds = progress.seconds();
    const bool checking = options.command == Command::Check;
    QString summary = QStringLiteral(E34A_NAME ": %1 files in %2 s (%3 files/s): %4 %5, %6 with findings, %7 failed\n")
                          .arg(total)
                          .arg(seconds, 0, 'f', 1)
                          .arg(seconds > 0 ? total / seconds : 0.0, 0, 'f', 0)
                          .arg(counts[Ok])
                          .arg(checking ? QStringLiteral("without findings") : QStringLiteral("converted"))
                          .arg(counts[Findings])
                          .arg(counts[Failure]);
    if (!failures.isEmpty()) {
        summary += counts[Failure] > failures.size()
            ? QStringLiteral(E34A_NAME ": the first %1 failures:\n").arg(failures.size())
            : QStringLiteral(E34A_NAME ": failed:\n");
        for (const QString &failure : failures)
            summary += QStringLiteral("  ") + failure + QLatin1Char('\n');
    }
    printMessage(summary.toUtf8());
    return worst;
}
