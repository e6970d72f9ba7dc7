#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The formkern authors
# SPDX-License-Identifier: LGPL-2.1-or-later
# e34a serve beside the batch mode on the same small returns, as whole
# processes: e34a json --output-dir -j 8 over the returns (on the disk, and
# under eatmydata, which makes its fsync a no-op), then e34a serve -j 8
# answering POST /v1/json for the same returns to wrk (64 connections), in
# turn; the returns per second of each, the service's latency (p50, p99) and
# its peak memory. Then the service alone on returns of mixed sizes (of 100:
# 95 small, 4 of 10 kB, 1 of 650 kB). The figures are in docs/performance.md.
#
#   bench/serve.sh [E34A]     (default: build-bench/cli/e34a, built in Release)
#
# FORMKERN_BENCH_FILES: how many returns (default 4000); FORMKERN_BENCH_RUNS:
# runs of each (default 5); FORMKERN_BENCH_CPUS: the cores of e34a (default
# 0-7; wrk gets FORMKERN_BENCH_CLIENT_CPUS, default 8-11);
# FORMKERN_BENCH_PATH: the resource (default /v1/json; the batch runs the
# command of the same name).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$here/scripts/packages.sh"
ensure_packages wrk eatmydata

if [ $# -ge 1 ]; then
    e34a=$(realpath "$1")
else
    build="${FORMKERN_BENCH_DIR:-$here/build-bench}"
    mkdir -p "$build"
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >"$build/serve-bench.log" 2>&1
    cmake --build "$build" --target e34a -j 4 >>"$build/serve-bench.log" 2>&1
    e34a="$build/cli/e34a"
    [ -x "$e34a" ] || e34a="$build/cli/e34a-qt6"
fi
files=${FORMKERN_BENCH_FILES:-4000}
runs=${FORMKERN_BENCH_RUNS:-5}
cpus=${FORMKERN_BENCH_CPUS:-0-7}
client_cpus=${FORMKERN_BENCH_CLIENT_CPUS:-8-11}
path=${FORMKERN_BENCH_PATH:-/v1/json}
command=${path#/v1/}
work=$(mktemp -d "${TMPDIR:-/tmp}/e34a-serve-bench.XXXXXX")
server=
trap '[ -n "$server" ] && kill "$server"; rm -rf "$work"' EXIT

# The returns: the example, each with a business name of its own.
mkdir "$work/in"
/usr/bin/python3 - "$here/examples/return.json" "$work/in" "$files" <<'PY'
import json, sys
source, folder, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
saved = json.load(open(source, encoding="utf-8"))
for i in range(count):
    saved["E34a"]["Anl_34a_Array"][0]["Betr_Array"][0]["E2910001"]["value"] = "Schreinerei Nummer %d" % i
    with open("%s/return-%05d.json" % (folder, i), "w", encoding="utf-8") as f:
        json.dump(saved, f, ensure_ascii=False, indent=4)
PY
ls "$work"/in/*.json >"$work/list"
echo "e34a: $e34a; $files returns of about $(stat -c %s "$work/in/return-00000.json") bytes;" \
    "e34a on cores $cpus, wrk on $client_cpus; $(findmnt -n -o FSTYPE --target "$work") at $work"

# One batch run: returns per second.
batch() { # [eatmydata]
    rm -rf "$work/out"
    sync
    local start end
    start=$(date +%s%N)
    ${1:+eatmydata} taskset -c "$cpus" "$e34a" "$command" -j 8 --output-dir "$work/out" "$work/in" 2>"$work/batch.log"
    end=$(date +%s%N)
    /usr/bin/python3 -c "print('%.0f' % ($files / (($end - $start) / 1e9)))"
}

# One service run: wrk for long enough to send every return about five
# times; returns per second and its summary line.
service() {
    taskset -c "$client_cpus" wrk -t 4 -c 64 -d "${FORMKERN_BENCH_SECONDS:-10}s" --timeout 10s \
        -s "$here/bench/serve-post.lua" "http://127.0.0.1:$port" -- "$work/list" "$path" >"$work/wrk.txt"
    local rate
    rate=$(awk '/^Requests\/sec:/ {print $2}' "$work/wrk.txt")
    echo "$rate $(grep '^wrk:' "$work/wrk.txt")"
}

taskset -c "$cpus" "$e34a" serve -j 8 --listen 127.0.0.1:0 2>"$work/serve.log" &
server=$!
for _ in $(seq 100); do grep -q "listening on" "$work/serve.log" && break; sleep 0.05; done
port=$(sed -n 's/.*listening on http:\/\/127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/serve.log")
# The service's answers are the batch's outputs, byte for byte.
eatmydata "$e34a" "$command" --output-dir "$work/check" "$work/in" 2>"$work/batch.log"
for name in return-00000 return-00001; do
    curl -sS -H 'Content-Type: application/json' --data-binary "@$work/in/$name.json" \
        "http://127.0.0.1:$port$path" | cmp - "$work/check/$name.$command"
done

declare -a disk unsynced served
for run in $(seq "$runs"); do
    disk+=("$(batch)")
    unsynced+=("$(batch eatmydata)")
    served+=("$(service)")
    echo "run $run: batch ${disk[-1]}/s (disk), ${unsynced[-1]}/s (no fsync); service ${served[-1]}"
done
# Mixed sizes: the small returns, with a full one and a large one among them.
mkdir "$work/mixed"
cp "$here/tests/data/full-return.json" "$work/mixed/full.json"
/usr/bin/python3 - "$here/tests/serve" "$work/mixed/large.json" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import serveharness
open(sys.argv[2], "wb").write(serveharness.large_return(400))
PY
head -n 950 "$work/list" >"$work/list-mixed"
for _ in $(seq 40); do echo "$work/mixed/full.json"; done >>"$work/list-mixed"
for _ in $(seq 10); do echo "$work/mixed/large.json"; done >>"$work/list-mixed"
shuf --random-source=<(yes) "$work/list-mixed" >"$work/list-mixed-shuffled"
cp "$work/list-mixed-shuffled" "$work/list"
mixed=$(service)
echo "mixed sizes: $mixed"

peak=$(awk '/^VmHWM/ {print $2 " " $3}' /proc/$server/status)
kill -TERM "$server"
wait "$server" || true
server=
printf '%s\n' "${served[@]}" >"$work/served.txt"
/usr/bin/python3 - "$peak" "${disk[*]}" "${unsynced[*]}" "$work/served.txt" <<'PY'
import statistics, sys
peak = sys.argv[1]
disk = [float(x) for x in sys.argv[2].split()]
unsynced = [float(x) for x in sys.argv[3].split()]
lines = open(sys.argv[4]).read().splitlines()
served = [float(line.split()[0]) for line in lines]
print("\nmedians of %d runs, returns per second:" % len(disk))
print("  batch -j 8, on the disk:      %8.0f" % statistics.median(disk))
print("  batch -j 8, without fsync:    %8.0f" % statistics.median(unsynced))
print("  service -j 8, 64 connections: %8.0f  (%.2f x the batch on the disk, %.2f x without fsync)"
      % (statistics.median(served), statistics.median(served) / statistics.median(disk),
         statistics.median(served) / statistics.median(unsynced)))
middle = sorted(lines, key=lambda line: float(line.split()[0]))[len(lines) // 2]
print("  service latency of the median run:", middle.split("wrk: ")[1])
print("  service peak memory (VmHWM):", peak)
PY
echo "  service, mixed sizes: $mixed"
