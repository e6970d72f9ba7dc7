// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a's batch mode: many files at once into one folder.
#include "batch.h"

#include "output.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <map>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// How many failed files the summary names.
const int listedFailures = 10;

// Outputs put in place after one sync of the file system: enough that the
// sync costs little beside the files, and a bound on the descriptors and
// the unsynced data held.
const size_t groupFiles = 1024;
const qint64 groupBytes = qint64(64) << 20;

struct Input
{
    Input(const QString &path, const QString &refusal = QString())
        : path(path)
        , refusal(refusal)
    {
    }
    QString path;
    QString refusal; // why the file is not run at all
    QString name; // <name>.<ext>
    QString target; // DIR/<name>.<ext>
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

// check writes its findings as text, or as the report (--format json).
QString outputExtension(Command command, Format format)
{
    switch (command) {
    case Command::Xml:
        return QStringLiteral("xml");
    case Command::Json:
    case Command::Template:
        return QStringLiteral("json");
    case Command::Check:
    case Command::Schema:
    case Command::Diff:
    case Command::Serve:
        break;
    }
    return format == Format::Json ? QStringLiteral("findings.json") : QStringLiteral("txt");
}

namespace {

// ---- the files the arguments name -----------------------------------------

// A folder offers its *.json and *.xml files, not hidden ones.
bool offered(const char *name)
{
    const size_t length = std::strlen(name);
    const auto endsWith = [&](const char *suffix) {
        const size_t n = std::strlen(suffix);
        return length > n && ::strcasecmp(name + length - n, suffix) == 0;
    };
    return name[0] != '.' && (endsWith(".json") || endsWith(".xml"));
}

// The files of a folder, sorted by their bytes; what cannot be listed or
// read is a failure of its own, never left out.
void listFolder(const QString &folder, std::vector<Input> &inputs)
{
    const QByteArray path = pathBytes(folder);
    DIR *dir = ::opendir(path.constData());
    if (!dir) {
        inputs.push_back(
            {folder, QStringLiteral("cannot read the folder %1: %2").arg(printablePath(folder), systemReason(errno))});
        return;
    }
    std::vector<QByteArray> names;
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (offered(entry->d_name))
            names.emplace_back(entry->d_name);
        errno = 0;
    }
    const int failed = errno;
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    const QByteArray prefix = path.endsWith('/') ? path : path + '/';
    for (const QByteArray &name : names) {
        const QString file = pathFromBytes(prefix + name);
        struct stat status;
        const bool known = ::stat((prefix + name).constData(), &status) == 0;
        if (known && S_ISDIR(status.st_mode))
            continue; // a folder is no return (and is not entered)
        inputs.push_back({file,
            known && !S_ISREG(status.st_mode) ? QStringLiteral("%1 is not a regular file").arg(printablePath(file))
                                              : QString()});
    }
    if (failed != 0)
        inputs.push_back(
            {folder, QStringLiteral("cannot read the folder %1: %2").arg(printablePath(folder), systemReason(failed))});
}

// The lines of standard input, each a path as its bytes.
void listStandardInput(std::vector<Input> &inputs)
{
    QByteArray all;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            inputs.push_back({QStringLiteral("-"),
                QStringLiteral("cannot read the list of files on standard input: %1").arg(systemReason(errno))});
            break;
        }
        if (got == 0)
            break;
        all.append(buffer, int(got));
    }
    for (QByteArray line : all.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            inputs.push_back({pathFromBytes(line), QString()});
    }
}

// The files the arguments name, in their order; "-": the lines of standard
// input.
std::vector<Input> listFiles(const QStringList &arguments)
{
    std::vector<Input> inputs;
    for (const QString &argument : arguments) {
        struct stat status;
        if (argument == QLatin1String("-"))
            listStandardInput(inputs);
        else if (::stat(pathBytes(argument).constData(), &status) == 0 && S_ISDIR(status.st_mode))
            listFolder(argument, inputs);
        else
            inputs.push_back({argument, QString()});
    }
    return inputs;
}

