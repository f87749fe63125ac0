#!/bin/bash
# The real window under a virtual X server: it opens at the largest whole
# scale that fits a 1920x1080 desktop, carries its title (which names F1,
# the help key), and shows
# pixel for pixel the start-up screen that the headless replay renders.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
. "$SOURCE/tests/scripts/xvfb_session.sh"

need_xvfb xdotool xprop import convert compare identify
start_xvfb

mkdir "$WORK/run"
start_program "$WORK/run"

title=$(xprop -id "$WINDOW" _NET_WM_NAME)
[[ $title == '_NET_WM_NAME(UTF8_STRING) = "ascensores — F1: ayuda"' ]] || fail "window title: $title"
# The legacy WM_NAME too, in ISO 8859-1 as its STRING type says: the dash,
# which it lacks, as a hyphen, not as UTF-8 bytes.
legacy=$(LC_ALL=C xprop -id "$WINDOW" WM_NAME)
[[ $legacy == 'WM_NAME(STRING) = "ascensores - F1: ayuda"' ]] || fail "WM_NAME: $legacy"

eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
[[ $WIDTH == 1280 && $HEIGHT == 960 ]] || fail "window is ${WIDTH}x$HEIGHT, not 1280x960 (2x)"

# The form shows today's date, so the reference is rendered now, in the same
# folder (no logo there: both take the copy beside the executables).
(cd "$WORK/run" && "$BUILD/ascensores-replay" --png "$WORK/reference.png") ||
    fail "ascensores-replay could not render the start-up screen"
colours=$(identify -format '%k' "$WORK/reference.png")
((colours >= 6)) || fail "the reference has only $colours colours; it is not the form"
# The whole window, borders and all, against the reference blown up
# without smoothing.
expect_screen_2x "$WORK/reference.png" window_startup "the headless render"

xdotool key Escape
wait_program 20
[[ $STATUS == 0 ]] || fail "exit status $STATUS after Escape"
[[ ! -s $WORK/run/stdout.txt ]] || fail "unexpected output: $(cat "$WORK/run/stdout.txt")"
echo "window matches the headless start-up screen"
