#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The formkern authors
# SPDX-License-Identifier: LGPL-2.1-or-later
# Installs the project into a temporary prefix and builds the host in
# tests/consumer/ against that copy, outside the source tree: once with
# CMake's find_package, once with pkg-config and g++, and runs each. With
# both Qts, both builds go into the one prefix, as a distribution installs
# them side by side. Then the prefix is moved and the hosts are built again
# from the moved files; then the same with absolute CMAKE_INSTALL_LIBDIR and
# CMAKE_INSTALL_INCLUDEDIR. Hosts that would mix the Qts are refused when
# they configure. As root it installs what is missing with apt-get.
#
#   scripts/consumer-test.sh [--qt 5|6|both]... [--keep]
#
# --qt chooses the Qt major version (default: $QT_MAJOR_VERSION, else 5);
# given twice, or as "both", both go into one prefix. --keep leaves the
# temporary folder in place and prints its path.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
qts=()
keep=0

usage() {
    echo "usage: $0 [--qt 5|6|both]... [--keep]" >&2
    exit 2
}
add_qt() {
    case "$1" in
    5 | 6) [[ " ${qts[*]} " == *" $1 "* ]] || qts+=("$1") ;;
    both) add_qt 5; add_qt 6 ;;
    *) usage ;;
    esac
}
while [ $# -gt 0 ]; do
    case "$1" in
    --qt) [ $# -ge 2 ] || usage; add_qt "$2"; shift 2 ;;
    --qt=*) add_qt "${1#--qt=}"; shift ;;
    --keep) keep=1; shift ;;
    *) usage ;;
    esac
done
[ ${#qts[@]} -gt 0 ] || add_qt "${QT_MAJOR_VERSION:-5}"

# Qt Linguist's tools build the library's translations.
packages=(cmake g++ make pkg-config)
for qt in "${qts[@]}"; do
    case "$qt" in
    5) packages+=(qtbase5-dev qttools5-dev qttools5-dev-tools) ;;
    6) packages+=(qt6-base-dev qt6-tools-dev qt6-l10n-tools) ;;
    esac
done
. "$here/scripts/packages.sh"
ensure_packages "${packages[@]}"

work=$(mktemp -d "${TMPDIR:-/tmp}/formkern-consumer.XXXXXX")
if [ "$keep" -eq 1 ]; then
    trap 'echo "consumer-test: files kept in $work"' EXIT
else
    trap 'rm -rf "$work"' EXIT
fi
jobs=$(nproc 2>/dev/null || echo 2)
log="$work/log"
# The host's sources, copied away from the project.
cp -r "$here/tests/consumer" "$work/host"

label="Qt ${qts[*]}"
step() { echo "consumer-test ($label): $*"; }
fail() {
    echo "consumer-test ($label): FAILED: $*" >&2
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

# names QT: what the build of that Qt installs under its own name.
names() {
    case "$1" in
    5) package=Formkern34a suffix="" includes=formkern cli=e34a ;;
    6) package=Formkern34aQt6 suffix=_qt6 includes=formkern_qt6 cli=e34a-qt6 ;;
    esac
    module="formkern_34a$suffix"
}

# Every file below a folder with its checksum (links by their target).
checksums() {
    (cd "$1" && find . -type f -exec sha256sum {} + && find . -type l -printf '%l  %p\n') | LC_ALL=C sort
}

