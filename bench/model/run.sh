#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The formkern authors
# SPDX-License-Identifier: LGPL-2.1-or-later
# Builds formkern_firstscreen in Release (into build-bench/, or
# $FORMKERN_BENCH_DIR, as bench/run.sh does) and runs it: the peak memory of
# one showing per process (the view of an empty return, FormModel,
# QStandardItemModel), then the times with five repetitions (medians).
# Extra arguments go to the benchmark program.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build="${FORMKERN_BENCH_DIR:-$here/build-bench}"

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target formkern_firstscreen -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

program="$build/bench/model/formkern_firstscreen"
for variant in view formmodel standard; do
    "$program" --memory "$variant"
done
"$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
