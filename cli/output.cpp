// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What e34a writes: standard output, files replaced atomically, devices and pipes.
#include "output.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

QString reason(const QString &systemText)
{
    if (systemText.isEmpty())
        return QStringLiteral("unknown error");
    return systemText.at(0).toLower() + systemText.mid(1);
}

bool contains(const QByteArray &bytes, const char *part)
{
    return ::memmem(bytes.constData(), size_t(bytes.size()), part, std::strlen(part)) != nullptr;
}

// ---- file names as the bytes they are ------------------------------------

namespace {

// The first kept byte: U+DC80 stands for 0x80, U+DCFF for 0xFF.
const char16_t keptByte = 0xDC00;

// The length of the UTF-8 sequence at `at` (its code point in `code`), or 0
// where the bytes are not UTF-8: a stray continuation byte, a sequence cut
// short, an overlong form, a surrogate, a code point beyond Unicode.
int utf8Sequence(const unsigned char *at, int left, char32_t &code)
{
    const unsigned lead = at[0];
    const int length = lead >= 0xC2 && lead <= 0xDF ? 2
        : lead >= 0xE0 && lead <= 0xEF              ? 3
        : lead >= 0xF0 && lead <= 0xF4              ? 4
                                                    : 0;
    if (length == 0 || length > left)
        return 0;
    code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((at[k] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (at[k] & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Whether the unit at `i` stands for a byte of the name: one of the kept
// range that is not the second half of a pair (U+10080 is D800 DC80).
bool isKeptByteAt(const QString &path, int i)
{
    const char16_t unit = path.at(i).unicode();
    return unit >= keptByte + 0x80 && unit <= keptByte + 0xFF && (i == 0 || !path.at(i - 1).isHighSurrogate());
}

} // namespace

QString pathFromBytes(const QByteArray &bytes)
{
    QString path;
    path.reserve(bytes.size());
    const auto *at = reinterpret_cast<const unsigned char *>(bytes.constData());
    const int size = bytes.size();
    for (int i = 0; i < size;) {
        char32_t code = at[i];
        const int length = code < 0x80 ? 1 : utf8Sequence(at + i, size - i, code);
        if (length == 0) {
            path += QChar(char16_t(keptByte + at[i]));
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            path += QChar(QChar::highSurrogate(uint(code)));
            path += QChar(QChar::lowSurrogate(uint(code)));
        } else {
            path += QChar(char16_t(code));
        }
        i += length;
    }
    return path;
}

QByteArray pathBytes(const QString &path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    int text = 0; // where the text since the last kept byte starts
    for (int i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isKeptByteAt(path, i))
            continue;
        bytes += QStringView(path).mid(text, i - text).toUtf8();
        if (i < path.size())
            bytes += char(path.at(i).unicode() - keptByte);
        text = i + 1;
    }
    return bytes;
}

QString printablePath(const QString &path)
{
    QString shown;
    shown.reserve(path.size());
    for (int i = 0; i < path.size(); ++i) {
        const char16_t unit = path.at(i).unicode();
        const int byte = isKeptByteAt(path, i) ? unit - keptByte : unit < 0x20 || unit == 0x7F ? unit : -1;
        if (byte < 0)
            shown += path.at(i);
        else
            shown += QString::asprintf("\\x%02X", byte);
    }
    return shown;
}

QStringList argumentsAsGiven(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(pathFromBytes(QByteArray(argv[i])));
    return arguments;
}

bool fileId(const QString &path, FileId &id)
{
    struct stat status;
    if (::stat(pathBytes(path).constData(), &status) != 0)
        return false;
    id = {status.st_dev, status.st_ino};
    return true;
}

// ---- writing ---------------------------------------------------------------

QString systemReason(int errorNumber) { return reason(QString::fromLocal8Bit(std::strerror(errorNumber))); }

namespace {

QString cannotWrite(const QString &shown, const QString &why)
{
    return QStringLiteral("cannot write %1: %2").arg(shown, why);
}

QString cannotWrite(const QString &shown, int error) { return cannotWrite(shown, systemReason(error)); }

// A write that runs out of room under a file size limit (ulimit -f) fails
// with EFBIG instead of ending the process, like every other failed write.
void ignoreFileSizeSignal()
{
    static std::once_flag ignored;
    std::call_once(ignored, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

// Writes straight into a file descriptor and keeps the first failure. A
// file system that takes only part of a write (a full disk, a size limit)
// is asked again for the rest, which then fails with the system's reason.
class DescriptorDevice : public QIODevice
{
public:
    explicit DescriptorDevice(int fd)
        : m_fd(fd)
    {
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    int failure() const { return m_failure; }
    qint64 written() const { return m_written; }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_failure != 0)
            return -1;
        for (qint64 done = 0; done < size;) {
            const ssize_t n = ::write(m_fd, data + done, size_t(qMin<qint64>(size - done, 1 << 30)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                // A write of nothing that names no reason: the room ran out.
                m_failure = n < 0 ? errno : ENOSPC;
                setErrorString(systemReason(m_failure));
                return -1;
            }
            done += n;
            m_written += n;
        }
        return size;
    }

private:
    const int m_fd;
    int m_failure = 0;
    qint64 m_written = 0;
};

// Runs the writer on `fd`: true only when every byte it wrote was taken.
bool fill(int fd, const QString &shown, const Writer &write, QString &error, qint64 *size = nullptr)
{
    ignoreFileSizeSignal();
    DescriptorDevice device(fd);
    QString own;
    const bool written = write(device, own);
    if (device.failure() != 0) {
        error = cannotWrite(shown, device.failure());
        return false;
    }
    if (!written) {
        error = own.isEmpty() ? cannotWrite(shown, QStringLiteral("the output was not written whole")) : own;
        return false;
    }
    if (size)
        *size = device.written();
    return true;
}

// A descriptor closed at the end of its scope.
struct Descriptor
{
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Temporary names: ".e34a-" and eight letters or digits, then ".tmp".
const char temporaryPrefix[] = ".e34a-";
const char temporarySuffix[] = ".tmp";
const int temporaryLetters = 8;
const char letters[] = "0123456789abcdefghijklmnopqrstuvwxyz";

QByteArray temporaryName()
{
    static std::mutex mutex;
    static std::mt19937_64 random{std::random_device{}()};
    QByteArray name(temporaryPrefix);
    std::lock_guard<std::mutex> lock(mutex);
    for (int i = 0; i < temporaryLetters; ++i)
        name += letters[random() % (sizeof letters - 1)];
    return name + temporarySuffix;
}

bool isTemporaryName(const char *name)
{
    const size_t prefix = sizeof temporaryPrefix - 1;
    const size_t suffix = sizeof temporarySuffix - 1;
    if (std::strlen(name) != prefix + temporaryLetters + suffix || std::strncmp(name, temporaryPrefix, prefix) != 0
        || std::strcmp(name + prefix + temporaryLetters, temporarySuffix) != 0)
        return false;
    for (int i = 0; i < temporaryLetters; ++i) {
        if (!std::strchr(letters, name[prefix + size_t(i)]))
            return false;
    }
    return true;
}

// A new file in `folder` for the output `name`: unnamed (O_TMPFILE) where
// the file system allows it, so that a process killed before it is put in
// place leaves nothing; else under a temporary name. Either holds a lock
// while the process lives, by which the next run tells a file left behind
// from one still being written. A file that replaces another keeps its
// permissions.
bool stage(int folder, const QByteArray &name, StagedOutput &out, int &error)
{
    out.folder = folder;
    out.name = name;
    struct stat old;
    const bool replacing = ::fstatat(folder, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode);
    out.fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (out.fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        error = errno;
        return false;
    }
    while (out.fd < 0) {
        const QByteArray temporary = temporaryName();
        out.fd = ::openat(folder, temporary.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (out.fd < 0 && errno == EEXIST)
            continue;
        if (out.fd < 0) {
            error = errno;
            return false;
        }
        out.temporary = temporary;
        ::flock(out.fd, LOCK_EX);
        // Another run's clean-up may have taken it between the two calls.
        struct stat own;
        if (::fstat(out.fd, &own) == 0 && own.st_nlink > 0)
            break;
        ::close(out.fd);
        out.fd = -1;
        out.temporary.clear();
    }
    if (out.temporary.isEmpty())
        ::flock(out.fd, LOCK_EX);
    if (replacing && ::fchmod(out.fd, old.st_mode & 07777) != 0) {
        error = errno;
        return false;
    }
    return true;
}

// Gives an unnamed file the name `name` in `folder` (fails with EEXIST when
// the name is taken).
bool linkUnnamed(int fd, int folder, const QByteArray &name)
{
    if (::linkat(fd, "", folder, name.constData(), AT_EMPTY_PATH) == 0)
        return true;
    // Without the capability to link by descriptor, through /proc.
    if (errno != ENOENT && errno != EPERM)
        return false;
    char proc[64];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, proc, folder, name.constData(), AT_SYMLINK_FOLLOW) == 0;
}

// Puts a staged output in place: straight under its name when the name is
// free, else under a temporary name renamed over the old file. Its data
// must be on disk already.
bool publish(StagedOutput &out, int &error)
{
    if (out.temporary.isEmpty()) {
        if (linkUnnamed(out.fd, out.folder, out.name))
            return true;
        if (errno != EEXIST) {
            error = errno;
            return false;
        }
        for (;;) {
            const QByteArray temporary = temporaryName();
            if (linkUnnamed(out.fd, out.folder, temporary)) {
                out.temporary = temporary;
                break;
            }
            if (errno != EEXIST) {
                error = errno;
                return false;
            }
        }
    }
    if (::renameat(out.folder, out.temporary.constData(), out.folder, out.name.constData()) != 0) {
        error = errno;
        return false;
    }
    out.temporary.clear();
    return true;
}

// Replaces the regular file (or the free name) `path`: written whole,
// synced, renamed over the old one, the folder synced.
bool replaceFile(const QString &shown, const QByteArray &path, const Writer &write, QString &error)
{
    const int slash = path.lastIndexOf('/');
    const QByteArray folderPath = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    const Descriptor folder{::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd < 0) {
        error = cannotWrite(shown, errno);
        return false;
    }
    StagedOutput out;
    int failed = 0;
    if (!stage(folder.fd, path.mid(slash + 1), out, failed)) {
        error = cannotWrite(shown, failed);
        return false;
    }
    if (!fill(out.fd, shown, write, error))
        return false;
    if (::fsync(out.fd) != 0 || !publish(out, failed) || ::fsync(folder.fd) != 0) {
        error = cannotWrite(shown, failed != 0 ? failed : errno);
        return false;
    }
    return true;
}

// A device, pipe or socket stays what it is: renaming a file over it
// would replace it (and, run as root, a device of the system).
bool writeInto(const QString &shown, const QByteArray &path, const Writer &write, QString &error)
{
    const Descriptor out{::open(path.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC)};
    if (out.fd < 0) {
        error = cannotWrite(shown, errno);
        return false;
    }
    return fill(out.fd, shown, write, error);
}

// While a batch runs a file's command: the output it writes to `target`
// goes into the folder's staged file.
struct Capture
{
    int folder;
    const QString &target;
    QByteArray name;
    std::unique_ptr<StagedOutput> staged;
};

thread_local Capture *capturing = nullptr;

bool writeCaptured(Capture &capture, const Writer &write, QString &error)
{
    const QString shown = printablePath(capture.target);
    auto out = std::make_unique<StagedOutput>();
    out->shown = shown;
    int failed = 0;
    if (!stage(capture.folder, capture.name, *out, failed)) {
        error = cannotWrite(shown, failed);
        return false;
    }
    if (!fill(out->fd, shown, write, error, &out->size))
        return false;
    capture.staged = std::move(out);
    return true;
}

} // namespace

StagedOutput::~StagedOutput()
{
    if (!temporary.isEmpty())
        ::unlinkat(folder, temporary.constData(), 0);
    if (fd >= 0)
        ::close(fd);
}

bool writeTo(const QString &target, const Writer &write, QString &error)
{
    if (target == QLatin1String("-"))
        return fill(STDOUT_FILENO, QStringLiteral("standard output"), write, error);
    if (capturing && target == capturing->target)
        return writeCaptured(*capturing, write, error);

    const QString shown = printablePath(target);
    QByteArray path = pathBytes(target);
    struct stat status;
    if (::lstat(path.constData(), &status) == 0 && S_ISLNK(status.st_mode)) {
        // The link the user named is followed, as ">" follows it; one that
        // leads nowhere is refused rather than make a file the user did
        // not name.
        char *resolved = ::realpath(path.constData(), nullptr);
        if (!resolved) {
            error = cannotWrite(shown,
                errno == ENOENT ? QStringLiteral("it is a symbolic link to a file that does not exist")
                                : systemReason(errno));
            return false;
        }
        path = resolved;
        std::free(resolved);
    }
    if (::stat(path.constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            error = cannotWrite(shown, EISDIR);
            return false;
        }
        if (!S_ISREG(status.st_mode))
            return writeInto(shown, path, write, error);
    }
    return replaceFile(shown, path, write, error);
}

// ---- many outputs into one folder ------------------------------------------

namespace {

// mkdir -p: the first failure that is not an existing folder, or 0.
int makeFolders(const QByteArray &path)
{
    int failure = 0;
    for (int slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST && failure == 0)
            failure = errno;
        if (slash < 0)
            return failure;
    }
}

// Removes the temporary files of runs that ended before they put them in
// place (killed, or a power cut): those whose lock nobody holds.
void removeLeftovers(int folder)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = listing < 0 ? nullptr : ::fdopendir(listing);
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    while (const dirent *entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        const Descriptor file{::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
        struct stat held;
        struct stat named;
        if (file.fd >= 0 && ::fstat(file.fd, &held) == 0 && S_ISREG(held.st_mode)
            && ::flock(file.fd, LOCK_EX | LOCK_NB) == 0
            && ::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev
            && named.st_ino == held.st_ino)
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace

OutputFolder::~OutputFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool OutputFolder::open(const QString &path, QString &error)
{
    const QByteArray bytes = pathBytes(path);
    const int made = makeFolders(bytes);
    m_fd = ::open(bytes.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) {
        error = QStringLiteral("cannot write to the folder %1: %2")
                    .arg(printablePath(path), systemReason(errno == ENOENT && made != 0 ? made : errno));
        return false;
    }
    m_shown = printablePath(path);
    removeLeftovers(m_fd);
    return true;
}

QString OutputFolder::refusal(const QString &name, const QString &target, FileId &replaced, bool &replaces) const
{
    replaces = false;
    struct stat status;
    if (::fstatat(m_fd, pathBytes(name).constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? QString() : cannotWrite(printablePath(target), errno);
    // The folder may be shared, and the batch may run as root: a link there
    // could send an output anywhere.
    if (S_ISLNK(status.st_mode))
        return cannotWrite(
            printablePath(target), QStringLiteral("it is a symbolic link, which no output of --output-dir follows"));
    if (S_ISDIR(status.st_mode))
        return cannotWrite(printablePath(target), EISDIR);
    if (!S_ISREG(status.st_mode))
        return cannotWrite(printablePath(target), QStringLiteral("it is not a regular file"));
    replaced = {status.st_dev, status.st_ino};
    replaces = true;
    return QString();
}

std::unique_ptr<StagedOutput> OutputFolder::capture(
    const QString &target, const QString &name, const std::function<void()> &command)
{
    Capture capture{m_fd, target, pathBytes(name), nullptr};
    Capture *outer = capturing;
    capturing = &capture;
    command();
    capturing = outer;
    return std::move(capture.staged);
}

void OutputFolder::commit(std::vector<std::unique_ptr<StagedOutput>> &outputs, QStringList &errors)
{
    errors.clear();
    // The data of the whole group is on disk before any of it takes a name.
    // Where the system cannot say it is, each file is synced on its own, so
    // that only the file that failed fails. The same sync makes the renames
    // of the groups before lasting; finish() those of the last.
    const bool synced = ::syncfs(m_fd) == 0;
    for (std::unique_ptr<StagedOutput> &out : outputs) {
        int failed = 0;
        if (!synced && ::fsync(out->fd) != 0)
            failed = errno;
        else
            publish(*out, failed);
        errors.append(failed != 0 ? cannotWrite(out->shown, failed) : QString());
    }
    outputs.clear();
}

bool OutputFolder::finish(QString &error)
{
    if (::fsync(m_fd) == 0)
        return true;
    error = QStringLiteral("cannot sync the folder %1: %2").arg(m_shown, systemReason(errno));
    return false;
}
