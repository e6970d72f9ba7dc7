#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The formkern authors
# SPDX-License-Identifier: LGPL-2.1-or-later
# Two e34a serve behind nginx on 127.0.0.1, as past one machine: 2,000
# requests through nginx from 16 clients, each answer compared with e34a's
# bytes; both instances answer; then one instance is stopped with SIGTERM
# while the requests go on, and nginx sends them to the other (its 503 while
# stopping, and the refused connections after, are retried there): no request
# fails.
#
#   scripts/serve-balanced.sh [E34A]    (default: build/cli/e34a)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$here/scripts/packages.sh"
ensure_packages nginx curl

e34a=$(realpath "${1:-$here/build/cli/e34a}")
work=$(mktemp -d "${TMPDIR:-/tmp}/e34a-balanced.XXXXXX")
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>&1 | grep -v "No such process" || true; done
    rm -rf "$work"
}
trap cleanup EXIT

start() { # name: sets $name (its address) and ${name}_pid
    "$e34a" serve -j 2 --listen 127.0.0.1:0 2>"$work/$1.log" &
    pids+=($!)
    eval "$1_pid=$!"
    for _ in $(seq 100); do grep -q "listening on" "$work/$1.log" && break; sleep 0.05; done
    eval "$1=$(sed -n 's/.*listening on http:\/\/\(127\.0\.0\.1:[0-9]*\).*/\1/p' "$work/$1.log")"
}
start first
start second
# A free port for nginx (it cannot take port 0 and say which it got).
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir -p "$work/nginx/logs"
cat >"$work/nginx/nginx.conf" <<CONF
daemon off;
worker_processes 2;
error_log $work/nginx/logs/error.log;
pid $work/nginx/nginx.pid;
events { worker_connections 256; }
http {
    access_log off;
    client_body_temp_path $work/nginx/body;
    proxy_temp_path $work/nginx/proxy;
    upstream e34a {
        server $first max_fails=0;
        server $second max_fails=0;
        keepalive 16;
    }
    server {
        listen 127.0.0.1:$port;
        client_max_body_size 160m;
        location / {
            proxy_pass http://e34a;
            proxy_http_version 1.1;
            proxy_set_header Connection "";
            # A request the instance did not take (it is stopping, or gone)
            # goes to the other; POST too, since nothing is kept.
            proxy_next_upstream error timeout http_503 non_idempotent;
        }
    }
}
CONF
nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" -e "$work/nginx/logs/error.log" &
pids+=($!)
for _ in $(seq 100); do curl -s "http://127.0.0.1:$port/healthz" >"$work/health" 2>&1 && break; sleep 0.05; done

"$e34a" xml "$here/examples/return.json" >"$work/expected.xml"
/usr/bin/python3 - "$port" "$here/examples/return.json" "$work/expected.xml" "$work" "$first_pid" <<'PY'
import http.client, os, signal, sys, threading, time
port, source, expected, work, first_pid = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5])
body = open(source, "rb").read()
want = open(expected, "rb").read()
failures, done = [], [0]
lock = threading.Lock()

def client(count):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
    for _ in range(count):
        connection.request("POST", "/v1/xml", body, {"Content-Type": "application/json"})
        reply = connection.getresponse()
        got = reply.read()
        with lock:
            done[0] += 1
            if reply.status != 200 or got != want:
                failures.append(reply.status)
    connection.close()

def run(count, during=None):
    threads = [threading.Thread(target=client, args=(count,)) for _ in range(16)]
    for t in threads:
        t.start()
    if during:
        during()
    for t in threads:
        t.join()

run(125)
logs = [open(os.path.join(work, name + ".log")).read().count("POST /v1/xml 200") for name in ("first", "second")]
print("through nginx: %d requests, %d failed; answered by the first %d, by the second %d" % (done[0], len(failures), *logs))
assert not failures and min(logs) > 0

def stop_first():
    time.sleep(0.2)
    os.kill(first_pid, signal.SIGTERM)

done[0] = 0
run(125, stop_first)
print("with the first stopped midway: %d requests, %d failed" % (done[0], len(failures)))
assert not failures
PY
wait "$first_pid"
echo "the first instance ended with status $?; its last lines:"
tail -2 "$work/first.log"
