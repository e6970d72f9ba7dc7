// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a serve's HTTP server: libmicrohttpd, the workers, the bounds, the log and the end on SIGTERM.
#pragma once

#include <QString>

namespace Serve {

// The bounds a server keeps.
struct Settings
{
    int workers = 1; // requests worked on at once
    qint64 maxBytes = 0; // the largest body (the input bound of e34a)
    int maxConnections = 512;
    int maxRequests = 256; // in flight: from the head to the end of the answer
    int readTimeout = 30; // seconds for a request to arrive whole, or its answer to be taken
    int idleTimeout = 10; // seconds a connection may be silent
    int shutdownTimeout = 20; // seconds to finish the requests in flight after SIGTERM
    // The header fields of a request: how many, and their bytes.
    static constexpr int maxHeaderFields = 100;
    static constexpr int maxHeaderBytes = 16384;
};

// A listening stream socket, bound by e34a or handed over by systemd.
struct Listener
{
    int fd = -1;
    QString name; // "http://127.0.0.1:8034", "unix:/run/e34a.sock", "the socket from systemd"
    QString ownPath; // a Unix socket e34a made, removed at the end
};

// Serves on `listener` until SIGTERM or SIGINT; the exit status.
int serve(const Settings &settings, const Listener &listener);

} // namespace Serve
