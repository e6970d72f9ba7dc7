#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The formkern authors
# SPDX-License-Identifier: LGPL-2.1-or-later
# What the batch's syncing costs: e34a xml --output-dir over 2,000 small
# returns, each run paired with the same run under eatmydata (which turns
# fsync, syncfs and sync into no-ops), in turn, at -j 1 and -j 4, into a new
# folder and over the outputs of a run before.
#
#   bench/batch-sync.sh [E34A]    (default: build/cli/e34a)
#
# FORMKERN_BENCH_DIR: where the returns and outputs go (default: a new
# folder under TMPDIR, or /tmp); it must be on the disk to be measured, not
# on a tmpfs. FORMKERN_BENCH_PAIRS: pairs per row (default 7).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/packages.sh
ensure_packages eatmydata

e34a=$(realpath "${1:-build/cli/e34a}")
pairs=${FORMKERN_BENCH_PAIRS:-7}
files=2000
work=$(mktemp -d "${FORMKERN_BENCH_DIR:-${TMPDIR:-/tmp}}/e34a-batch-sync.XXXXXX")
trap 'rm -rf "$work"' EXIT

mkdir "$work/in"
for i in $(seq -w 1 $files); do cp examples/return.json "$work/in/return-$i.json"; done
echo "file system: $(findmnt -n -o FSTYPE --target "$work"), $files returns of $(stat -c %s examples/return.json) bytes"

# One run: its whole-process time in milliseconds.
run() { # jobs out [eatmydata]
    local start end
    start=$(date +%s%N)
    ${3:+eatmydata} "$e34a" xml -j "$1" --output-dir "$2" "$work/in" 2>/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

printf '%-6s %-8s %10s %12s %8s %s\n' jobs outputs synced eatmydata ratio "ratios of the pairs"
for jobs in 1 4; do
    for outputs in new replaced; do
        synced=()
        unsynced=()
        for pair in $(seq 1 "$pairs"); do
            # Whichever runs first alternates; "new" starts from no folder,
            # "replaced" from a full one.
            for which in $([ $((pair % 2)) -eq 0 ] && echo "s u" || echo "u s"); do
                rm -rf "$work/out"
                [ "$outputs" = replaced ] && eatmydata "$e34a" xml --output-dir "$work/out" "$work/in" 2>/dev/null
                sync
                if [ "$which" = s ]; then synced+=("$(run "$jobs" "$work/out")"); else unsynced+=("$(run "$jobs" "$work/out" 1)"); fi
            done
        done
        /usr/bin/python3 - "$jobs" "$outputs" "${synced[*]}" "${unsynced[*]}" <<'EOF'
import statistics, sys
jobs, outputs = sys.argv[1], sys.argv[2]
s = [int(x) for x in sys.argv[3].split()]
u = [int(x) for x in sys.argv[4].split()]
ratios = sorted(a / b for a, b in zip(s, u))
print(f"{jobs:<6} {outputs:<8} {statistics.median(s):8.0f} ms {statistics.median(u):9.0f} ms "
      f"{statistics.median(s) / statistics.median(u):7.2f}x {ratios[0]:.2f}-{ratios[-1]:.2f}")
EOF
    done
done