// Each file's output, and the files that cannot have one of their own:
// files are told apart by what they are (device and inode), not by how
// they are spelt.
void plan(std::vector<Input> &inputs, const OutputFolder &folder, const QString &outputDir, const Options &options)
{
    const QDir dir(outputDir);
    std::vector<FileId> ids(inputs.size());
    std::vector<bool> exists(inputs.size());
    std::map<FileId, size_t> first; // each input file -> its first mention
    for (size_t i = 0; i < inputs.size(); ++i) {
        exists[i] = inputs[i].refusal.isEmpty() && fileId(inputs[i].path, ids[i]);
        if (exists[i])
            first.emplace(ids[i], i);
    }
    std::map<QString, size_t> missing; // inputs without a file, by their absolute path
    std::map<QString, size_t> taken; // output name -> the input that writes it
    for (size_t i = 0; i < inputs.size(); ++i) {
        Input &input = inputs[i];
        if (!input.refusal.isEmpty())
            continue;
        const QString shown = printablePath(input.path);
        const size_t earlier = exists[i]
            ? first[ids[i]]
            : missing.emplace(QDir::cleanPath(QFileInfo(input.path).absoluteFilePath()), i).first->second;
        if (earlier != i) {
            const QString other = printablePath(inputs[earlier].path);
            input.refusal = other == shown ? QStringLiteral("%1 is given twice").arg(shown)
                                           : QStringLiteral("%1 is given twice (first as %2)").arg(shown, other);
            continue;
        }
        input.name = QFileInfo(input.path).completeBaseName() + QLatin1Char('.')
            + outputExtension(options.command, options.format);
        input.target = dir.filePath(input.name);
        const auto [writer, isNew] = taken.emplace(input.name, i);
        if (!isNew) {
            input.refusal = QStringLiteral("%1 would write %2, as %3 does")
                                .arg(shown, printablePath(input.target), printablePath(inputs[writer->second].path));
            continue;
        }
        FileId replaced;
        bool replaces = false;
        input.refusal = folder.refusal(input.name, input.target, replaced, replaces);
        const auto replacedInput = replaces ? first.find(replaced) : first.end();
        if (replacedInput == first.end())
            continue;
        input.refusal = replacedInput->second == i ? QStringLiteral("%1 would replace itself").arg(shown)
                                                   : QStringLiteral("%1 would replace the input %2")
                                                         .arg(shown, printablePath(inputs[replacedInput->second].path));
    }
}

// How many outputs one sync puts in place: each holds a descriptor until
// then, beside those of the jobs; the soft limit on descriptors is raised
// towards the hard one for them.
size_t outputsPerGroup(int jobs)
{
    const rlim_t used = rlim_t(jobs) * 4 + 64;
    rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 1;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < used + groupFiles) {
        rlimit raised = limit;
        raised.rlim_cur
            = limit.rlim_max == RLIM_INFINITY ? used + groupFiles : std::min(limit.rlim_max, used + groupFiles);
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    if (limit.rlim_cur == RLIM_INFINITY)
        return groupFiles;
    return limit.rlim_cur > used ? std::min<size_t>(groupFiles, size_t(limit.rlim_cur - used)) : 1;
}

QString filesText(int count) { return count == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(count); }

// A failure as the summary lists it: the file's first message, with the
// file named once, and a headline with the first line below it.
QString failureEntry(const QString &shown, const QByteArray &messages)
{
    const QList<QByteArray> lines = messages.split('\n');
    QString entry = QString::fromUtf8(lines.value(0));
    const QLatin1String prefix(E34A_NAME ": ");
    if (entry.startsWith(prefix))
        entry = entry.mid(prefix.size());
    if (entry.endsWith(QLatin1Char(':'))) {
        entry.chop(1);
        if (lines.size() > 1 && lines.at(1).startsWith("  "))
            entry += QStringLiteral(": ") + QString::fromUtf8(lines.at(1).mid(2));
    }
    if (entry.isEmpty())
        entry = QStringLiteral("failed");
    const bool named = entry.startsWith(shown + QLatin1Char(' ')) || entry.startsWith(shown + QLatin1Char(':'))
        || entry.startsWith(QStringLiteral("cannot read ") + shown + QLatin1Char(':'));
    return named ? entry : shown + QStringLiteral(": ") + entry;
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
        QString line = QStringLiteral(E34A_NAME ": %1 of %2").arg(done).arg(filesText(m_total));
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

} // namespace

