#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The formkern authors
# SPDX-License-Identifier: LGPL-2.1-or-later
# Installs what is missing (as root, with apt-get), configures, builds, then
# runs the test suite ("test") or converts the bundled example ("example").
# QT_MAJOR_VERSION=6 builds with Qt 6 (into build-qt6/ unless
# FORMKERN_BUILD_DIR says otherwise); Qt 5 is the default. CXX chooses the
# compiler of a new build folder (clang++ is installed when named);
# FORMKERN_WERROR=ON makes warnings errors, as CI does. Each stage says so in
# one line on standard error, and the build's warnings are shown even when
# it succeeds.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
qt="${QT_MAJOR_VERSION:-5}"
case "$qt" in
5)
    qtpackages=(qtbase5-dev qttools5-dev qttools5-dev-tools)
    build="${FORMKERN_BUILD_DIR:-$here/build}"
    cli=e34a
    ;;
6)
    # Debian's qt6-base-dev holds Qt Test's development files too.
    qtpackages=(qt6-base-dev qt6-tools-dev qt6-l10n-tools)
    build="${FORMKERN_BUILD_DIR:-$here/build-qt6}"
    # The Qt 6 build's own name, so that it installs beside the Qt 5 one.
    cli=e34a-qt6
    ;;
*)
    echo "QT_MAJOR_VERSION must be 5 or 6, not '$qt'" >&2
    exit 2
    ;;
esac
# Qt Linguist's tools build the library's translations.
packages=(cmake g++ make "${qtpackages[@]}" libxml2-utils)
packages+=(pkg-config libmicrohttpd-dev libsystemd-dev curl python3-jsonschema) # e34a serve and its tests
case "${CXX:-}" in *clang*) packages+=(clang) ;; esac
werror="${FORMKERN_WERROR:-OFF}"

usage() {
    echo "usage: $0 test|example" >&2
    exit 2
}
[ $# -eq 1 ] || usage
case "$1" in test|example) ;; *) usage ;; esac

# One line per stage, on standard error (standard output is the example's).
say() { echo "quickstart: $*" >&2; }

say "checking the Debian packages it needs"
. "$here/scripts/packages.sh"
ensure_packages "${packages[@]}"

jobs=$(nproc 2>/dev/null || echo 2)
mkdir -p "$build"
log="$build/quickstart.log"
# Runs a stage with its output in the log, shown when the stage fails.
logged() {
    if ! "$@" >>"$log" 2>&1; then
        cat "$log" >&2
        echo "build failed; the log above is also in $log" >&2
        exit 1
    fi
}
: >"$log"
how="Qt $qt${CXX:+, $CXX}"
[ "$werror" != ON ] || how="$how, warnings as errors"
say "configuring $build ($how); the log: $log"
started=$SECONDS
logged cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQT_MAJOR_VERSION="$qt" \
    -DFORMKERN_WERROR="$werror"
say "building with $jobs jobs"
logged cmake --build "$build" -j "$jobs"
warnings=$(grep -E '(: |^)warning: ' "$log" || true)
if [ -n "$warnings" ]; then
    say "built in $((SECONDS - started)) s, with $(echo "$warnings" | wc -l) warnings:"
    echo "$warnings" >&2
else
    say "built in $((SECONDS - started)) s, without warnings"
fi

case "$1" in
test)
    say "running the test suite"
    cd "$build"
    ctest --output-on-failure -j "$jobs"
    ;;
example)
    say "the bundled example as ELSTER XML:"
    "$build/cli/$cli" xml --indent "$here/examples/return.json"
    ;;
esac
