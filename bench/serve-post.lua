-- SPDX-FileCopyrightText: 2026 The formkern authors
-- SPDX-License-Identifier: LGPL-2.1-or-later
-- wrk's requests for bench/serve.sh: POST each return of the list file in
-- turn (each thread starts at its own place); the summary line at the end.
local bodies = {}
local next_body = 1
local path = "/v1/json"

function init(args)
    path = args[2] or path
    for name in io.lines(args[1]) do
        local f = assert(io.open(name, "rb"))
        bodies[#bodies + 1] = f:read("*a")
        f:close()
    end
    next_body = math.random(#bodies)
end

function request()
    local body = bodies[next_body]
    next_body = next_body % #bodies + 1
    return wrk.format("POST", path, { ["Content-Type"] = "application/json" }, body)
end

function done(summary, latency, requests)
    io.write(string.format("wrk: requests %d, errors %d, non-200 %d, p50 %.2f ms, p99 %.2f ms\n",
        summary.requests, summary.errors.status + summary.errors.connect + summary.errors.read
        + summary.errors.write + summary.errors.timeout, summary.errors.status,
        latency:percentile(50) / 1000, latency:percentile(99) / 1000))
end
