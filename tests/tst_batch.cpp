// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a with many files at once (--output-dir), run as a child process: the
// outputs, the summary and the exit status over good, faulty and unreadable
// files, the ways to name the files, and the progress line, which shows only
// on a terminal (a pseudo-terminal here).

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Run = Formkern::Test::ProcessRun;

Run runCli(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    return Formkern::Test::runProcess(QStringLiteral(E34A_CLI), arguments, input);
}

// Runs e34a on a pseudo-terminal (all three standard streams): all it wrote
// there, and its exit status. Batch mode writes nothing to standard output.
Run runOnTerminal(const QStringList &arguments)
{
    Run run;
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child < 0)
        return run;
    if (child == 0) {
        std::vector<QByteArray> bytes{QByteArray(E34A_CLI)};
        for (const QString &a : arguments)
            bytes.push_back(QFile::encodeName(a));
        std::vector<char *> argv;
        for (QByteArray &b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(terminal, buffer, sizeof buffer);
        if (got <= 0)
            break; // EIO once the child has closed the terminal
        run.err.append(buffer, int(got));
    }
    ::close(terminal);
    int status = 0;
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    return run;
}

QString example() { return QStringLiteral(FORMKERN_EXAMPLES "/return.json"); }

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QStringList filesIn(const QString &dir) { return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

// The inputs of the tests: two good returns, one with a finding, one that is
// no JSON, and a name without a file.
struct Inputs
{
    QTemporaryDir dir;
    QString in;
    QString out;

    Inputs()
    {
        in = dir.filePath(QStringLiteral("in"));
        out = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(in);
        QFile::copy(example(), path("good"));
        QFile::copy(QStringLiteral(FORMKERN_TEST_DATA "/partial-return.json"), path("partial"));
        const QJsonObject planted = Formkern::Test::planted(Formkern::Test::readJsonFile(example()),
            "{\"E34a/Vorsatz/AbsName\": {\"value\": \"" + QByteArray(100, 'n') + "\"}}");
        writeFile(path("long"), QJsonDocument(planted).toJson());
        writeFile(path("broken"), "{\"E34a\": ");
    }

    QString path(const char *name) const { return in + QLatin1Char('/') + QLatin1String(name) + ".json"; }
};

// The summary's first line, with its time and rate as the pattern.
QRegularExpression summary(int files, int ok, const char *okWord, int findings, int failed)
{
    return QRegularExpression(QStringLiteral(E34A_NAME ": %1 files in [0-9.]+ s \\([0-9]+ files/s\\): %2 %3, %4 with "
                                                       "findings, %5 failed\n")
                                  .arg(files)
                                  .arg(ok)
                                  .arg(QLatin1String(okWord))
                                  .arg(findings)
                                  .arg(failed));
}

} // namespace

class Test_batch : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    void mixedFiles_data();
    void mixedFiles();
    void folderAndList();
    void sameName();
    void progressOnTerminal();
};

void Test_batch::mixedFiles_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<QString>("counts"); // converted, with findings, failed

    QTest::addRow("xml, good") << "xml" << QStringList{"good", "partial"} << 0 << QStringList{"good.xml", "partial.xml"}
                               << "2 0 0";
    QTest::addRow("xml, findings") << "xml" << QStringList{"good", "long"} << 1 << QStringList{"good.xml"} << "1 1 0";
    QTest::addRow("xml, all kinds") << "xml" << QStringList{"good", "long", "broken", "missing", "partial"} << 2
                                    << QStringList{"good.xml", "partial.xml"} << "2 1 2";
    QTest::addRow("json, all kinds") << "json" << QStringList{"good", "long", "broken", "missing"} << 2
                                     << QStringList{"good.json", "long.json"} << "2 0 2";
    QTest::addRow("check, all kinds") << "check" << QStringList{"good", "long", "broken", "missing"} << 2
                                      << QStringList{"good.txt", "long.txt"} << "1 1 2";
}

