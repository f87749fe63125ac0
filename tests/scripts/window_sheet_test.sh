#!/bin/bash
# F1 and F2 in the real window: keys from xdotool under a virtual X server
# open the help and the alternatives sheet, move the selection, step the
# lift system and adopt the selection; the report "Grabar" then writes has the
# same bytes as the same keys give through the headless replay tool. A
# sheet left with Escape and a help left with any key change nothing.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
. "$SOURCE/tests/scripts/xvfb_session.sh"

need_xvfb xdotool
[[ -x $BUILD/ascensores-replay ]] || fail "$BUILD/ascensores-replay is missing"
start_xvfb

mkdir "$WORK/window" "$WORK/replay"
start_program "$WORK/window"
# Help, closed by "x"; the sheet left with Escape after moving about; then
# the sheet again: one lift more, the next capacity, the next system, Enter.
keys F1 x Return F2 Right Right Down v Escape
keys F2 Right Down s Return g
# Ended by Escape: once the program is gone it has handled every key before.
keys Escape
wait_program 20
[[ $STATUS == 0 ]] || fail "exit status $STATUS after Escape"
report="$WORK/window/PRUEBA1.elv"
[[ -s $report ]] || { cat "$WORK/window/stderr.txt" >&2; fail "no report was written"; }

(cd "$WORK/replay" && timeout 30 "$BUILD/ascensores-replay" \
    --keys '<F1>x<Enter><F2><Right><Right><Down>v<Esc><F2><Right><Down>s<Enter>g') ||
    fail "ascensores-replay failed"
cmp "$WORK/replay/PRUEBA1.elv" "$report" || fail "the window's report differs from the replay's"
# What was adopted: variable speed at 1.6 m/s, 8 persons, 2 lifts.
line() { LC_ALL=C sed -n "${1}p" "$report" | tr -d '\r'; }
[[ $(line 34) == *"de Velocidad Variable."* ]] || fail "system: $(line 34)"
[[ $(line 35) == *" 1.6  m/seg."* ]] || fail "speed: $(line 35)"
[[ $(line 37) == *" 8  Personas"* ]] || fail "capacity: $(line 37)"
[[ $(line 45) == *"ascensores:                    2 " ]] || fail "lifts: $(line 45)"
echo "help and alternatives sheet in the window as expected"
