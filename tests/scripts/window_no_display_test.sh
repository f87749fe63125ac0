#!/bin/bash
# Started with no display at all, the program must not run on an invisible
# window: it prints the fault message, says why on standard error and ends
# with status 1.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/ascensores-nodisplay.XXXXXX")
trap 'rm -rf "$work"' EXIT

status=0
(cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
    timeout 20 "$BUILD/ascensores" >"$work/stdout.txt" 2>"$work/stderr.txt") || status=$?

expected="Se ha producido un error. Intente el proceso verificando los datos."
if [[ $status != 1 ]]; then
    echo "FAIL: exit status $status, expected 1" >&2
    exit 1
fi
printf '%s\n' "$expected" | cmp -s - "$work/stdout.txt" || {
    echo "FAIL: standard output was:" >&2
    cat -A "$work/stdout.txt" >&2
    exit 1
}
# The reason, for whoever reads the terminal: one line of the program's own
# on standard error (the Wayland library may add its own complaint first).
if [[ $(grep -c '^ascensores: ' "$work/stderr.txt") != 1 ||
      $(tail -n 1 "$work/stderr.txt") != "ascensores: no display"* ]]; then
    echo "FAIL: standard error was:" >&2
    cat -A "$work/stderr.txt" >&2
    exit 1
fi
if compgen -G "$work/*.elv" >/dev/null; then
    echo "FAIL: a report was written" >&2
    exit 1
fi
echo "no display: fault message and status 1"
