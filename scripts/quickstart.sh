#!/usr/bin/env bash
# Installs what is missing (as root, with apt-get), configures, builds, then
# runs the test suite ("test") or converts the bundled example ("example").
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${FORMKERN_BUILD_DIR:-$here/build}"
packages=(cmake g++ make qtbase5-dev libxml2-utils)

usage() {
    echo "usage: $0 test|example" >&2
    exit 2
}
[ $# -eq 1 ] || usage
case "$1" in test|example) ;; *) usage ;; esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq "${missing[@]}" >/dev/null
    else
        echo "missing packages; install them with:" >&2
        echo "  sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
fi

jobs=$(nproc 2>/dev/null || echo 2)
mkdir -p "$build"
log="$build/quickstart.log"
if ! { cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo && cmake --build "$build" -j "$jobs"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "build failed; the log above is also in $log" >&2
    exit 1
fi

case "$1" in
test)
    cd "$build"
    ctest --output-on-failure -j "$jobs"
    ;;
example)
    "$build/cli/e34a" xml --indent "$here/examples/return.json"
    ;;
esac
