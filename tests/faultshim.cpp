// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// Preloaded into e34a by tst_files: kill -9, or EIO, at a chosen call that syncs or renames.
//
// FORMKERN_FAULT_CALLS  the calls that count, e.g. "fsync,fdatasync,syncfs"
//                       (also rename, renameat, renameat2)
// FORMKERN_FAULT_AT     the count at which the fault comes (from 1)
// FORMKERN_FAULT        "kill": SIGKILL at that call, as kill -9 would;
//                       "eio": that call and every later one fails with EIO
// FORMKERN_NO_TMPFILE   set: opening an unnamed file (O_TMPFILE) fails as on
//                       a file system without them

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<long> counted{0};

// Whether the call `name` is the fault's (after counting it): kills the
// process there, or says to fail.
bool fault(const char *name)
{
    const char *calls = std::getenv("FORMKERN_FAULT_CALLS");
    const char *at = std::getenv("FORMKERN_FAULT_AT");
    const char *kind = std::getenv("FORMKERN_FAULT");
    if (!calls || !at || !kind)
        return false;
    const size_t length = std::strlen(name);
    bool listed = false;
    for (const char *p = calls; *p;) {
        const char *end = std::strchr(p, ',');
        const size_t n = end ? size_t(end - p) : std::strlen(p);
        listed = listed || (n == length && std::strncmp(p, name, n) == 0);
        p += n + (end ? 1 : 0);
    }
    if (!listed)
        return false;
    const long count = ++counted;
    const long chosen = std::atol(at);
    if (std::strcmp(kind, "kill") == 0 && count == chosen)
        ::kill(::getpid(), SIGKILL);
    return std::strcmp(kind, "eio") == 0 && count >= chosen;
}

template <class F>
F next(const char *name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

// Exported whatever the project's default visibility, so that they stand
// in for the C library's.
#define FORMKERN_INTERPOSE extern "C" __attribute__((visibility("default")))

FORMKERN_INTERPOSE int fsync(int fd)
{
    if (fault("fsync"))
        return errno = EIO, -1;
    return next<int (*)(int)>("fsync")(fd);
}

FORMKERN_INTERPOSE int fdatasync(int fd)
{
    if (fault("fdatasync"))
        return errno = EIO, -1;
    return next<int (*)(int)>("fdatasync")(fd);
}

FORMKERN_INTERPOSE int syncfs(int fd)
{
    if (fault("syncfs"))
        return errno = EIO, -1;
    return next<int (*)(int)>("syncfs")(fd);
}

FORMKERN_INTERPOSE int rename(const char *from, const char *to)
{
    if (fault("rename"))
        return errno = EIO, -1;
    return next<int (*)(const char *, const char *)>("rename")(from, to);
}

FORMKERN_INTERPOSE int renameat(int fromFolder, const char *from, int toFolder, const char *to)
{
    if (fault("renameat"))
        return errno = EIO, -1;
    return next<int (*)(int, const char *, int, const char *)>("renameat")(fromFolder, from, toFolder, to);
}

FORMKERN_INTERPOSE int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags)
{
    if (fault("renameat2"))
        return errno = EIO, -1;
    return next<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2")(
        fromFolder, from, toFolder, to, flags);
}

// openat and its 64-bit name, as the C library may bind either.
template <class F>
int openUnlessUnnamed(const char *name, int folder, const char *path, int flags, va_list rest)
{
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(rest, int)) : 0;
    if ((flags & O_TMPFILE) == O_TMPFILE && std::getenv("FORMKERN_NO_TMPFILE"))
        return errno = EOPNOTSUPP, -1;
    return next<F>(name)(folder, path, flags, mode);
}

FORMKERN_INTERPOSE int openat(int folder, const char *path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int fd = openUnlessUnnamed<int (*)(int, const char *, int, ...)>("openat", folder, path, flags, rest);
    va_end(rest);
    return fd;
}

FORMKERN_INTERPOSE int openat64(int folder, const char *path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int fd = openUnlessUnnamed<int (*)(int, const char *, int, ...)>("openat64", folder, path, flags, rest);
    va_end(rest);
    return fd;
}
