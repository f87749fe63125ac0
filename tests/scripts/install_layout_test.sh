#!/bin/bash
# The installed programs find the installed logo from where they are: with a
# prefix given only when installing, and after the whole tree has moved.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/ascensores-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$BUILD" --prefix "$work/first/prefix" >/dev/null
mkdir "$work/empty"
starts() {
    local replay=$1
    [[ -x $replay ]] || fail "$replay was not installed"
    (cd "$work/empty" && timeout 30 "$replay" --keys '' --state >/dev/null) ||
        fail "$replay did not start from an empty folder"
    (cd "$work/empty" && ! timeout 30 "$replay" --no-installed-logo --keys '' >/dev/null) ||
        fail "$replay started without any logo"
}
starts "$work/first/prefix/bin/ascensores-replay"
mv "$work/first" "$work/moved"
starts "$work/moved/prefix/bin/ascensores-replay"
[[ -z $(ls -A "$work/empty") ]] || fail "files left in the current folder: $(ls "$work/empty")"
echo "installed programs find the installed logo"
