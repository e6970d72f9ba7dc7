#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The formkern authors
# SPDX-License-Identifier: LGPL-2.1-or-later
# Builds the benchmark in Release (into build-bench/, or $FORMKERN_BENCH_DIR)
# and runs it: the memory of one largest return beside an empty process and
# read from JSON and from XML, the time and peak memory of hostile documents
# (each in a process of its own), then every row with five repetitions
# (medians), then the tables of docs/performance.md. Extra arguments go to
# the benchmark program, e.g. --benchmark_filter='/1998$'.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${FORMKERN_BENCH_DIR:-$here/build-bench}"

# The benchmarks are built only on request (FORMKERN_BENCH); configuring
# says what to install when Google Benchmark is missing.
mkdir -p "$build"
if ! cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DFORMKERN_BENCH=ON \
    >"$build/configure.log" 2>&1; then
    cat "$build/configure.log" >&2
    exit 1
fi
cmake --build "$build" --target formkern_bench -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

bench="$build/bench/formkern_bench"
"$bench" --memory 0
"$bench" --memory 1998
"$bench" --tree-memory 1998
"$bench" --tree-memory 10
for hostile in "xml-elements 10000000" "json-entries 10000000" "attributes 1000000" "ordinary 1000000"; do
    # shellcheck disable=SC2086 # the kind and the count are two arguments
    "$bench" --hostile $hostile
done
"$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$build/bench.json" --benchmark_out_format=json "$@"
echo
python3 "$here/bench/table.py" "$build/bench.json"
