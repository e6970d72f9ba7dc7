#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The formkern authors
# SPDX-License-Identifier: LGPL-2.1-or-later
# The builds that look for faults: the whole suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the threads test under ThreadSanitizer, bounded
# libFuzzer runs of the three fuzz targets (FORMKERN_FUZZ_SECONDS each,
# default 60) from the committed corpora, and the differential run of Qt 5
# against Qt 6 (scripts/qt-differential.sh). Installs what is missing when
# run as root, like quickstart.sh.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="${FORMKERN_HARDENING_DIR:-$here/build-hardening}"
seconds="${FORMKERN_FUZZ_SECONDS:-60}"
jobs=$(nproc 2>/dev/null || echo 2)
packages=(cmake g++ make qtbase5-dev libxml2-utils python3-jsonschema clang libclang-rt-14-dev)
# The differential run builds with both Qts and their Linguist tools.
packages+=(qttools5-dev qttools5-dev-tools qt6-base-dev qt6-tools-dev qt6-l10n-tools)

. "$here/scripts/packages.sh"
ensure_packages "${packages[@]}"

# Each part's heading says how long the parts before it took.
part() { echo "== $* (after ${SECONDS} s)"; }

build() {
    local dir=$1
    shift
    mkdir -p "$dir"
    if ! { cmake -S "$here" -B "$dir" "$@" && cmake --build "$dir" -j "$jobs"; } >"$dir/build.log" 2>&1; then
        cat "$dir/build.log" >&2
        exit 1
    fi
}

part "the test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
build "$out/asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFORMKERN_SANITIZE=address,undefined
# Leak checking on throughout, with no suppression: readDocument hands Qt
# only the last of a key given twice, so Qt 5.15's leak on duplicate keys
# (docs/reliability.md) is not met.
(cd "$out/asan" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs")

part "the threads test under ThreadSanitizer"
build "$out/tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFORMKERN_SANITIZE=thread
(cd "$out/tsan" && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -R '^tst_threads$')

part "fuzzing for ${seconds} seconds each: saved returns as JSON trees held to what they mean and as bytes, ELSTER documents as bytes"
build "$out/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DFORMKERN_FUZZ=ON -DBUILD_TESTING=OFF
targets="$out/fuzz/fuzz"
work="$out/fuzz-run"
rm -rf "$work"
mkdir -p "$work/seeds" "$work/structured" "$work/bytes"
# Seeds: the corpus the long run left (fuzz/corpus/), the reference
# returns, and the generator's returns; the dictionary from the tables.
"$targets/fuzz_seeds" "$work/seeds" "$work/return.dict"
cp "$here"/fuzz/corpus/* "$work/seeds/"
for f in "$here"/tests/data/*.json; do cp "$f" "$work/seeds/reference-$(basename "$f")"; done
cp "$here/examples/return.json" "$work/seeds/example-return.json"
cp "$work"/seeds/* "$work/structured/"
# fuzz_return starts from the seeds of up to 4 KiB: they reach every edge
# the whole corpus reaches, while the larger ones take up to a second each
# under the sanitizers, so that their replay alone outlasted the run. It
# mutates them up to a megabyte, as the others do; fuzz_structured replays
# every seed.
find "$work/seeds" -type f -size -4097c -exec cp -t "$work/bytes/" {} +

# The inputs on which a property once broke, each to stay mended.
for seed in "$here"/fuzz/regressions/*.json; do
    if ! "$targets/fuzz_structured" "$seed" >"$work/regression.log" 2>&1; then
        cat "$work/regression.log" >&2
        echo "$seed: a property breaks again" >&2
        exit 1
    fi
done

fuzz() {
    local target=$1 corpus=$2
    shift 2
    if ! "$targets/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$out/" "$@" "$corpus" >"$work/$target.log" 2>&1; then
        tail -n 60 "$work/$target.log" >&2
        exit 1
    fi
    # Leak checking has to stay on for the whole run.
    if grep -q "libFuzzer disabled leak detection" "$work/$target.log"; then
        echo "$target: libFuzzer switched leak checking off (memory grows from one input to the next)" >&2
        exit 1
    fi
    grep -E "^#[0-9]+.*DONE|^stat::(number_of_executed_units|peak_rss_mb)" "$work/$target.log"
}
# Inputs of up to a megabyte: the XML target's mutator builds start tags of
# 100,000 attributes, runs of elements and nesting around the form there;
# the JSON targets reach lists and texts far beyond their limits.
max_len=1048576
fuzz fuzz_structured "$work/structured" -dict="$work/return.dict" -max_len=$max_len -entropic_scale_per_exec_time=1
fuzz fuzz_return "$work/bytes" -dict="$work/return.dict" -max_len=$max_len
mkdir -p "$work/xml"
cp "$here"/fuzz/corpus-xml/* "$work/xml/"
fuzz fuzz_xml "$work/xml" -max_len=$max_len

part "Qt 5 against Qt 6 over the fuzz corpus"
FORMKERN_DIFFERENTIAL_DIR="$out/differential" bash "$here/scripts/qt-differential.sh"
echo "hardening: 4 passed, 0 failed, in ${SECONDS} s"
