// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a with many files at once (--output-dir), run as a child process: the
// outputs, the summary and the exit status over good, faulty and unreadable
// files, the ways to name the files, and the progress line, which shows only
// on a terminal (a pseudo-terminal here).

#include "batchsummary.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

#include <pty.h>
#include <sys/stat.h>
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

// The list below the summary: the lines after E34A_NAME ": failed:".
QStringList failedList(const QByteArray &err)
{
    const QString text = QString::fromUtf8(err);
    const int start = text.indexOf(QLatin1String(E34A_NAME ": failed:\n"));
    if (start < 0)
        return {};
    QStringList lines = text.mid(start).split(QLatin1Char('\n'));
    lines.removeFirst();
    lines.removeAll(QString());
    return lines;
}

} // namespace

class Test_batch : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    void mixedFiles_data();
    void mixedFiles();
    void folderAndList();
    void folderOffersXml();
    void folderEntries();
    void sameName();
    void summaryWording();
    void elevenFailures();
    void maxSizeBoundary_data();
    void maxSizeBoundary();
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
    const QString err = QString::fromUtf8(run.err);
    FORMKERN_VERIFY_SUMMARY(err, names.size(), n[0].toInt(),
        command == QLatin1String("check") ? "without findings" : "converted", n[1].toInt(), n[2].toInt());
    // Every failure is named on its own and again below the summary, the
    // file once.
    if (names.contains("broken")) {
        QVERIFY2(err.contains(E34A_NAME ": " + inputs.path("broken") + " is not valid JSON: "), qPrintable(err));
        QVERIFY2(err.contains("\n  " + inputs.path("broken") + " is not valid JSON: "), qPrintable(err));
    }
    if (names.contains("missing"))
        QVERIFY2(err.contains("\n  cannot read " + inputs.path("missing") + ": no such file or directory\n"),
            qPrintable(err));
    if (names.contains("long") && command == QLatin1String("xml"))
        QVERIFY2(err.contains(E34A_NAME ": " + inputs.path("long") + ": the return breaks limits"), qPrintable(err));
}

// A folder stands for its *.json and *.xml files, "-" for the paths on
// standard input.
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
    FORMKERN_VERIFY_SUMMARY(QString::fromUtf8(fromInput.err), 2, 2, "without findings", 0, 0);
    QCOMPARE(filesIn(listed), (QStringList{"good.txt", "partial.txt"}));
    QCOMPARE(Formkern::Test::readFile(listed + QStringLiteral("/good.txt")), QByteArray());
}

// An ELSTER document in a folder is converted like a saved return.
void Test_batch::folderOffersXml()
{
    const Inputs inputs;
    QFile::remove(inputs.path("long"));
    QFile::remove(inputs.path("broken"));
    QFile::remove(inputs.path("partial"));
    QFile::copy(QStringLiteral(FORMKERN_EXAMPLES "/return.xml"), inputs.in + QStringLiteral("/filed.xml"));
    QFile::copy(QStringLiteral(FORMKERN_EXAMPLES "/return.xml"), inputs.in + QStringLiteral("/upper.XML"));

    const Run run = runCli({"json", "--output-dir", inputs.out, inputs.in});
    QCOMPARE(run.exitCode, 0);
    FORMKERN_VERIFY_SUMMARY(QString::fromUtf8(run.err), 3, 3, "converted", 0, 0);
    QCOMPARE(filesIn(inputs.out), (QStringList{"filed.json", "good.json", "upper.json"}));
    const QByteArray converted = runCli({"json", QStringLiteral(FORMKERN_EXAMPLES "/return.xml")}).out;
    QVERIFY(!converted.isEmpty());
    QCOMPARE(Formkern::Test::readFile(inputs.out + QStringLiteral("/filed.json")), converted);
    QCOMPARE(Formkern::Test::readFile(inputs.out + QStringLiteral("/upper.json")), converted);
}

