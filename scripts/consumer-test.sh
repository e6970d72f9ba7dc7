#!/usr/bin/env bash
# Installs the project into a temporary prefix and builds the host in
# tests/consumer/ against that copy, outside the source tree: once with
# CMake's find_package, once with pkg-config and g++, and runs each. Then the
# same with absolute CMAKE_INSTALL_LIBDIR and CMAKE_INSTALL_INCLUDEDIR.
# As root it installs what is missing with apt-get.
#
#   scripts/consumer-test.sh [--qt 5|6] [--keep]
#
# --qt chooses the Qt major version (default: $QT_MAJOR_VERSION, else 5);
# --keep leaves the temporary folder in place and prints its path.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
qt="${QT_MAJOR_VERSION:-5}"
keep=0

usage() {
    echo "usage: $0 [--qt 5|6] [--keep]" >&2
    exit 2
}
while [ $# -gt 0 ]; do
    case "$1" in
    --qt) [ $# -ge 2 ] || usage; qt="$2"; shift 2 ;;
    --qt=*) qt="${1#--qt=}"; shift ;;
    --keep) keep=1; shift ;;
    *) usage ;;
    esac
done
case "$qt" in
5) qtpackage=qtbase5-dev ;;
6) qtpackage=qt6-base-dev ;;
*) usage ;;
esac

packages=(cmake g++ make pkg-config "$qtpackage")
. "$here/scripts/packages.sh"
ensure_packages "${packages[@]}"

work=$(mktemp -d "${TMPDIR:-/tmp}/formkern-consumer.XXXXXX")
if [ "$keep" -eq 1 ]; then
    trap 'echo "consumer-test: files kept in $work"' EXIT
else
    trap 'rm -rf "$work"' EXIT
fi
jobs=$(nproc 2>/dev/null || echo 2)
build="$work/build"
log="$work/log"
# The host's sources, copied away from the project.
cp -r "$here/tests/consumer" "$work/host"

step() { echo "consumer-test (Qt $qt): $*"; }
fail() {
    echo "consumer-test (Qt $qt): FAILED: $*" >&2
    exit 1
}
# Runs a command with its output in the log, which is shown when it fails.
quiet() {
    if ! "$@" >"$log" 2>&1; then
        cat "$log" >&2
        fail "$*"
    fi
}
# The host runs with no library path: the run path must find everything.
run() { env -u LD_LIBRARY_PATH "$@"; }

# The prefix given only to the install step, so that nothing may depend on
# the configured one (which is never created).
configured="$work/configured-prefix"
prefix="$work/prefix"
step "build and install into $prefix"
quiet cmake -S "$here" -B "$build" -DQT_MAJOR_VERSION="$qt" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_INSTALL_PREFIX="$configured"
quiet cmake --build "$build" -j "$jobs"
quiet cmake --install "$build" --prefix "$prefix"
[ ! -e "$configured" ] || fail "the install wrote into the configured prefix"

# What a host needs, and nothing private.
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
for f in bin/e34a \
    "$libdir/libformkern_34a.so.0" "$libdir/libformkern_common.so.0" \
    "$libdir/cmake/Formkern34a/Formkern34aConfig.cmake" "$libdir/cmake/Formkern34a/Formkern34aConfigVersion.cmake" \
    "$libdir/pkgconfig/formkern_34a.pc" "$libdir/pkgconfig/formkern_common.pc" \
    include/formkern/formkern_34a_export.h include/formkern/formkern_common_export.h \
    include/formkern/core/safearray.h include/formkern/exml/group_types.h include/formkern/e34a/v2021/groups.h; do
    [ -e "$prefix/$f" ] || fail "not installed: $f"
