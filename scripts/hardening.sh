#!/usr/bin/env bash
# The builds that look for faults: the whole suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the threads test under ThreadSanitizer, and a
# bounded libFuzzer run (FORMKERN_FUZZ_SECONDS, default 60) from the seed
# corpus. Installs what is missing when run as root, like quickstart.sh.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="${FORMKERN_HARDENING_DIR:-$here/build-hardening}"
seconds="${FORMKERN_FUZZ_SECONDS:-60}"
jobs=$(nproc 2>/dev/null || echo 2)
packages=(cmake g++ make qtbase5-dev libxml2-utils clang libclang-rt-14-dev)

. "$here/scripts/packages.sh"
ensure_packages "${packages[@]}"

build() {
    local dir=$1
    shift
    mkdir -p "$dir"
    if ! { cmake -S "$here" -B "$dir" "$@" && cmake --build "$dir" -j "$jobs"; } >"$dir/build.log" 2>&1; then
        cat "$dir/build.log" >&2
        exit 1
    fi
}

echo "== the test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
build "$out/asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFORMKERN_SANITIZE=address,undefined
(cd "$out/asan" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs")

echo "== the threads test under ThreadSanitizer"
build "$out/tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFORMKERN_SANITIZE=thread
(cd "$out/tsan" && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -R '^tst_threads$')

echo "== fuzzing saved returns for ${seconds} seconds"
build "$out/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DFORMKERN_FUZZ=ON -DBUILD_TESTING=OFF
corpus="$out/fuzz-corpus"
mkdir -p "$corpus"
cp "$here"/fuzz/corpus/* "$corpus"/
"$out/fuzz/fuzz/fuzz_return" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -dict="$here/fuzz/return.dict" -print_final_stats=1 -artifact_prefix="$out/" "$corpus" 2>&1 | tail -n 8
echo "hardening: 3 passed, 0 failed"