// Each output as the command writes it for one file, nothing for a file
// that fails, the summary, and the worst file's exit status.
void Test_batch::mixedFiles()
{
    QFETCH(QString, command);
    QFETCH(QStringList, names);
    QFETCH(int, exitCode);
    QFETCH(QStringList, outputs);
    QFETCH(QString, counts);

    const Inputs inputs;
    QStringList arguments{command, "-j", "3", "--output-dir", inputs.out};
    for (const QString &name : names)
        arguments.append(inputs.path(name.toLatin1().constData()));
    const Run run = runCli(arguments);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(!run.err.contains('\r'), run.err.constData());

    // No partial or temporary file is left.
    QCOMPARE(filesIn(inputs.out), outputs);
    for (const QString &output : outputs) {
        const QString input = inputs.in + QLatin1Char('/') + QFileInfo(output).completeBaseName() + ".json";
        const Run alone = runCli({command, input});
        QCOMPARE(Formkern::Test::readFile(inputs.out + QLatin1Char('/') + output), alone.out);
    }

    const QStringList n = counts.split(QLatin1Char(' '));
    const QRegularExpression line = summary(names.size(), n[0].toInt(),
        command == QLatin1String("check") ? "without findings" : "converted", n[1].toInt(), n[2].toInt());
    const QString err = QString::fromUtf8(run.err);
    QVERIFY2(line.match(err).hasMatch(), qPrintable(err));
    // Every failure is named on its own and again below the summary.
    if (names.contains("broken")) {
        QVERIFY2(err.contains(E34A_NAME ": " + inputs.path("broken") + " is not valid JSON: "), qPrintable(err));
        QVERIFY2(err.contains("\n  " + inputs.path("broken") + ": " + inputs.path("broken") + " is not valid JSON"),
            qPrintable(err));
    }
    if (names.contains("missing"))
        QVERIFY2(err.contains("\n  " + inputs.path("missing") + ": cannot read " + inputs.path("missing")
                     + ": no such file or directory\n"),
            qPrintable(err));
    if (names.contains("long") && command == QLatin1String("xml"))
        QVERIFY2(err.contains(E34A_NAME ": " + inputs.path("long") + ": the return breaks limits"), qPrintable(err));
}

// A folder stands for its *.json files, "-" for the paths on standard input.
void Test_batch::folderAndList()
{
    const Inputs inputs;
    QFile::remove(inputs.path("long"));
    QFile::remove(inputs.path("broken"));
    writeFile(inputs.in + QStringLiteral("/notes.txt"), "not a return\n");

    const Run folder = runCli({"xml", "--output-dir", inputs.out, inputs.in});
    QCOMPARE(folder.exitCode, 0);
    QCOMPARE(filesIn(inputs.out), (QStringList{"good.xml", "partial.xml"}));

    const QString listed = inputs.dir.filePath(QStringLiteral("listed"));
    const QByteArray list = inputs.path("good").toUtf8() + "\n\n" + inputs.path("partial").toUtf8() + "\r\n";
    const Run fromInput = runCli({"check", "--output-dir", listed, "-"}, list);
    QCOMPARE(fromInput.exitCode, 0);
    QVERIFY2(summary(2, 2, "without findings", 0, 0).match(QString::fromUtf8(fromInput.err)).hasMatch(),
        fromInput.err.constData());
    QCOMPARE(filesIn(listed), (QStringList{"good.txt", "partial.txt"}));
    QCOMPARE(Formkern::Test::readFile(listed + QStringLiteral("/good.txt")), QByteArray());
}

// Two files of one name, and a file that would replace itself, fail alone.
void Test_batch::sameName()
{
    const Inputs inputs;
    QDir().mkpath(inputs.dir.filePath(QStringLiteral("other")));
    const QString twin = inputs.dir.filePath(QStringLiteral("other/good.json"));
    QFile::copy(example(), twin);
    const Run run = runCli({"xml", "-j", "1", "--output-dir", inputs.out, inputs.path("good"), twin});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(filesIn(inputs.out), QStringList{"good.xml"});
    QVERIFY2(run.err.contains(E34A_NAME ": " + twin.toUtf8() + " would write " + inputs.out.toUtf8() + "/good.xml, as "
                 + inputs.path("good").toUtf8() + " does\n"),
        run.err.constData());

    const Run itself = runCli({"json", "--output-dir", inputs.in, inputs.path("good")});
    QCOMPARE(itself.exitCode, 2);
    QVERIFY2(itself.err.contains(inputs.path("good").toUtf8() + " would replace itself\n"), itself.err.constData());
    QCOMPARE(Formkern::Test::readFile(inputs.path("good")), Formkern::Test::readFile(example()));
}

// On a terminal the progress line is drawn, redrawn in place and cleared
// before the summary.
void Test_batch::progressOnTerminal()
{
    const Inputs inputs;
    const Run run
        = runOnTerminal({"xml", "-j", "1", "--output-dir", inputs.out, inputs.path("good"), inputs.path("partial")});
    QCOMPARE(run.exitCode, 0);
    const QByteArray err = run.err;
    QVERIFY2(err.startsWith("\r" E34A_NAME ": 0 of 2 files\x1b[K"), err.constData());
    const int cleared = err.lastIndexOf("\r\x1b[K");
    QVERIFY2(cleared > 0, err.constData());
    // The terminal writes each line feed as a carriage return and a line feed.
    const QString rest = QString::fromUtf8(err.mid(cleared + 4)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QVERIFY2(rest.startsWith(QLatin1String(E34A_NAME ": 2 files in ")), qPrintable(rest));
    QVERIFY2(summary(2, 2, "converted", 0, 0).match(rest).hasMatch(), qPrintable(rest));
    QCOMPARE(filesIn(inputs.out), (QStringList{"good.xml", "partial.xml"}));
}

FORMKERN_TEST_MAIN(Test_batch)
#include "tst_batch.moc"
