#!/bin/bash
# F3 in the real window: keys from xdotool under a virtual X server open the
# list of report files, go into one, step to an earlier report and open it;
# the window then shows what the headless replay tool shows after the same
# keys, and "Grabar" appends the same bytes to the same file. Started with a
# report file, as the file manager starts it, the window opens the file's
# last readable report and saves into the file's folder; a file it cannot
# read ends start-up with the fault message and the reason.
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

# --- started with a report file, from another folder -------------------------
mkdir "$WORK/docs" "$WORK/elsewhere" "$WORK/docs-replay"
cp "$WORK/replay/PRUEBA1.elv" "$WORK/docs/"
cp "$WORK/replay/PRUEBA1.elv" "$WORK/docs-replay/"
(cd "$WORK/docs-replay" && timeout 30 "$BUILD/ascensores-replay" --open PRUEBA1.elv \
    --png "$WORK/given.png") || fail "ascensores-replay --open failed"
start_program "$WORK/elsewhere" "$BUILD/ascensores" "$WORK/docs/PRUEBA1.elv"
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
"$BUILD/tests/fit_picture_png" "$WORK/given.png" "$WIDTH" "$HEIGHT" "$WORK/given-fit.png"
expect_picture "$WINDOW" "$WORK/given-fit.png" window_report_argument
keys g Escape
wait_program 20
[[ $STATUS == 0 ]] || fail "exit status $STATUS after Escape"
(cd "$WORK/docs-replay" && timeout 30 "$BUILD/ascensores-replay" --open PRUEBA1.elv --keys g) ||
    fail "ascensores-replay --open --keys g failed"
cmp "$WORK/docs-replay/PRUEBA1.elv" "$WORK/docs/PRUEBA1.elv" ||
    fail "the report saved after opening the file differs from the replay's"
[[ -z $(ls -A "$WORK/elsewhere" | grep -v '\.txt$') ]] ||
    fail "the program wrote into the folder it was started from: $(ls -A "$WORK/elsewhere")"

# --- a report file that cannot be read: the start-up fault ---------------------
mkfifo "$WORK/docs/TUBO.elv"
(cd "$WORK/elsewhere" && exec "$BUILD/ascensores" "$WORK/docs/TUBO.elv" \
    >"$WORK/elsewhere/stdout.txt" 2>"$WORK/elsewhere/stderr.txt") &
PROGRAM_PID=$!
wait_program 20
[[ $STATUS == 1 ]] || fail "exit status $STATUS for a FIFO as the report file"
grep -q '^Se ha producido un error' "$WORK/elsewhere/stdout.txt" ||
    fail "no fault message: $(cat "$WORK/elsewhere/stdout.txt")"
grep -q "the report file .*TUBO.elv is not a regular file (a FIFO)" "$WORK/elsewhere/stderr.txt" ||
    fail "the reason was '$(cat "$WORK/elsewhere/stderr.txt")'"
echo "F3 in the window opened the report the replay tool opens, and so did a file given at start"
