#!/bin/bash
# The mouse pointer over the form hides while keys are typed (it would only
# cover the form) and shows again as soon as the mouse moves.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
. "$SOURCE/tests/scripts/xvfb_session.sh"

need_xvfb xdotool python3
start_xvfb

cursor() { python3 "$SOURCE/tests/scripts/x11_cursor_shown.py"; }
# Waits up to 10 s for the cursor to be $1.
expect_cursor() {
    local wanted=$1 state=unknown
    cursor_is() { state=$(cursor) && [[ $state == "$wanted" ]]; }
    wait_for 10 cursor_is || fail "the pointer is $state $2"
}

mkdir "$WORK/run"
start_program "$WORK/run"
# The pointer in the middle of the window.
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
expect_cursor shown "over the window before any key"
xdotool key x
expect_cursor hidden "after a key"
xdotool mousemove $((X + WIDTH / 2 + 20)) $((Y + HEIGHT / 2 + 10))
expect_cursor shown "after the mouse moved"
xdotool key o
expect_cursor hidden "after a key that starts an edit"
xdotool key Escape Escape
wait_program 20
[[ $STATUS == 0 ]] || fail "exit status $STATUS after Escape"
echo "the pointer hides while typing and shows when the mouse moves"
