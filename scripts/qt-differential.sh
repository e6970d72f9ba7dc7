#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The formkern authors
# SPDX-License-Identifier: LGPL-2.1-or-later
# Qt 5 and Qt 6 builds write the same bytes for the same input: builds the
# driver of fuzz/differential/ (and the libraries from these sources) once
# with each Qt, runs both over the fuzz corpus, the regression seeds and
# the reference returns, and compares what they wrote byte for byte.
# An input whose outputs differ is run again without what the two Qts are
# known to read differently (fuzz/differential/main.cpp, --known); the run
# fails when anything still differs, and with FORMKERN_DIFFERENTIAL_STRICT=1
# on any difference. Installs what is missing when run as root.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="${FORMKERN_DIFFERENTIAL_DIR:-$here/build-differential}"
jobs=$(nproc 2>/dev/null || echo 2)
# Qt Linguist's tools build the library's translations.
packages=(cmake g++ make qtbase5-dev qttools5-dev qttools5-dev-tools qt6-base-dev qt6-tools-dev qt6-l10n-tools)

. "$here/scripts/packages.sh"
ensure_packages "${packages[@]}"

inputs=("$here"/fuzz/corpus/* "$here"/fuzz/regressions/* "$here"/tests/data/*.json "$here"/examples/return.json)

build_and_run() {
    local qt=$1 dir="$out/qt$1"
    mkdir -p "$dir"
    if ! { cmake -S "$here/fuzz/differential" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQT_MAJOR_VERSION="$qt" \
        && cmake --build "$dir" -j "$jobs"; } >"$dir/build.log" 2>&1; then
        cat "$dir/build.log" >&2
        exit 1
    fi
    rm -rf "$dir/out" "$dir/known"
    mkdir -p "$dir/out" "$dir/known"
    # One locale for both: Qt 5 writes dates in the digits of the system's.
    LC_ALL=C.UTF-8 "$dir/formkern_differential" "$dir/out" "${inputs[@]}"
}
build_and_run 5
build_and_run 6

# Inputs whose outputs differ, by number (their outputs are numbered in
# the order of the inputs).
differing=()
for file in "$out/qt5/out"/*; do
    name=$(basename "$file")
    cmp -s "$file" "$out/qt6/out/$name" || differing+=("$name")
done
count=${#inputs[@]}
if [ ${#differing[@]} -eq 0 ]; then
    echo "Qt 5 and Qt 6 wrote the same bytes for all $count inputs"
    exit 0
fi

# Each such input again, without what Qt 5 and Qt 6 are known to read
# differently: what still differs is unexplained.
known_inputs=()
for name in "${differing[@]}"; do
    known_inputs+=("${inputs[$((10#${name%%-*} - 1))]}")
done
for qt in 5 6; do
    LC_ALL=C.UTF-8 "$out/qt$qt/formkern_differential" --known "$out/qt$qt/known" "${known_inputs[@]}"
done
unexplained=0
shown=0
for file in "$out/qt5/known"/*; do
    name=$(basename "$file")
    if ! cmp -s "$file" "$out/qt6/known/$name"; then
        unexplained=$((unexplained + 1))
        [ "$unexplained" -le 5 ] || continue
        echo "-- ${name#*-}: Qt 5 (<) and Qt 6 (>) differ, also without the known differences"
        diff "$file" "$out/qt6/known/$name" | head -n 12 || true
    elif [ "$shown" -lt 3 ]; then
        shown=$((shown + 1))
        echo "-- ${name#*-}: Qt 5 (<) and Qt 6 (>) differ only where the two Qts are known to read differently"
        diff "$out/qt5/out/${differing[$((10#${name%%-*} - 1))]}" "$out/qt6/out/${differing[$((10#${name%%-*} - 1))]}" \
            | head -n 4 | cut -c1-300 || true
    fi
done
echo "Qt 5 and Qt 6 wrote different bytes for ${#differing[@]} of $count inputs, $unexplained of them unexplained" \
    "(outputs in $out/qt5 and $out/qt6)"
if [ "$unexplained" -gt 0 ] || [ "${FORMKERN_DIFFERENTIAL_STRICT:-0}" = 1 ]; then
    exit 1
fi
echo "the rest differ only in what Qt 5 and Qt 6 are known to read differently (docs/reliability.md)"