done
if find "$prefix" -path "$prefix/*private*" | grep -q .; then
    fail "private files installed: $(find "$prefix" -path "$prefix/*private*" | tr '\n' ' ')"
fi
if grep -rq "$configured" "$prefix/$libdir/pkgconfig"; then
    fail "a pkg-config file names the configured prefix"
fi

# The installed command-line host finds its libraries by itself.
run "$prefix/bin/e34a" xml --indent "$here/examples/return.json" >"$work/return.xml" ||
    fail "the installed e34a did not run"
cmp -s "$work/return.xml" "$here/examples/return.xml" || fail "the installed e34a wrote another document"

# build_hosts NAME CMAKE-ARGUMENT PKG_CONFIG_PATH: the host once with each.
build_hosts() {
    local name="$1" cmakearg="$2" pcpath="$3"

    step "$name: host with find_package"
    quiet cmake -S "$work/host" -B "$work/host-cmake-$name" -DCMAKE_BUILD_TYPE=Release "$cmakearg"
    quiet cmake --build "$work/host-cmake-$name"
    run "$work/host-cmake-$name/consumer" >"$log" 2>&1 || { cat "$log" >&2; fail "$name: the find_package host"; }
    tail -n 1 "$log"

    step "$name: host with pkg-config"
    local cflags libs rpath
    cflags=$(PKG_CONFIG_PATH="$pcpath" pkg-config --cflags formkern_34a) || fail "pkg-config --cflags formkern_34a"
    libs=$(PKG_CONFIG_PATH="$pcpath" pkg-config --libs formkern_34a) || fail "pkg-config --libs formkern_34a"
    rpath=$(PKG_CONFIG_PATH="$pcpath" pkg-config --variable=libdir formkern_34a)
    # -fPIC: Qt 5 demands it of its hosts (built with -reduce-relocations),
    # though Qt5Core.pc does not say so.
    # shellcheck disable=SC2086 # the flags are lists of words
    quiet g++ -std=c++17 -fPIC -Wall -Wextra -Werror -o "$work/host-pc-$name" "$work/host/main.cpp" \
        $cflags $libs -Wl,-rpath,"$rpath"
    run "$work/host-pc-$name" >"$log" 2>&1 || { cat "$log" >&2; fail "$name: the pkg-config host"; }
    tail -n 1 "$log"
}

# check_headers PKG_CONFIG_PATH: every installed header compiles on its own
# with the flags of pkg-config alone.
check_headers() {
    local pcpath="$1" cflags includedir
    step "every installed header compiles on its own"
    cflags=$(PKG_CONFIG_PATH="$pcpath" pkg-config --cflags formkern_34a)
    includedir=$(PKG_CONFIG_PATH="$pcpath" pkg-config --variable=includedir formkern_34a)/formkern
    export cflags
    # shellcheck disable=SC2016 # expanded by the inner shell
    (cd "$includedir" && find . -name '*.h' | sed 's|^\./||' | sort) |
        xargs -P "$jobs" -n 1 sh -c 'printf "#include <%s>\n" "$1" |
            g++ -std=c++17 -fPIC -Wall -Wextra -Werror -fsyntax-only -x c++ - $cflags 2>&1 ||
            { echo "<$1> does not compile on its own"; exit 255; }' sh >"$log" ||
        { cat "$log" >&2; fail "an installed header needs more than it includes"; }
}

build_hosts relative "-DCMAKE_PREFIX_PATH=$prefix" "$prefix/$libdir/pkgconfig"
check_headers "$prefix/$libdir/pkgconfig"

# Absolute library and header folders, outside the prefix.
absolute="$work/absolute"
step "install with absolute CMAKE_INSTALL_LIBDIR and CMAKE_INSTALL_INCLUDEDIR"
quiet cmake -S "$here" -B "$build" -DCMAKE_INSTALL_PREFIX="$absolute/prefix" \
    -DCMAKE_INSTALL_LIBDIR="$absolute/libraries" -DCMAKE_INSTALL_INCLUDEDIR="$absolute/headers"
quiet cmake --build "$build" -j "$jobs"
quiet cmake --install "$build"
grep -q "^libdir=$absolute/libraries\$" "$absolute/libraries/pkgconfig/formkern_34a.pc" ||
    fail "formkern_34a.pc does not name the absolute libdir"
run "$absolute/prefix/bin/e34a" --version >/dev/null || fail "the installed e34a did not run"
build_hosts absolute "-DFormkern34a_DIR=$absolute/libraries/cmake/Formkern34a" "$absolute/libraries/pkgconfig"

echo "consumer-test (Qt $qt): passed"
