#!/bin/bash
# The key left of "1" in the real window on US, German and Spanish keyboard
# layouts: it opens the number of lifts from the form on every one (where
# Spanish prints "º", US "`" and German the dead "^"), and inside the project
# name it types what the layout gives ("`", or "â" for the dead "^" and "a").
# The saved report shows both.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
. "$SOURCE/tests/scripts/xvfb_session.sh"

need_xvfb xdotool setxkbmap
start_xvfb

# The key left of 1 is pressed by its X key code, 49 (TLDE): a key name
# would let xdotool pick any key that has the symbol on some level.
leftOf1=49

# $1 layout, $2 keys after the key left of 1 in the project name, $3 the
# report's line 9 that follows (printf escapes).
layout_run() {
    local layout=$1 after=$2 obra=$3
    setxkbmap "$layout"
    local run="$WORK/run-$layout"
    mkdir "$run"
    start_program "$run"
    # The key left of 1 on the form, then " 3" over the field's " 0".
    keys $leftOf1 space 3 Return
    # shellcheck disable=SC2086  # $after is a list of keys
    keys o $leftOf1 $after Return g
    # Ended by Escape: once the program is gone it has handled every key.
    keys Escape
    wait_program 20
    [[ $STATUS == 0 ]] || { cat "$run/stderr.txt" "$run/stdout.txt" >&2; fail "$layout: exit status $STATUS after Escape"; }
    local report="$run/PRUEBA1.elv"
    [[ -s $report ]] || { cat "$run/stderr.txt" >&2; fail "$layout: no report was written"; }

    printf '      N\xa7 de ascensores:                    3 \r\n' >"$WORK/expected"
    LC_ALL=C sed -n 45p "$report" >"$WORK/actual"
    cmp -s "$WORK/expected" "$WORK/actual" ||
        fail "$layout: report line 45 is '$(cat -v "$WORK/actual")'"
    printf '%b\r\n' "$obra" >"$WORK/expected"
    LC_ALL=C sed -n 9p "$report" >"$WORK/actual"
    cmp -s "$WORK/expected" "$WORK/actual" ||
        fail "$layout: report line 9 is '$(cat -v "$WORK/actual")', expected '$(cat -v "$WORK/expected")'"
}

# The first character typed replaces the name.
layout_run us "" '     Obra:        `'
layout_run de "a" '     Obra:        \x83'
# Spanish: "º" itself opens the field as it always did; in the project name
# it is a character like any other.
layout_run es "" '     Obra:        \xa7'
echo "the key left of 1 opens the number of lifts on US, German and Spanish layouts"