# install_build QT PREFIX [CMAKE-ARGUMENT...]: configures, builds and
# installs the Qt QT build into PREFIX, and checks that it changes no file
# that was there before.
install_build() {
    local qt="$1" into="$2"
    shift 2
    local build="$work/build-$qt"
    step "Qt $qt: build and install into $into"
    quiet cmake -S "$here" -B "$build" -DQT_MAJOR_VERSION="$qt" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@"
    quiet cmake --build "$build" -j "$jobs"
    mkdir -p "$into"
    checksums "$into" >"$work/before"
    quiet cmake --install "$build" --prefix "$into"
    checksums "$into" >"$work/after"
    # No file of an earlier install is overwritten or removed, and none is
    # installed by both, as two distribution packages could not own it.
    local changed shared installed
    changed=$(LC_ALL=C comm -23 "$work/before" "$work/after")
    [ -z "$changed" ] || fail "the Qt $qt install changed files of the one before: $changed"
    installed="$work/installed$(echo "$into" | tr / _)"
    touch "$installed"
    LC_ALL=C sort "$build/install_manifest.txt" >"$work/manifest"
    shared=$(LC_ALL=C comm -12 "$installed" "$work/manifest")
    [ -z "$shared" ] || fail "the Qt $qt install writes files of the one before: $shared"
    LC_ALL=C sort -u "$installed" "$work/manifest" -o "$installed"
}

