#!/bin/bash
# F3 in the real window: keys from xdotool under a virtual X server open the
# list of report files, go into one, step to an earlier report and open it;
# the window then shows what the headless replay tool shows after the same
# keys, and "Grabar" appends the same bytes to the same file.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
. "$SOURCE/tests/scripts/xvfb_session.sh"

need_xvfb xdotool
[[ -x $BUILD/ascensores-replay ]] || fail "$BUILD/ascensores-replay is missing"

# Four reports of three buildings in PRUEBA1.elv, the same in both folders.
mkdir "$WORK/window" "$WORK/replay"
(cd "$WORK/window" && timeout 30 "$BUILD/ascensores-replay" --keys 'gug<Enter>uuugn 12<Enter>g') ||
    fail "ascensores-replay could not write the reports"
cp "$WORK/window/PRUEBA1.elv" "$WORK/replay/"

start_xvfb
start_program "$WORK/window"
keys F3 Return Up Return
(cd "$WORK/replay" && timeout 30 "$BUILD/ascensores-replay" --keys '<F3><Enter><Up><Enter>' \
    --png "$WORK/opened.png") || fail "ascensores-replay could not open the report"
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
"$BUILD/tests/fit_picture_png" "$WORK/opened.png" "$WIDTH" "$HEIGHT" "$WORK/opened-fit.png"
expect_picture "$WINDOW" "$WORK/opened-fit.png" window_open_report
keys g Escape
wait_program 20
[[ $STATUS == 0 ]] || fail "exit status $STATUS after Escape"

(cd "$WORK/replay" && timeout 30 "$BUILD/ascensores-replay" --keys '<F3><Enter><Up><Enter>g') ||
    fail "ascensores-replay failed"
cmp "$WORK/replay/PRUEBA1.elv" "$WORK/window/PRUEBA1.elv" ||
    fail "the window's report file differs from the replay's"
# The second report came back and was saved as calculation 5.
count=$(LC_ALL=C grep -c 'RESULTADOS' "$WORK/window/PRUEBA1.elv")
[[ $count == 5 ]] || fail "$count reports in the file, not 5"
LC_ALL=C grep -q $'RESULTADOS   (C\xa0lculo  5 )' "$WORK/window/PRUEBA1.elv" ||
    fail "the saved report is not calculation 5"
echo "F3 in the window opened the report the replay tool opens"
