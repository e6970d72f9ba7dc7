// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a's files under faults, run as a child process: a full disk and a file
// size limit, symbolic links at inputs and outputs, file names that are not
// UTF-8, a run killed half-way, a sync that fails.

#include "batchsummary.h"
#include "testsupport.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Bytes = QByteArray;
using ByteList = QList<QByteArray>;

// What a run of e34a left: its exit code, or the signal that ended it.
struct Run
{
    int exitCode = -1;
    int signal = 0;
    Bytes out;
    Bytes err;
};

// How e34a is started: its arguments as bytes (names need not be UTF-8),
// what it reads, a limit on the size of the files it writes, a file for
// its standard output, and further environment.
struct Start
{
    ByteList arguments;
    Bytes input;
    rlim_t fileSizeLimit = RLIM_INFINITY;
    Bytes standardOutput;
    ByteList environment;
};

Run run(const Start &start)
{
    Run result;
    std::signal(SIGPIPE, SIG_IGN);
    ByteList argv{Bytes(E34A_CLI)};
    argv += start.arguments;
    std::vector<char *> args;
    for (Bytes &a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    ByteList env = start.environment;
    for (char **e = environ; *e; ++e)
        env.append(Bytes(*e));
    std::vector<char *> envp;
    for (Bytes &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        qFatal("pipe: %s", std::strerror(errno));
    const int outputFile
        = start.standardOutput.isEmpty() ? -1 : ::open(start.standardOutput.constData(), O_WRONLY | O_CLOEXEC);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(in[0], 0);
        ::dup2(outputFile >= 0 ? outputFile : out[1], 1);
        ::dup2(err[1], 2);
        const rlimit limit{start.fileSizeLimit, start.fileSizeLimit};
        if (start.fileSizeLimit != RLIM_INFINITY)
            ::setrlimit(RLIMIT_FSIZE, &limit);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    if (outputFile >= 0)
        ::close(outputFile);
    for (int done = 0; done < start.input.size();) {
        const ssize_t put = ::write(in[1], start.input.constData() + done, size_t(start.input.size() - done));
        if (put <= 0)
            break; // e34a has stopped reading
        done += int(put);
    }
    ::close(in[1]);
    pollfd streams[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    Bytes *into[2] = {&result.out, &result.err};
    for (int open = 2; open > 0;) {
        if (::poll(streams, 2, -1) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            if (streams[i].fd < 0 || streams[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t got = ::read(streams[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                into[i]->append(buffer, int(got));
            } else {
                ::close(streams[i].fd);
                streams[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    return result;
}

Run run(const ByteList &arguments) { return run(Start{arguments, {}, RLIM_INFINITY, {}, {}}); }

Bytes readBytes(const Bytes &path)
{
    Bytes bytes;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "(no file)";
    char buffer[1 << 16];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, int(got));
    ::close(fd);
    return bytes;
}

void writeBytes(const Bytes &path, const Bytes &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::close(fd) != 0)
        qFatal("cannot write %s", path.constData());
}

// Every name in a folder, hidden ones too, sorted.
ByteList namesIn(const Bytes &folder)
{
    ByteList names;
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return {"(no folder)"};
    while (const dirent *entry = ::readdir(dir)) {
        const Bytes name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

Bytes linkTarget(const Bytes &path)
{
    char target[4096];
    const ssize_t n = ::readlink(path.constData(), target, sizeof target);
    return n < 0 ? Bytes("(no link)") : Bytes(target, int(n));
}

Bytes examplePath(const char *name) { return Bytes(FORMKERN_EXAMPLES "/") + name; }
Bytes exampleReturn() { return readBytes(examplePath("return.json")); }
// The example's ELSTER document as the bundled file holds it (indented),
// and as e34a xml writes it.
Bytes exampleDocument() { return readBytes(examplePath("return.xml")); }
Bytes exampleOutput();

// The example with a name of `length` characters: a return whose outputs are
// about that large, which takes it over with a finding.
Bytes largeReturn(int length)
{
    const QJsonObject planted
        = Formkern::Test::planted(Formkern::Test::readJsonFile(QString::fromUtf8(examplePath("return.json"))),
            "{\"E34a/Vorsatz/AbsName\": {\"value\": \"" + Bytes(length, 'n') + "\"}}");
    return QJsonDocument(planted).toJson();
}

// What e34a writes for one file alone, on standard output.
Bytes alone(const char *command, const Bytes &input)
{
    const Run single = run({command, input});
    if (single.exitCode > 1)
        qFatal("e34a %s %s failed: %s", command, input.constData(), single.err.constData());
    return single.out;
}

Bytes exampleOutput() { return alone("xml", examplePath("return.json")); }

// Removes a tree whose names need not be UTF-8 (QDir cannot), before its
// QTemporaryDir goes.
struct TreeRemover
{
    Bytes path;
    ~TreeRemover() { remove(path); }
    static void remove(const Bytes &path)
    {
        struct stat status;
        if (::lstat(path.constData(), &status) != 0)
            return;
        if (S_ISDIR(status.st_mode)) {
            for (const Bytes &name : namesIn(path))
                remove(path + "/" + name);
            ::rmdir(path.constData());
        } else {
            ::unlink(path.constData());
        }
    }
};

// A folder, with (`mount`, root only) a tmpfs of `size` mounted on it for as
// long as it lives.
struct SmallDisk
{
    Bytes path;
    bool mounted = false;

    SmallDisk(const Bytes &folder, const char *size, bool mount)
        : path(folder)
    {
        ::mkdir(folder.constData(), 0755);
        mounted = mount && ::geteuid() == 0 && ::mount("tmpfs", folder.constData(), "tmpfs", 0, size) == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(path.constData(), MNT_DETACH);
    }
};

// The environment that preloads the fault library; without `unnamed`, as
// on a file system without unnamed files.
ByteList preloaded(bool unnamed)
{
    ByteList environment{"LD_PRELOAD=" FORMKERN_FAULT_SHIM,
        // An instrumented e34a loads its sanitizer runtime after the shim.
        "ASAN_OPTIONS=" + qgetenv("ASAN_OPTIONS") + ":verify_asan_link_order=0"};
    if (!unnamed)
        environment.append("FORMKERN_NO_TMPFILE=1");
    return environment;
}

// ... with the fault `kind` ("kill" or "eio") at call number `at` of `calls`.
ByteList fault(const char *kind, const char *calls, int at, bool unnamed = true)
{
    return preloaded(unnamed)
        + ByteList{Bytes("FORMKERN_FAULT=") + kind, Bytes("FORMKERN_FAULT_CALLS=") + calls,
            "FORMKERN_FAULT_AT=" + Bytes::number(at)};
}

bool isTemporary(const Bytes &name)
{
    return QRegularExpression(QStringLiteral("^\\.e34a-[0-9a-z]{8}\\.tmp$"))
        .match(QString::fromLatin1(name))
        .hasMatch();
}

#define VERIFY_HAS(haystack, needle) \
    QVERIFY2(Bytes(haystack).contains(needle), (Bytes("missing \"") + (needle) + "\" in:\n" + (haystack)).constData())

} // namespace

class Test_files : public Formkern::Test::GuardedTest
{
    Q_OBJECT

private slots:
    // A full disk and a size limit (items: nothing lost, nothing silent).
    void fullDisk_data();
    void fullDisk();
    void checkUnwritable_data();
    void checkUnwritable();
    void syncFails_data();
    void syncFails();

    // Symbolic links at inputs and outputs.
    void outputFolderThroughLink_data();
    void outputFolderThroughLink();
    void linkAtOutputName();
    void outputFileLink();

    // Names as the bytes they are.
    void namesAsBytes_data();
    void namesAsBytes();
    void nameTooLong();

    // Killed half-way.
    void killed_data();
    void killed();
    void leftovers();
};

void Test_files::fullDisk_data()
{
    QTest::addColumn<bool>("batch");
    QTest::addColumn<bool>("smallDisk"); // else a file size limit
    QTest::addColumn<Bytes>("reason");

    QTest::addRow("--output, full disk") << false << true << Bytes("no space left on device");
    QTest::addRow("--output, size limit") << false << false << Bytes("file too large");
    QTest::addRow("batch, full disk") << true << true << Bytes("no space left on device");
    QTest::addRow("batch, size limit") << true << false << Bytes("file too large");
}

// An output that does not fit fails with the system's reason and leaves
// the old file; in a batch it counts as failed and the others go on.
void Test_files::fullDisk()
{
    QFETCH(bool, batch);
    QFETCH(bool, smallDisk);
    QFETCH(Bytes, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Bytes root = QFile::encodeName(dir.path());
    const Bytes in = root + "/in";
    QCOMPARE(::mkdir(in.constData(), 0755), 0);
    writeBytes(in + "/big.json", largeReturn(200000));
    writeBytes(in + "/small.json", exampleReturn());

    const SmallDisk disk(root + "/out", "size=64k", smallDisk);
    if (smallDisk && !disk.mounted)
        QSKIP("mounting a tmpfs needs root");
    const Bytes out = disk.path;
    const Bytes old = "old content\n";
    writeBytes(out + "/big.json", old);

    Start start;
    if (!smallDisk)
        start.fileSizeLimit = 100000;
    start.arguments = batch ? ByteList{"json", "-j", "2", "--output-dir", out, in + "/small.json", in + "/big.json"}
                            : ByteList{"json", in + "/big.json", "-o", out + "/big.json"};
    const Run r = run(start);
    QCOMPARE(r.signal, 0);
    QCOMPARE(r.exitCode, 2);
    const Bytes failure = E34A_NAME ": cannot write " + out + "/big.json: " + reason + "\n";
    QCOMPARE(readBytes(out + "/big.json"), old);
    if (!batch) {
        QCOMPARE(r.err, failure);
        QCOMPARE(namesIn(out), ByteList{"big.json"});
        return;
    }
    VERIFY_HAS(r.err, failure);
    FORMKERN_VERIFY_SUMMARY(QString::fromUtf8(r.err), 2, 1, "converted", 0, 1);
    VERIFY_HAS(r.err, "\n  " + in + "/big.json: cannot write " + out + "/big.json: " + reason + "\n");
    QCOMPARE(namesIn(out), (ByteList{"big.json", "small.json"}));
    QCOMPARE(readBytes(out + "/small.json"), alone("json", in + "/small.json"));
}

void Test_files::checkUnwritable_data()
{
    QTest::addColumn<bool>("batch");
    QTest::addRow("--output-dir, size limit") << true;
    QTest::addRow("standard output, full device") << false;
}

// check of a return with findings whose findings cannot be written: an
// error (2), not findings (1).
void Test_files::checkUnwritable()
{
    QFETCH(bool, batch);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Bytes root = QFile::encodeName(dir.path());
    writeBytes(root + "/long.json", largeReturn(100));
    QCOMPARE(run({"check", root + "/long.json"}).exitCode, 1);

    Start start;
    if (batch) {
        start.arguments = {"check", "--output-dir", root + "/out", root + "/long.json"};
        start.fileSizeLimit = 8;
    } else {
        start.arguments = {"check", root + "/long.json"};
        start.standardOutput = root + "/full";
        if (::mknod(start.standardOutput.constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
            QSKIP("making a device node needs root");
    }
    const Run r = run(start);
    QCOMPARE(r.signal, 0);
    QCOMPARE(r.exitCode, 2);
    if (batch) {
        VERIFY_HAS(r.err, E34A_NAME ": cannot write " + root + "/out/long.txt: file too large\n");
        FORMKERN_VERIFY_SUMMARY(QString::fromUtf8(r.err), 1, 0, "without findings", 0, 1);
        QCOMPARE(namesIn(root + "/out"), ByteList());
    } else {
        QCOMPARE(r.err, Bytes(E34A_NAME ": cannot write standard output: no space left on device\n"));
    }
}

void Test_files::syncFails_data()
{
    QTest::addColumn<bool>("batch");
    QTest::addRow("--output") << false;
    QTest::addRow("batch") << true;
}

// An output whose data the system cannot confirm on disk is never put in
// place: the old file stays.
void Test_files::syncFails()
{
    QFETCH(bool, batch);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Bytes root = QFile::encodeName(dir.path());
    const Bytes out = root + "/out";
    QCOMPARE(::mkdir(out.constData(), 0755), 0);
    writeBytes(root + "/a.json", exampleReturn());
    writeBytes(root + "/b.json", exampleReturn());
    writeBytes(out + "/a.xml", "old a\n");
    writeBytes(out + "/b.xml", "old b\n");

    Start start;
    start.environment = fault("eio", "fsync,fdatasync,syncfs", 1);
    start.arguments = batch ? ByteList{"xml", "--output-dir", out, root + "/a.json", root + "/b.json"}
                            : ByteList{"xml", root + "/a.json", "-o", out + "/a.xml"};
    const Run r = run(start);
    QCOMPARE(r.signal, 0);
    QCOMPARE(r.exitCode, 2);
    VERIFY_HAS(r.err, E34A_NAME ": cannot write " + out + "/a.xml: input/output error\n");
    if (batch) {
        VERIFY_HAS(r.err, E34A_NAME ": cannot write " + out + "/b.xml: input/output error\n");
        FORMKERN_VERIFY_SUMMARY(QString::fromUtf8(r.err), 2, 0, "converted", 0, 2);
    }
    QCOMPARE(namesIn(out), (ByteList{"a.xml", "b.xml"}));
    QCOMPARE(readBytes(out + "/a.xml"), Bytes("old a\n"));
    QCOMPARE(readBytes(out + "/b.xml"), Bytes("old b\n"));
}

void Test_files::outputFolderThroughLink_data()
{
    QTest::addColumn<ByteList>("inputs"); // in the folder "in"
    QTest::addColumn<ByteList>("messages");

    QTest::addRow("itself") << ByteList{"d.json"} << ByteList{"in/d.json would replace itself"};
    QTest::addRow("another input") << ByteList{"b.xml", "b.json"}
                                   << ByteList{"in/b.xml would replace the input in/b.json",
                                          "in/b.json would write link/b.json, as in/b.xml does"};
}

// An output folder that is the input folder under another name: files are
// told apart by what they are, not by how they are spelt.
void Test_files::outputFolderThroughLink()
{
    QFETCH(ByteList, inputs);
    QFETCH(ByteList, messages);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Bytes root = QFile::encodeName(dir.path());
    QVERIFY(QDir::setCurrent(dir.path()));
    QCOMPARE(::mkdir("in", 0755), 0);
    QCOMPARE(::symlink("in", "link"), 0);
    ByteList arguments{"json", "--output-dir", "link"};
    for (const Bytes &name : inputs) {
        writeBytes("in/" + name, name.endsWith(".xml") ? exampleDocument() : exampleReturn());
        arguments.append("in/" + name);
    }
    const Run r = run(arguments);
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
    QCOMPARE(r.exitCode, 2);
    for (const Bytes &message : messages)
        VERIFY_HAS(r.err, E34A_NAME ": " + message + "\n");
    QCOMPARE(namesIn(root + "/in"), inputs.size() == 1 ? inputs : (ByteList{"b.json", "b.xml"}));
    for (const Bytes &name : inputs)
        QCOMPARE(readBytes(root + "/in/" + name), name.endsWith(".xml") ? exampleDocument() : exampleReturn());
}

// No output of a batch follows a symbolic link at its name: neither into a
// file elsewhere nor, dangling, into a new one.
void Test_files::linkAtOutputName()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Bytes root = QFile::encodeName(dir.path());
    for (const char *folder : {"/in", "/out", "/elsewhere"})
        QCOMPARE(::mkdir((root + folder).constData(), 0755), 0);
    for (const char *name : {"/in/a.json", "/in/b.json", "/in/c.json"})
        writeBytes(root + name, exampleReturn());
    writeBytes(root + "/elsewhere/victim.txt", "victim\n");
    QCOMPARE(::symlink("../elsewhere/victim.txt", (root + "/out/a.xml").constData()), 0);
    QCOMPARE(::symlink("../elsewhere/none.txt", (root + "/out/b.xml").constData()), 0);

    const Run r = run({"xml", "--output-dir", root + "/out", root + "/in"});
    QCOMPARE(r.exitCode, 2);
    for (const char *name : {"a.xml", "b.xml"})
        VERIFY_HAS(r.err,
            E34A_NAME ": cannot write " + root + "/out/" + name
                + ": it is a symbolic link, which no output of --output-dir follows\n");
    FORMKERN_VERIFY_SUMMARY(QString::fromUtf8(r.err), 3, 1, "converted", 0, 2);
    QCOMPARE(readBytes(root + "/elsewhere/victim.txt"), Bytes("victim\n"));
    QCOMPARE(namesIn(root + "/elsewhere"), ByteList{"victim.txt"});
    QCOMPARE(linkTarget(root + "/out/a.xml"), Bytes("../elsewhere/victim.txt"));
    QCOMPARE(linkTarget(root + "/out/b.xml"), Bytes("../elsewhere/none.txt"));
    QCOMPARE(readBytes(root + "/out/c.xml"), exampleOutput());
}

// --output FILE follows a link the user names, as ">" does, and replaces
// the file it names; the link stays. A link to nothing is refused.
void Test_files::outputFileLink()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Bytes root = QFile::encodeName(dir.path());
    QCOMPARE(::mkdir((root + "/real").constData(), 0755), 0);
    writeBytes(root + "/real/return.xml", "old\n");
    QCOMPARE(::chmod((root + "/real/return.xml").constData(), 0640), 0);
    QCOMPARE(::symlink("real/return.xml", (root + "/link.xml").constData()), 0);
    QCOMPARE(::symlink("real/none.xml", (root + "/dangling.xml").constData()), 0);

    const Run followed = run({"xml", examplePath("return.json"), "-o", root + "/link.xml"});
    QCOMPARE(followed.err, Bytes());
    QCOMPARE(followed.exitCode, 0);
    QCOMPARE(linkTarget(root + "/link.xml"), Bytes("real/return.xml"));
    QCOMPARE(readBytes(root + "/real/return.xml"), exampleOutput());
    struct stat status;
    QCOMPARE(::stat((root + "/real/return.xml").constData(), &status), 0);
    QCOMPARE(status.st_mode & 0777, mode_t(0640));

    const Run refused = run({"xml", examplePath("return.json"), "-o", root + "/dangling.xml"});
    QCOMPARE(refused.err,
        E34A_NAME ": cannot write " + root + "/dangling.xml: it is a symbolic link to a file that does not exist\n");
    QCOMPARE(refused.exitCode, 2);
    QCOMPARE(namesIn(root + "/real"), ByteList{"return.xml"});
    QCOMPARE(namesIn(root), (ByteList{"dangling.xml", "link.xml", "real"}));
}

void Test_files::namesAsBytes_data()
{
    QTest::addColumn<QString>("how"); // folder, arguments, standard input
    QTest::addRow("folder") << "folder";
    QTest::addRow("arguments") << "arguments";
    QTest::addRow("standard input") << "standard input";
}

// Names that are not UTF-8 are read and written as their bytes: none is
// left out, none folds into another, and messages show such a byte as \xHH.
void Test_files::namesAsBytes()
{
    QFETCH(QString, how);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Bytes root = QFile::encodeName(dir.path());
    const TreeRemover cleanup{root};
    const Bytes in = root + "/in";
    QCOMPARE(::mkdir(in.constData(), 0755), 0);
    // U+10080 is valid UTF-8 whose second half looks like a kept byte.
    const ByteList good{"caf\xE9.json", "caf\xE8.json", "\xFF\xFE.xml", "plain.json", "\xF0\x90\x82\x80.json"};
    for (const Bytes &name : good)
        writeBytes(in + "/" + name, name.endsWith(".xml") ? exampleDocument() : exampleReturn());
    const ByteList bad{"bad\xE9.json", "bad\xF0\x90\x82\x80.json"};
    for (const Bytes &name : bad)
        writeBytes(in + "/" + name, "{\"E34a\": ");

    ByteList arguments{"xml", "--output-dir", root + "/out"};
    Bytes list;
    for (const Bytes &name : good + bad) {
        if (how == QLatin1String("arguments"))
            arguments.append(in + "/" + name);
        list += in + "/" + name + "\n";
    }
    if (how == QLatin1String("folder"))
        arguments.append(in);
    if (how == QLatin1String("standard input"))
        arguments.append("-");
    const Run r = run(Start{arguments, how == QLatin1String("standard input") ? list : Bytes(), RLIM_INFINITY, {}, {}});
    QCOMPARE(r.exitCode, 2);
    FORMKERN_VERIFY_SUMMARY(QString::fromUtf8(r.err), 7, 5, "converted", 0, 2);
    VERIFY_HAS(r.err, "\n  " + in + "/bad\\xE9.json is not valid JSON: ");
    VERIFY_HAS(r.err, "\n  " + in + "/bad\xF0\x90\x82\x80.json is not valid JSON: ");
    QCOMPARE(namesIn(root + "/out"),
        (ByteList{"caf\xE8.xml", "caf\xE9.xml", "plain.xml", "\xF0\x90\x82\x80.xml", "\xFF\xFE.xml"}));
    for (const Bytes &name : namesIn(root + "/out"))
        QCOMPARE(readBytes(root + "/out/" + name), exampleOutput());

    // One file alone, and its output, by such a name.
    const Run single = run({"json", in + "/caf\xE9.json", "-o", root + "/caf\xE9 saved.json"});
    QCOMPARE(single.err, Bytes());
    QCOMPARE(single.exitCode, 0);
    QCOMPARE(readBytes(root + "/caf\xE9 saved.json"), alone("json", examplePath("return.json")));
}

// A name the system cannot take for the output fails in the summary.
void Test_files::nameTooLong()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Bytes root = QFile::encodeName(dir.path());
    const Bytes name(253, 'x'); // with ".json" beyond the 255 bytes of a name
    writeBytes(root + "/" + name, exampleReturn());
    const Run r = run({"json", "--output-dir", root + "/out", root + "/" + name});
    QCOMPARE(r.exitCode, 2);
    FORMKERN_VERIFY_SUMMARY(QString::fromUtf8(r.err), 1, 0, "converted", 0, 1);
    VERIFY_HAS(
        r.err, "\n  " + root + "/" + name + ": cannot write " + root + "/out/" + name + ".json: file name too long\n");
}

void Test_files::killed_data()
{
    QTest::addColumn<bool>("unnamed"); // the file system has unnamed files
    QTest::addColumn<Bytes>("calls");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("replaced"); // outputs in place when killed
    QTest::addColumn<int>("temporaries"); // temporary files left

    const Bytes sync = "fsync,fdatasync,syncfs";
    const Bytes rename = "rename,renameat,renameat2";
    QTest::addRow("at the first sync") << true << sync << 1 << 0 << 0;
    QTest::addRow("at the second rename") << true << rename << 2 << 1 << 1;
    QTest::addRow("named, at the first sync") << false << sync << 1 << 0 << 3;
    QTest::addRow("named, at the second rename") << false << rename << 2 << 1 << 2;
}

// A batch killed with SIGKILL over old outputs: each output is its old file
// or the new one, whole; a temporary file can remain only where a rename
// was cut short, and the next run removes it.
void Test_files::killed()
{
    QFETCH(bool, unnamed);
    QFETCH(Bytes, calls);
    QFETCH(int, at);
    QFETCH(int, replaced);
    QFETCH(int, temporaries);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Bytes root = QFile::encodeName(dir.path());
    const Bytes out = root + "/out";
    QCOMPARE(::mkdir((root + "/in").constData(), 0755), 0);
    QCOMPARE(::mkdir(out.constData(), 0755), 0);
    const ByteList names{"a", "b", "c"};
    for (const Bytes &name : names) {
        writeBytes(root + "/in/" + name + ".json", exampleReturn());
        writeBytes(out + "/" + name + ".xml", "old " + name + "\n");
    }

    Start start;
    start.arguments = {"xml", "-j", "1", "--output-dir", out, root + "/in"};
    start.environment = fault("kill", calls.constData(), at, unnamed);
    const Run killed = run(start);
    QCOMPARE(killed.signal, SIGKILL);
    int left = 0;
    for (const Bytes &name : namesIn(out)) {
        if (isTemporary(name)) {
            ++left;
            continue;
        }
        QVERIFY2(names.contains(name.left(1)) && name.endsWith(".xml") && name.size() == 5, name.constData());
        const int index = int(names.indexOf(name.left(1)));
        QCOMPARE(readBytes(out + "/" + name), index < replaced ? exampleOutput() : "old " + name.left(1) + "\n");
    }
    QCOMPARE(left, temporaries);
    QCOMPARE(namesIn(out).size(), names.size() + temporaries);

    start.environment = preloaded(unnamed);
    start.arguments = {"xml", "--output-dir", out, root + "/in"};
    const Run again = run(start);
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(namesIn(out), (ByteList{"a.xml", "b.xml", "c.xml"}));
    for (const Bytes &name : names)
        QCOMPARE(readBytes(out + "/" + name + ".xml"), exampleOutput());
}

// The next run removes only the temporary files whose run has ended: one
// that a live process holds stays, and so does any other name.
void Test_files::leftovers()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Bytes root = QFile::encodeName(dir.path());
    const Bytes out = root + "/out";
    QCOMPARE(::mkdir(out.constData(), 0755), 0);
    const ByteList kept{".e34a-held0000.tmp", ".e34a-short.tmp", "notes.tmp"};
    for (const Bytes &name : kept + ByteList{".e34a-stale000.tmp"})
        writeBytes(out + "/" + name, "left\n");
    const int held = ::open((out + "/.e34a-held0000.tmp").constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0);
    QCOMPARE(::flock(held, LOCK_EX), 0);

    const Run r = run({"xml", "--output-dir", out, examplePath("return.json")});
    ::close(held);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(namesIn(out), (kept + ByteList{"return.xml"}));
}

FORMKERN_TEST_MAIN(Test_files)
#include "tst_files.moc"