# check_install QT PREFIX LIBDIR: what a host needs, and nothing private.
check_install() {
    local qt="$1" into="$2" libdir="$3"
    names "$qt"
    local f
    for f in "bin/$cli" \
        "$libdir/libformkern_34a$suffix.so.0" "$libdir/libformkern_common$suffix.so.0" \
        "$libdir/cmake/$package/${package}Config.cmake" "$libdir/cmake/$package/${package}ConfigVersion.cmake" \
        "$libdir/pkgconfig/formkern_34a$suffix.pc" "$libdir/pkgconfig/formkern_common$suffix.pc" \
        "include/$includes/formkern_34a_export.h" "include/$includes/formkern_common_export.h" \
        "include/$includes/formkern_version.h" \
        "include/$includes/core/safearray.h" "include/$includes/exml/group_types.h" \
        "include/$includes/e34a/v2021/groups.h" "share/man/man1/$cli.1" \
        "share/$includes/e34a-2021.schema.json" "share/$includes/e34a-2021.xsd" \
        "share/$includes/e34a-report.schema.json"; do
        [ -e "$into/$f" ] || fail "Qt $qt: not installed: $f"
    done
    # The manual page names the command it is installed for.
    grep -qF "${cli//-/\\-} \\- " "$into/share/man/man1/$cli.1" ||
        fail "Qt $qt: the manual page $cli.1 does not name $cli"
    if find "$into" -path "$into/*private*" | grep -q .; then
        fail "private files installed: $(find "$into" -path "$into/*private*" | tr '\n' ' ')"
    fi
    if grep -rq "$configured" "$into/$libdir/pkgconfig"; then
        fail "a pkg-config file names the configured prefix"
    fi
}

# check_cli QT PREFIX: the installed command-line host finds its libraries
# by itself.
check_cli() {
    names "$1"
    run "$2/bin/$cli" xml --indent "$here/examples/return.json" >"$work/return.xml" ||
        fail "the installed $cli did not run"
    cmp -s "$work/return.xml" "$here/examples/return.xml" || fail "the installed $cli wrote another document"
}

# build_hosts QT NAME CMAKE-ARGUMENT PKG_CONFIG_PATH: the host once with each.
build_hosts() {
    local qt="$1" name="$2" cmakearg="$3" pcpath="$4"
    names "$qt"

    step "Qt $qt, $name: host with find_package($package)"
    quiet cmake -S "$work/host" -B "$work/host-cmake-$qt-$name" -DCMAKE_BUILD_TYPE=Release \
        -DQT_MAJOR_VERSION="$qt" "$cmakearg"
    quiet cmake --build "$work/host-cmake-$qt-$name"
    run "$work/host-cmake-$qt-$name/consumer" >"$log" 2>&1 || {
        cat "$log" >&2
        fail "Qt $qt, $name: the find_package host"
    }
    tail -n 1 "$log"

    step "Qt $qt, $name: host with pkg-config $module"
    local cflags libs rpath version
    cflags=$(PKG_CONFIG_PATH="$pcpath" pkg-config --cflags "$module") || fail "pkg-config --cflags $module"
    libs=$(PKG_CONFIG_PATH="$pcpath" pkg-config --libs "$module") || fail "pkg-config --libs $module"
    rpath=$(PKG_CONFIG_PATH="$pcpath" pkg-config --variable=libdir "$module")
    version=$(PKG_CONFIG_PATH="$pcpath" pkg-config --modversion "$module")
    # -fPIC: Qt 5 demands it of its hosts (built with -reduce-relocations),
    # though Qt5Core.pc does not say so.
    # shellcheck disable=SC2086 # the flags are lists of words
    quiet g++ -std=c++17 -fPIC -Wall -Wextra -Werror -DFORMKERN_PACKAGE_VERSION="\"$version\"" \
        -o "$work/host-pc-$qt-$name" "$work/host/main.cpp" $cflags $libs -Wl,-rpath,"$rpath"
    run "$work/host-pc-$qt-$name" >"$log" 2>&1 || {
        cat "$log" >&2
        fail "Qt $qt, $name: the pkg-config host"
    }
    tail -n 1 "$log"
}

# check_headers QT PKG_CONFIG_PATH: every installed header compiles on its
# own with the flags of pkg-config alone.
check_headers() {
    local qt="$1" pcpath="$2" includedir
    names "$qt"
    step "Qt $qt: every installed header compiles on its own"
    cflags=$(PKG_CONFIG_PATH="$pcpath" pkg-config --cflags "$module")
    includedir=$(PKG_CONFIG_PATH="$pcpath" pkg-config --variable=includedir "$module")/$includes
    export cflags
    # shellcheck disable=SC2016 # expanded by the inner shell
    (cd "$includedir" && find . -name '*.h' | sed 's|^\./||' | sort) |
        xargs -P "$jobs" -n 1 sh -c 'printf "#include <%s>\n" "$1" |
            g++ -std=c++17 -fPIC -Wall -Wextra -Werror -fsyntax-only -x c++ - $cflags 2>&1 ||
            { echo "<$1> does not compile on its own"; exit 255; }' sh >"$log" ||
        { cat "$log" >&2; fail "an installed header needs more than it includes"; }
}

# check_versions QT PREFIX: find_package takes the same minor version only
# (the major is 0), and refuses a project of the other Qt.
check_versions() {
    local qt="$1" into="$2"
    names "$qt"
    local major minor patch
    IFS=. read -r major minor patch < <(sed -n 's/^#define FORMKERN_VERSION_STR "\(.*\)"$/\1/p' \
        "$into/include/$includes/formkern_version.h")
    [ "$major" = 0 ] || fail "the version check below is written for 0.x releases"
    local refused="$major.$((minor + 1));$major.$minor.$((patch + 1));$((major + 1));$((major + 1)).$minor"
    [ "$minor" -eq 0 ] || refused="$refused;$major.$((minor - 1))"
    step "Qt $qt: find_package($package) takes $major.$minor only"
    quiet cmake -S "$work/host/versions" -B "$work/versions-$qt" -DCMAKE_PREFIX_PATH="$into" \
        -DFORMKERN_PACKAGE="$package" -DFORMKERN_QT="$qt" \
        -DFORMKERN_ACCEPTED="$major.$minor;$major.$minor.$patch" -DFORMKERN_REFUSED="$refused"
}

# check_mixed QT PREFIX: a host that would mix the Qts (it found the other
# Qt before the package or after it, or says it uses the other one) is
# refused when it configures, and told the package of its Qt. Needs the
# other Qt's development files, which CI has (--qt both).
check_mixed() {
    local qt="$1" into="$2" other=$((11 - $1)) fits how
    names "$other"
    fits=$package
    local otherdev=qt6-base-dev
    [ "$other" = 5 ] && otherdev=qtbase5-dev
    if ! dpkg-query -W -f='${Status}' "$otherdev" 2>/dev/null | grep -q "install ok installed"; then
        step "Qt $qt: hosts mixing in Qt $other not tried ($otherdev is not installed)"
        return
    fi
    names "$qt"
    for how in "Qt $other found first" "Qt $other found after" "QT_MAJOR_VERSION=$other"; do
        step "Qt $qt: a host with $how is refused and pointed to $fits"
        local arguments=(-DCMAKE_PREFIX_PATH="$into" -DFORMKERN_PACKAGE="$package" -DFORMKERN_OTHER_QT="$other")
        case "$how" in
        *first) arguments+=(-DFORMKERN_QT_FIRST=ON) ;;
        *after) arguments+=(-DFORMKERN_QT_FIRST=OFF) ;;
        *) arguments+=(-DFORMKERN_QT_FIRST=OFF -DQT_MAJOR_VERSION="$other") ;;
        esac
        local expected="find_package($fits)"
        # Qt 6 found after Qt 5 refuses by itself (its versionless targets
        # clash with Qt 5's), before the package's check at the end of the
        # folder is reached.
        [ "$how" != "Qt 6 found after" ] || expected="were already defined"
        rm -rf "$work/mixed-$qt"
        if cmake -S "$work/host/mixed" -B "$work/mixed-$qt" "${arguments[@]}" >"$log" 2>&1; then
            cat "$log" >&2
            fail "Qt $qt: a host with $how configures"
        fi
        grep -qF "$expected" "$log" || {
            cat "$log" >&2
            fail "Qt $qt: the refusal of a host with $how does not say '$expected'"
        }
    done
}

# The prefix given only to the install step, so that nothing may depend on
# the configured one (which is never created).
configured="$work/configured-prefix"
prefix="$work/prefix"
for qt in "${qts[@]}"; do
    install_build "$qt" "$prefix" -DCMAKE_INSTALL_PREFIX="$configured"
done
[ ! -e "$configured" ] || fail "the install wrote into the configured prefix"
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$work/build-${qts[0]}/CMakeCache.txt")

for qt in "${qts[@]}"; do
    check_install "$qt" "$prefix" "$libdir"
    check_cli "$qt" "$prefix"
    build_hosts "$qt" relative "-DCMAKE_PREFIX_PATH=$prefix" "$prefix/$libdir/pkgconfig"
    check_headers "$qt" "$prefix/$libdir/pkgconfig"
    check_versions "$qt" "$prefix"
    check_mixed "$qt" "$prefix"
done

# The installed tree moved elsewhere: the pkg-config files find their
# prefix from their own place, the CMake package and the run paths too.
moved="$work/moved/prefix"
step "move the prefix to $moved"
mkdir -p "$(dirname "$moved")"
mv "$prefix" "$moved"
if grep -rq "$prefix" "$moved/$libdir/pkgconfig"; then
    fail "a pkg-config file names the prefix it was installed into"
fi
for qt in "${qts[@]}"; do
    check_cli "$qt" "$moved"
    build_hosts "$qt" moved "-DCMAKE_PREFIX_PATH=$moved" "$moved/$libdir/pkgconfig"
done

# Absolute library and header folders, outside the prefix.
absolute="$work/absolute"
for qt in "${qts[@]}"; do
    names "$qt"
    install_build "$qt" "$absolute/prefix" -DCMAKE_INSTALL_PREFIX="$absolute/prefix" \
        -DCMAKE_INSTALL_LIBDIR="$absolute/libraries" -DCMAKE_INSTALL_INCLUDEDIR="$absolute/headers"
    grep -q "^libdir=$absolute/libraries\$" "$absolute/libraries/pkgconfig/$module.pc" ||
        fail "$module.pc does not name the absolute libdir"
    run "$absolute/prefix/bin/$cli" template >"$log" || fail "the installed $cli did not run"
done
for qt in "${qts[@]}"; do
    names "$qt"
    build_hosts "$qt" absolute "-D${package}_DIR=$absolute/libraries/cmake/$package" "$absolute/libraries/pkgconfig"
done

echo "consumer-test ($label): passed"
