#!/bin/bash
# `cmake --install` to a prefix given only at install time: the programs, the
# logo, the menu entry, the compressed manual pages and the copyright file
# land where a Linux system looks for them, and the installed replay tool,
# run from an empty folder, starts with the installed logo.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
export LC_ALL=C.UTF-8
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/ascensores-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$BUILD" --prefix "$prefix" >"$work/install.log" ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
expected="bin/ascensores
bin/ascensores-replay
share/applications/ascensores.desktop
share/ascensores/kelto.ltg
share/doc/ascensores/changelog.gz
share/doc/ascensores/copyright
share/man/es/man1/ascensores-replay.1.gz
share/man/es/man1/ascensores.1.gz
share/man/man1/ascensores-replay.1.gz
share/man/man1/ascensores.1.gz"
for file in $expected; do
    [[ -s $prefix/$file ]] || fail "$file was not installed"
done
for program in ascensores ascensores-replay; do
    [[ -x $prefix/bin/$program ]] || fail "bin/$program is not executable"
done
for file in $(cd "$prefix" && find . -name '*.gz'); do
    gzip -t "$prefix/$file" || fail "$file is not gzip"
    # Debian's form: no time stamp (bytes 4-7), best compression (byte 8).
    [[ $(od -An -tx1 -j4 -N5 "$prefix/$file" | tr -d ' ') == 0000000002 ]] ||
        fail "$file carries a time stamp or is not compressed best"
done

mkdir "$work/empty"
status=0
(cd "$work/empty" && exec timeout 30 "$prefix/bin/ascensores-replay" --keys g --state \
    >"$work/state.json" 2>"$work/stderr.txt") || status=$?
[[ $status == 0 ]] || fail "installed replay from an empty folder: status $status" \
    "$(cat "$work/state.json" "$work/stderr.txt")"
[[ -s $work/empty/PRUEBA1.elv ]] || fail "the installed replay wrote no report"
[[ $(ls -A "$work/empty") == PRUEBA1.elv ]] || fail "left in the folder: $(ls -A "$work/empty")"
# Without the installed logo the same run cannot start: the one above used it.
status=0
(cd "$work/empty" && exec timeout 30 "$prefix/bin/ascensores-replay" --no-installed-logo \
    >/dev/null 2>&1) || status=$?
[[ $status == 1 ]] || fail "--no-installed-logo in an empty folder gave status $status"

command -v man >/dev/null || fail "man is not installed (Debian package man-db)"
man -M "$prefix/share/man" ascensores | grep -q 'size the passenger lifts' ||
    fail "man does not find the installed English page"
man -M "$prefix/share/man/es" ascensores-replay | grep -q 'ascensores sin ventana' ||
    fail "man does not find the installed Spanish page"
echo "installed under a prefix given at install time; the installed replay finds its logo"
