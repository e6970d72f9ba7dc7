#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The formkern authors
# SPDX-License-Identifier: LGPL-2.1-or-later
# The documentation check: runs Doxygen over the public headers and the
# sources and pages that document them (docs/api/Doxyfile), and fails on an
# undocumented public declaration of the headers checked, or on any broken
# reference or documentation error. As root it installs Doxygen with apt-get.
#
#   scripts/doc-check.sh                  the headers of docs/api/checked-headers
#   scripts/doc-check.sh --all            every public header
#   scripts/doc-check.sh HEADER...        these headers (core/safearray.h, ...)
#   scripts/doc-check.sh --self-test      the check against tests/doccheck/
#
# Besides Doxygen's warnings, a declaration counts as undocumented when it is
# a namespace of a checked header without a \namespace block, a macro
# without a \def block, or an enumerator whose enumeration's documentation
# does not name it. docs/api/README.md has the conventions.
# FORMKERN_DOCCHECK_KEEP=1 keeps the temporary folder (Doxygen's warnings
# and XML) and prints its path.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
root="$here"
headers=()
selftest=0

usage() {
    echo "usage: $0 [--all | --self-test | HEADER...]" >&2
    exit 2
}
all_headers() {
    (cd "$root" && find core exml e34a -name '*.h' ! -name '*_p.h' ! -path '*/private/*' | sort)
    echo formkern_version.h
}
case "${1:-}" in
--all) [ $# -eq 1 ] || usage; mode=all ;;
--self-test) [ $# -eq 1 ] || usage; selftest=1; mode=list ;;
-*) usage ;;
"") mode=list ;;
*) mode=given; headers=("$@") ;;
esac

. "$here/scripts/packages.sh"
ensure_packages doxygen

work=$(mktemp -d "${TMPDIR:-/tmp}/formkern-doccheck.XXXXXX")
if [ -n "${FORMKERN_DOCCHECK_KEEP:-}" ]; then
    trap 'echo "doc-check: files kept in $work"' EXIT
else
    trap 'rm -rf "$work"' EXIT
fi

if [ "$selftest" -eq 1 ]; then
    # A small tree of its own, with the project's Doxyfile and filter.
    root="$work/tree"
    cp -r "$here/tests/doccheck/tree" "$root"
    mkdir -p "$root/e34a" "$root/cmake"
    cp "$here/docs/api/Doxyfile" "$here/docs/api/operations.pl" "$root/docs/api/"
    cp "$here/cmake/formkern_version.h.in" "$root/cmake/"
fi
case "$mode" in
all) mapfile -t headers < <(all_headers) ;;
list) mapfile -t headers < <(grep -v '^\s*\(#\|$\)' "$root/docs/api/checked-headers") ;;
esac
for h in "${headers[@]}"; do
    [ -f "$root/$h" ] || [ "$h" = formkern_version.h ] || { echo "doc-check: no header $h" >&2; exit 2; }
done

# The version header as CMake generates it, its placeholders left.
mkdir -p "$work/generated" "$work/out"
cp "$root/cmake/formkern_version.h.in" "$work/generated/formkern_version.h"
cat >"$work/Doxyfile" <<CONFIG
@INCLUDE = $root/docs/api/Doxyfile
INPUT += $work/generated
STRIP_FROM_PATH += $work/generated
STRIP_FROM_INC_PATH += $work/generated
OUTPUT_DIRECTORY = $work/out
WARN_LOGFILE = $work/warnings
GENERATE_HTML = NO
GENERATE_XML = YES
CONFIG
(cd "$root" && doxygen "$work/Doxyfile") >"$work/doxygen.log" 2>&1 || {
    cat "$work/doxygen.log" >&2
    echo "doc-check: Doxygen failed" >&2
    exit 1
}

printf '%s\n' "${headers[@]}" >"$work/checked"
perl "$here/docs/api/check.pl" "$root" "$work" >"$work/problems" || true
if [ "$selftest" -eq 1 ]; then
    if ! diff -u "$here/tests/doccheck/expected" "$work/problems"; then
        echo "doc-check: the self-test found other problems than tests/doccheck/expected (diff above)" >&2
        exit 1
    fi
    echo "doc-check: self-test passed ($(wc -l <"$work/problems") problems found as expected)"
    exit 0
fi
if [ -s "$work/problems" ]; then
    cat "$work/problems" >&2
    echo "doc-check: FAILED: $(wc -l <"$work/problems") problems in the documentation of ${#headers[@]} headers" >&2
    exit 1
fi
echo "doc-check: ${#headers[@]} headers documented, no broken reference"