// What a folder holds beside returns: a sub-folder is not entered and a
// hidden file not offered; a pipe or a link to nothing fails, never left out
// without a word.
void Test_batch::folderEntries()
{
    const Inputs inputs;
    QFile::remove(inputs.path("long"));
    QFile::remove(inputs.path("broken"));
    QFile::remove(inputs.path("partial"));
    QVERIFY(QDir(inputs.in).mkdir(QStringLiteral("sub.json")));
    QFile::copy(example(), inputs.in + QStringLiteral("/sub.json/inner.json"));
    QFile::copy(example(), inputs.in + QStringLiteral("/.hidden.json"));
    QCOMPARE(::mkfifo(QFile::encodeName(inputs.path("pipe")).constData(), 0600), 0);
    QCOMPARE(::symlink("nowhere.json", QFile::encodeName(inputs.path("gone")).constData()), 0);

    const Run run = runCli({"json", "--output-dir", inputs.out, inputs.in});
    QCOMPARE(run.exitCode, 2);
    FORMKERN_VERIFY_SUMMARY(QString::fromUtf8(run.err), 3, 1, "converted", 0, 2);
    QCOMPARE(failedList(run.err),
        (QStringList{"  cannot read " + inputs.path("gone") + ": no such file or directory",
            "  " + inputs.path("pipe") + " is not a regular file"}));
    QCOMPARE(filesIn(inputs.out), QStringList{"good.json"});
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

// The summary's words: "1 file", a file given twice, a failure whose
// message is a headline (shown with its first line, not a bare colon).
void Test_batch::summaryWording()
{
    const Inputs inputs;
    const QString lost = writeFile(inputs.in + QStringLiteral("/lost.json"),
        QJsonDocument(Formkern::Test::planted(Formkern::Test::readJsonFile(example()),
                          "{\"E34a/Anl_34a_Array/0/Betr_Array/0/Betrieb\": {\"value\": \"12a\"}}"))
            .toJson());

    const Run one = runCli({"xml", "--output-dir", inputs.out, inputs.path("good")});
    QCOMPARE(one.exitCode, 0);
    FORMKERN_VERIFY_SUMMARY(QString::fromUtf8(one.err), 1, 1, "converted", 0, 0);

    const QString again = inputs.in + QStringLiteral("/./good.json");
    const Run run
        = runCli({"xml", "-j", "2", "--output-dir", inputs.out, inputs.path("good"), lost, inputs.path("good"), again});
    QCOMPARE(run.exitCode, 2);
    FORMKERN_VERIFY_SUMMARY(QString::fromUtf8(run.err), 4, 1, "converted", 0, 3);
    const QStringList failed = failedList(run.err);
    QCOMPARE(failed.size(), 3);
    QVERIFY2(failed[0].startsWith("  " + lost + ": the return cannot be taken over completely: E34a"),
        qPrintable(failed[0]));
    QCOMPARE(failed[1], "  " + inputs.path("good") + " is given twice");
    QCOMPARE(failed[2], "  " + again + " is given twice (first as " + inputs.path("good") + ")");
    for (const QString &line : failed) {
        QVERIFY2(!line.endsWith(QLatin1Char(':')), qPrintable(line));
        QCOMPARE(line.count(inputs.in), 1 + int(line.contains(QLatin1String("first as"))));
    }
}

// Eleven failures: the summary names the first ten in the order of the
// input, however the jobs finish, and says that there is one more.
void Test_batch::elevenFailures()
{
    const Inputs inputs;
    QStringList arguments{"json", "-j", "4", "--output-dir", inputs.out, inputs.path("good")};
    for (int i = 1; i <= 11; ++i)
        arguments.append(
            writeFile(inputs.in + QStringLiteral("/broken-%1.json").arg(i, 2, 10, QLatin1Char('0')), "{\"E34a\": "));
    const Run run = runCli(arguments);
    QCOMPARE(run.exitCode, 2);
    FORMKERN_VERIFY_SUMMARY(QString::fromUtf8(run.err), 12, 1, "converted", 0, 11);
    // Each entry is the file's own message, as printed above the summary.
    const QStringList printed = QString::fromUtf8(run.err).split(QLatin1Char('\n'));
    QStringList expected;
    for (int i = 1; i <= 10; ++i) {
        const QString start = E34A_NAME ": " + arguments[5 + i] + " is not valid JSON: ";
        const auto message = std::find_if(
            printed.cbegin(), printed.cend(), [&](const QString &line) { return line.startsWith(start); });
        QVERIFY2(message != printed.cend(), qPrintable(start));
        expected.append("  " + message->mid(int(sizeof(E34A_NAME ": ")) - 1));
    }
    expected.append(QStringLiteral("  and 1 more, named above"));
    QCOMPARE(failedList(run.err), expected);
}

void Test_batch::maxSizeBoundary_data()
{
    QTest::addColumn<bool>("batch"); // else one file on standard input
    QTest::addColumn<int>("extra"); // bytes beyond --max-size
    QTest::addRow("file of the bound") << true << 0;
    QTest::addRow("file one byte more") << true << 1;
    QTest::addRow("standard input of the bound") << false << 0;
    QTest::addRow("standard input one byte more") << false << 1;
}

// A file of exactly --max-size bytes is read; one byte more is refused.
void Test_batch::maxSizeBoundary()
{
    QFETCH(bool, batch);
    QFETCH(int, extra);

    const Inputs inputs;
    const QByteArray saved = Formkern::Test::readFile(example());
    const QString bound = QString::number(saved.size());
    const QByteArray content = saved + QByteArray(extra, ' ');
    const QString file = writeFile(inputs.in + QStringLiteral("/sized.json"), content);
    const Run run = batch ? runCli({"check", "--max-size", bound, "--output-dir", inputs.out, file})
                          : runCli({"check", "--max-size", bound, "-"}, content);
    QCOMPARE(run.exitCode, extra == 0 ? 0 : 2);
    if (batch)
        FORMKERN_VERIFY_SUMMARY(QString::fromUtf8(run.err), 1, 1 - extra, "without findings", 0, extra);
    const QString refusal = (batch ? file + " is larger than any return (" + QString::number(content.size())
                                   : QStringLiteral("standard input is larger than any return (more than ") + bound)
        + " bytes, at most " + bound + " are read; --max-size raises the bound)";
    QCOMPARE(QString::fromUtf8(run.err).contains(E34A_NAME ": " + refusal + "\n"), extra > 0);
    if (!batch && extra == 0)
        QCOMPARE(run.err, QByteArray());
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
    FORMKERN_VERIFY_SUMMARY(rest, 2, 2, "converted", 0, 0);
    QCOMPARE(filesIn(inputs.out), (QStringList{"good.xml", "partial.xml"}));
}

FORMKERN_TEST_MAIN(Test_batch)
#include "tst_batch.moc"
