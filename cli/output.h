// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What e34a writes: standard output, files replaced atomically, devices and pipes.
#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include <sys/types.h>

// What a command writes: `write` fills the device and says whether it
// succeeded (on failure it may set `error`). A write that the device
// refuses fails the output whatever `write` returns.
using Writer = std::function<bool(QIODevice &device, QString &error)>;

// Writes to `target`: "-" is standard output; a regular file, or a path that
// does not exist yet, is replaced atomically (a new file written whole and
// synced to disk, then renamed over the old one: nothing changes unless the
// whole output was written); anything else the path names (a device, a
// pipe, a socket) is opened and written as a shell's ">" would. A symbolic
// link is followed: the file it names is replaced and the link stays; a
// link to nothing is refused. On failure `error` says why, in the words of
// the failing call.
bool writeTo(const QString &target, const Writer &write, QString &error);

// "reason" as the messages print it: the system's words, in lower case.
QString reason(const QString &systemText);
// The reason for an errno value.
QString systemReason(int errorNumber);

// Whether `bytes` holds `part` (glibc's memmem: many times faster on large
// texts than QByteArray's search).
bool contains(const QByteArray &bytes, const char *part);

// ---- file names as the bytes they are ------------------------------------
//
// A file name is bytes. e34a reads it as UTF-8 where it is, and keeps each
// byte that is not as U+DC80 + byte, a lone surrogate that no UTF-8 text
// decodes to, so that every name comes back as exactly its bytes and two
// names never fold into one.

// The name of `bytes` (a path, an argument, a line of standard input).
QString pathFromBytes(const QByteArray &bytes);
// The bytes of a name made by pathFromBytes().
QByteArray pathBytes(const QString &path);
// A name for messages: a kept byte, and a control character, as \xHH.
QString printablePath(const QString &path);
// The command line as given, by pathFromBytes() (Qt's own decoding loses
// what is not UTF-8).
QStringList argumentsAsGiven(int argc, char **argv);

// A file as the system knows it, whatever its spelling.
struct FileId
{
    dev_t device = 0;
    ino_t inode = 0;
    bool operator<(const FileId &other) const
    {
        return device != other.device ? device < other.device : inode < other.inode;
    }
    bool operator==(const FileId &other) const { return device == other.device && inode == other.inode; }
};

// The file `path` names (a link followed); false if it has none.
bool fileId(const QString &path, FileId &id);

// ---- many outputs into one folder ------------------------------------------

// An output written whole into a file of its folder, not yet in place (an
// unnamed file where the file system has them, else a temporary name that
// the next run recognises). Discarded unless put in place.
struct StagedOutput
{
    ~StagedOutput();
    int fd = -1;
    int folder = -1; // not owned
    QByteArray name; // in the folder
    QByteArray temporary; // the temporary name, while it has one
    QString shown; // the output's path, for messages
    qint64 size = 0;
};

// The folder of a batch. Outputs are written into unnamed files of the
// folder and put in place in groups: the group's data synced once
// (syncfs), then each renamed over its name; at the end the folder is
// synced. After a crash each output is its old file or the new one, whole.
// No output follows a symbolic link.
class OutputFolder
{
public:
    OutputFolder() = default;
    ~OutputFolder();
    OutputFolder(const OutputFolder &) = delete;
    OutputFolder &operator=(const OutputFolder &) = delete;

    // Opens the folder (made with its parents if missing) and removes the
    // temporary files that an interrupted run left in it.
    bool open(const QString &path, QString &error);

    // Why the output `name` cannot be written (empty when it can); `replaced`
    // is the file it would replace, if there is one.
    QString refusal(const QString &name, const QString &target, FileId &replaced, bool &replaces) const;

    // Runs `command`; what it writes to `target` (this folder's `name`) is
    // kept in an unnamed file of the folder and returned (null if it wrote
    // nothing there).
    std::unique_ptr<StagedOutput> capture(
        const QString &target, const QString &name, const std::function<void()> &command);

    // Puts the outputs in place, syncing once for all of them; `errors`
    // gets one entry per output, empty for each that is in place.
    void commit(std::vector<std::unique_ptr<StagedOutput>> &outputs, QStringList &errors);

    // Syncs the folder, so that the outputs put in place stay there.
    bool finish(QString &error);

private:
    int m_fd = -1;
    QString m_shown;
};
