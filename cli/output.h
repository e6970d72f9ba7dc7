// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What e34a writes: standard output, files replaced atomically, devices and pipes.
#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

// What a command writes: `write` fills the device and says whether it
// succeeded (on failure it sets `error`).
using Writer = std::function<bool(QIODevice &device, QString &error)>;

// Writes to `target`: "-" is standard output; a regular file, or a path that
// does not exist yet, is replaced atomically (nothing changes unless the
// whole output was written); anything else the path names (a device, a
// pipe, a socket) is opened and written as a shell's ">" would. On failure
// `error` says why, in the words of the failing call.
bool writeTo(const QString &target, const Writer &write, QString &error);

// "reason" as the messages print it: the system's words, in lower case.
QString reason(const QString &systemText);

// Whether `bytes` holds `part` (glibc's memmem: many times faster on large
// texts than QByteArray's search).
bool contains(const QByteArray &bytes, const char *part);
