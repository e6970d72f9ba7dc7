// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// What e34a serve counts, and its Prometheus text format.
#include "metrics.h"

#include <formkern_version.h>

namespace Serve {
namespace {

QByteArray number(double value) { return QByteArray::number(value, 'g', 17); }

QByteArray label(Endpoint endpoint) { return QByteArray("endpoint=\"") + endpointLabel(endpoint) + '"'; }

void header(QByteArray &out, const char *name, const char *type, const char *help)
{
    out += QByteArray("# HELP ") + name + ' ' + help + "\n# TYPE " + name + ' ' + type + '\n';
}

void gauge(QByteArray &out, const char *name, const char *help, qint64 value)
{
    header(out, name, "gauge", help);
    out += QByteArray(name) + ' ' + QByteArray::number(value) + '\n';
}

} // namespace

constexpr double Metrics::bounds[];

void Metrics::time(Counts &counts, double seconds)
{
    ++counts.count;
    counts.seconds += seconds;
    for (int i = 0; i < bucketCount; ++i) {
        if (seconds <= bounds[i]) {
            ++counts.buckets[size_t(i)];
            break;
        }
    }
}

void Metrics::answered(Endpoint endpoint, int status, qint64 bytesIn, qint64 bytesOut, double seconds)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    Counts &counts = m_counts[size_t(endpoint)];
    ++counts.byStatus[status];
    counts.bytesIn += quint64(bytesIn);
    counts.bytesOut += quint64(bytesOut);
    time(counts, seconds);
}

void Metrics::aborted(Endpoint endpoint, qint64 bytesIn, double seconds)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    Counts &counts = m_counts[size_t(endpoint)];
    ++counts.aborted;
    counts.bytesIn += quint64(bytesIn);
    time(counts, seconds);
}

QByteArray Metrics::text(const Gauges &gauges) const
{
    std::array<Counts, endpointCount> counts;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        counts = m_counts;
    }
    QByteArray out;
    out.reserve(16384);
    header(out, "e34a_http_requests_total", "counter", "Requests answered, by endpoint and status.");
    for (int e = 0; e < endpointCount; ++e) {
        for (const auto &status : counts[size_t(e)].byStatus)
            out += "e34a_http_requests_total{" + label(Endpoint(e)) + ",status=\"" + QByteArray::number(status.first)
                + "\"} " + QByteArray::number(status.second) + '\n';
    }
    header(out, "e34a_http_requests_aborted_total", "counter",
        "Requests whose connection ended before the answer was sent, by endpoint.");
    for (int e = 0; e < endpointCount; ++e)
        out += "e34a_http_requests_aborted_total{" + label(Endpoint(e)) + "} "
            + QByteArray::number(counts[size_t(e)].aborted) + '\n';
    header(out, "e34a_http_request_duration_seconds", "histogram",
        "Time from a request's head to the end of its answer, by endpoint.");
    for (int e = 0; e < endpointCount; ++e) {
        const Counts &c = counts[size_t(e)];
        quint64 cumulative = 0;
        for (int i = 0; i < bucketCount; ++i) {
            cumulative += c.buckets[size_t(i)];
            out += "e34a_http_request_duration_seconds_bucket{" + label(Endpoint(e)) + ",le=\"" + number(bounds[i])
                + "\"} " + QByteArray::number(cumulative) + '\n';
        }
        out += "e34a_http_request_duration_seconds_bucket{" + label(Endpoint(e)) + ",le=\"+Inf\"} "
            + QByteArray::number(c.count) + '\n';
        out += "e34a_http_request_duration_seconds_sum{" + label(Endpoint(e)) + "} " + number(c.seconds) + '\n';
        out += "e34a_http_request_duration_seconds_count{" + label(Endpoint(e)) + "} " + QByteArray::number(c.count)
            + '\n';
    }
    header(out, "e34a_http_request_body_bytes_total", "counter", "Bytes of request bodies received, by endpoint.");
    for (int e = 0; e < endpointCount; ++e)
        out += "e34a_http_request_body_bytes_total{" + label(Endpoint(e)) + "} "
            + QByteArray::number(counts[size_t(e)].bytesIn) + '\n';
    header(out, "e34a_http_response_body_bytes_total", "counter", "Bytes of response bodies, by endpoint.");
    for (int e = 0; e < endpointCount; ++e)
        out += "e34a_http_response_body_bytes_total{" + label(Endpoint(e)) + "} "
            + QByteArray::number(counts[size_t(e)].bytesOut) + '\n';
    gauge(out, "e34a_http_requests_in_flight", "Requests from their head to the end of their answer.", gauges.inFlight);
    gauge(out, "e34a_http_requests_queued", "Requests whose body is read, waiting for a worker.", gauges.queued);
    gauge(out, "e34a_http_connections", "Open connections.", gauges.connections);
    gauge(out, "e34a_http_request_body_bytes_held", "Bytes of request bodies held or reserved.", gauges.bodyBytesHeld);
    gauge(out, "e34a_http_request_body_bytes_limit", "The most bytes of request bodies held at once.",
        gauges.bodyBytesBound);
    gauge(out, "e34a_workers", "Worker threads.", gauges.workers);
    header(out, "e34a_build_info", "gauge", "The version of e34a and of the Qt it runs with.");
    out += QByteArray("e34a_build_info{version=\"" FORMKERN_VERSION_STR "\",qt=\"") + qVersion() + "\"} 1\n";
    return out;
}

} // namespace Serve
