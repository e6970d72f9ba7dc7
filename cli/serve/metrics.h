// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What e34a serve counts, and its Prometheus text format.
#pragma once

#include "handler.h"

#include <QByteArray>

#include <array>
#include <map>
#include <mutex>

namespace Serve {

// What the server holds at the moment of a scrape.
struct Gauges
{
    qint64 inFlight = 0; // requests from their head to their end
    qint64 connections = 0;
    qint64 bodyBytesHeld = 0; // bytes of bodies reserved or held
    qint64 bodyBytesBound = 0; // the most that may be held: workers x input bound
    qint64 queued = 0; // requests waiting for a worker
    int workers = 0;
};

// Counters by endpoint: requests by status, durations as a histogram,
// bytes in and out, requests the client ended before its answer.
class Metrics
{
public:
    void answered(Endpoint endpoint, int status, qint64 bytesIn, qint64 bytesOut, double seconds);
    void aborted(Endpoint endpoint, qint64 bytesIn, double seconds);
    // The Prometheus text exposition format, version 0.0.4.
    QByteArray text(const Gauges &gauges) const;

    static constexpr double bounds[] = {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5, 5, 10, 30};
    static constexpr int bucketCount = int(sizeof(bounds) / sizeof(bounds[0]));

private:
    struct Counts
    {
        std::map<int, quint64> byStatus;
        std::array<quint64, bucketCount> buckets{}; // not cumulative here
        quint64 count = 0;
        double seconds = 0;
        quint64 bytesIn = 0;
        quint64 bytesOut = 0;
        quint64 aborted = 0;
    };
    void time(Counts &counts, double seconds);

    mutable std::mutex m_mutex;
    std::array<Counts, endpointCount> m_counts;
};

} // namespace Serve
