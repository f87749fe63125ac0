#!/bin/bash
# The mouse in the real window: the pointer hides while keys are typed (it
# would only cover the form) and shows again as soon as the mouse moves; it
# is a hand over what a click acts on; clicks press the form's keys.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
. "$SOURCE/tests/scripts/xvfb_session.sh"

need_xvfb xdotool python3
start_xvfb

cursor() { python3 "$SOURCE/tests/scripts/x11_cursor_shown.py" "$@"; }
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
# (the pointer hides while typing and shows when the mouse moves)

# Clicks do what the keys do: a field's label opens it, a choice steps, the
# results panel calculates, "Grabar" saves into the --folder, and on the
# sheet a click selects a cell and a double click adopts it. The window ends
# on the picture the replay tool draws for the same keys.
mkdir "$WORK/clicks" "$WORK/reports"
start_program "$WORK/clicks" "$BUILD/ascensores" --folder "$WORK/reports"
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
[[ $WIDTH == 1280 && $HEIGHT == 960 ]] || fail "window is ${WIDTH}x$HEIGHT, not 1280x960 (2x)"
# The middle of the text cell (row, col) of the screen, at twice its size.
point_at() { xdotool mousemove --window "$WINDOW" $((($2 - 1) * 16 + 8)) $((($1 - 1) * 32 + 16)); }
click_at() { point_at "$1" "$2"; xdotool click 1; sleep 0.3; }

# The hand over a field, the arrow between fields.
point_at 3 4
expect_cursor shown "over the label of Obra"
hand=$(cursor shape)
point_at 7 20
shape_is_not_hand() { arrow=$(cursor shape) && [[ $arrow != "$hand" ]]; }
wait_for 10 shape_is_not_hand || fail "the pointer has one shape over a field and between fields"
point_at 19 40
shape_is_hand() { [[ $(cursor shape) == "$hand" ]]; }
wait_for 10 shape_is_hand || fail "no hand over the speed"

click_at 3 4
type_text Torre
keys Return
click_at 9 3
click_at 12 70
click_at 5 36
report_saved() { [[ -s $WORK/reports/PRUEBA1.elv ]]; }
wait_for 20 report_saved || fail "a click on Grabar saved no report in --folder"
grep -q "Obra:        Torre" "$WORK/reports/PRUEBA1.elv" || fail "the report does not hold the typed name"
[[ -z $(find "$WORK/clicks" -name '*.elv') ]] || fail "a report went to the current folder"
keys F2
sleep 0.3
click_at 10 38
# Past the double-click time, so that the click above and the first of the
# double click are not taken for a double click themselves (which would end
# the sheet early and give the second one to the form).
sleep 0.7
point_at 10 38
xdotool click --repeat 2 --delay 80 1
sleep 0.5

sheet_keys='<Up><Up><Up><Up><Up><Up><Down><Down><Left><Left><Left><Left><Left><Left><Left><Left><Right><Right><Right><Enter>'
(cd "$WORK/clicks" && "$BUILD/ascensores-replay" --folder "$WORK/clicks" \
    --keys "oTorre<Enter>u<Enter>g<F2>$sheet_keys" --png "$WORK/expected.png") ||
    fail "ascensores-replay could not render the expected picture"
rm -f "$WORK/clicks/PRUEBA1.elv"
expect_screen_2x "$WORK/expected.png" window_pointer "the keys' picture after the clicks"
[[ $(grep -c "Obra:        Torre" "$WORK/reports/PRUEBA1.elv") == 1 ]] || fail "not one report after the sheet"
# The sheet's choice is not in a report yet: Escape asks, Enter confirms.
xdotool key Escape Return
wait_program 20
[[ $STATUS == 0 ]] || fail "exit status $STATUS after Escape"
echo "clicks on the window press the form's keys, and the pointer is a hand over fields"