int runBatch(const Options &options, const QStringList &arguments, const QString &outputDir, int jobs)
{
    OutputFolder folder;
    QString error;
    if (!folder.open(outputDir, error)) {
        printMessage(E34A_NAME ": " + error.toUtf8() + '\n');
        return Failure;
    }
    std::vector<Input> inputs = listFiles(arguments);
    plan(inputs, folder, outputDir, options);
    const int total = int(inputs.size());
    const int threadCount = qMin(jobs, qMax(total, 1));
    const size_t perGroup = outputsPerGroup(threadCount);

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Done> finished;
    const auto report = [&](int index, Outcome outcome) {
        std::lock_guard<std::mutex> lock(mutex);
        finished.push_back({index, std::move(outcome)});
        changed.notify_one();
    };

    // Outputs written whole, waiting for their group's sync; a file counts
    // as done once its output is in place.
    struct Staged
    {
        int index;
        Outcome outcome;
        std::unique_ptr<StagedOutput> output;
    };
    std::mutex groupMutex;
    std::vector<Staged> group;
    qint64 groupSize = 0;
    const auto commit = [&](std::vector<Staged> staged) {
        if (staged.empty())
            return;
        std::vector<std::unique_ptr<StagedOutput>> outputs;
        for (Staged &s : staged)
            outputs.push_back(std::move(s.output));
        QStringList errors;
        folder.commit(outputs, errors);
        for (size_t i = 0; i < staged.size(); ++i) {
            if (!errors.at(int(i)).isEmpty()) {
                staged[i].outcome.status = Failure;
                staged[i].outcome.messages += E34A_NAME ": " + errors.at(int(i)).toUtf8() + '\n';
            }
            report(staged[i].index, std::move(staged[i].outcome));
        }
    };

    std::atomic<int> next{0};
    std::atomic<int> running{threadCount};
    const auto work = [&] {
        for (int i = next++; i < total; i = next++) {
            const Input &input = inputs[size_t(i)];
            Outcome outcome;
            if (!input.refusal.isEmpty()) {
                outcome.status = Failure;
                outcome.messages = E34A_NAME ": " + input.refusal.toUtf8() + '\n';
                report(i, std::move(outcome));
                continue;
            }
            std::unique_ptr<StagedOutput> output = folder.capture(
                input.target, input.name, [&] { outcome = runCommand(options, input.path, input.target); });
            if (!output || outcome.status == Failure) {
                report(i, std::move(outcome));
                continue;
            }
            std::vector<Staged> full;
            {
                std::lock_guard<std::mutex> lock(groupMutex);
                groupSize += output->size;
                group.push_back({i, std::move(outcome), std::move(output)});
                if (group.size() >= perGroup || groupSize >= groupBytes) {
                    full.swap(group);
                    groupSize = 0;
                }
            }
            commit(std::move(full));
        }
        // The last job to end puts the rest in place.
        if (--running == 0) {
            std::vector<Staged> rest;
            {
                std::lock_guard<std::mutex> lock(groupMutex);
                rest.swap(group);
            }
            commit(std::move(rest));
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back(work);

    Progress progress(total);
    int counts[3] = {0, 0, 0};
    std::map<int, QString> failures; // the first ones in the order of the input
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
            if (d.outcome.status == Failure) {
                failures.emplace(
                    d.index, failureEntry(printablePath(inputs[size_t(d.index)].path), d.outcome.messages));
                if (failures.size() > size_t(listedFailures))
                    failures.erase(std::prev(failures.end()));
            }
            if (!d.outcome.standardError().isEmpty()) {
                progress.clear();
                printMessage(d.outcome.standardError());
            }
        }
    }
    for (std::thread &thread : threads)
        thread.join();
    progress.clear();
    if (!folder.finish(error)) {
        printMessage(E34A_NAME ": " + error.toUtf8() + '\n');
        worst = Failure;
    }

    // A run too short to time has no rate.
    const double elapsed = progress.seconds();
    const QString seconds = QString::number(elapsed, 'f', 1);
    const bool timed = seconds != QLatin1String("0.0");
    QString summary
        = QStringLiteral(E34A_NAME ": %1 in %2 s%3: %4 %5, %6 with findings, %7 failed\n")
              .arg(filesText(total), seconds,
                  timed ? QStringLiteral(" (%1 files/s)").arg(total / elapsed, 0, 'f', 0) : QString())
              .arg(counts[Ok])
              .arg(options.command == Command::Check ? QStringLiteral("without findings") : QStringLiteral("converted"))
              .arg(counts[Findings])
              .arg(counts[Failure]);
    if (!failures.empty()) {
        summary += QStringLiteral(E34A_NAME ": failed:\n");
        for (const auto &failure : failures)
            summary += QStringLiteral("  ") + failure.second + QLatin1Char('\n');
        if (counts[Failure] > int(failures.size()))
            summary += QStringLiteral("  and %1 more, named above\n").arg(counts[Failure] - int(failures.size()));
    }
    printMessage(summary.toUtf8());
    return worst;
}
