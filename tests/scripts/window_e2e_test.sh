#!/bin/bash
# The whole program through its real window: keys typed with xdotool under a
# virtual X server, through SDL's text input and key events, edit the project
# name (accented letters, the field editor's movement keys), set the lift
# count with the "º" key and save a report, whose bytes are checked. Closing
# the window while a field is being edited ends the program as Escape does.
# Typed on a Spanish keyboard, which has every key used ("ú" by its dead key).
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
. "$SOURCE/tests/scripts/xvfb_session.sh"

need_xvfb xdotool python3 setxkbmap
start_xvfb
setxkbmap es

# --- a report typed in the window ------------------------------------------
mkdir "$WORK/run"
start_program "$WORK/run"

keys o
type_text "Edificioo Xand"
keys dead_acute u                 # "ú"
keys Left Left Left Left Left     # back onto the X
keys shift+Ntilde                 # typed over it
keys Left Left Left Delete        # the doubled o goes, the rest moves left
keys Right Right Right Right Right Right Right
# z held down for a while, typed once all the same (this X server repeats no
# key, so a stalled xdotool never types one twice), and rubbed out again.
xdotool keydown z
sleep 1.5
xdotool keyup z
keys BackSpace Return
# Movement and function keys in the form only sound the tone; taken for
# their scan-code letters they would cycle or edit fields or save.
keys Right Up Down Home End Delete Insert Prior Next F1 F10
type_text "º"
keys space 2 KP_Enter             # " 2" over the field's " 0"
keys Return g
# Ended by Escape: once the program is gone it has handled every key before.
keys Escape
wait_program 20
[[ $STATUS == 0 ]] || fail "exit status $STATUS after Escape"

report="$WORK/run/PRUEBA1.elv"
[[ -s $report ]] || { cat "$WORK/run/stderr.txt" >&2; fail "no report PRUEBA1.elv was written"; }

# Every line ends in CR LF, and there are 60 of them.
crlf=$(LC_ALL=C grep -c $'\r$' "$report" || true)
lines=$(LC_ALL=C wc -l <"$report")
bare=$(LC_ALL=C tr -d '\n' <"$report" | LC_ALL=C tr -cd '\r' | wc -c)
[[ $lines == 60 && $crlf == 60 && $bare == 60 ]] ||
    fail "report has $lines lines, $crlf ending in CR LF, $bare CRs"
[[ $(tail -c 2 "$report" | od -An -tx1 | tr -d ' \n') == 0d0a ]] || fail "last line not CR LF"

# Lines in code page 437, as the program writes them: "Ñ" 0xA5, "ú" 0xA3,
# "º" 0xA7, "á" 0xA0; the choice fields as they started.
expect_line() {
    local number=$1 bytes=$2
    printf '%b\r\n' "$bytes" >"$WORK/expected"
    LC_ALL=C sed -n "${number}p" "$report" >"$WORK/actual"
    cmp -s "$WORK/expected" "$WORK/actual" ||
        fail "report line $number is '$(cat -v "$WORK/actual")', expected '$(cat -v "$WORK/expected")'"
}
expect_line 9 '     Obra:        Edificio \xa5and\xa3'
expect_line 10 '     Direcci\xa2n:   C/....'
expect_line 12 '     Arquitecto:  A.B.C.'
expect_line 34 '      Sistema de Ascensores:          de 2 Velocidades.       '
expect_line 36 '      Maniobra:                       Colectiva en bajada.'
expect_line 38 '      Tipo de Puertas:                Autom\xa0ticas Laterales. '
expect_line 39 '      Dimensiones de Puertas:         d= 80 cm.'
expect_line 42 '                            RESULTADOS   (C\xa0lculo  1 ) '
expect_line 45 '      N\xa7 de ascensores:                    2 '

# The same keys through the headless replay give the same report.
if [[ -x $BUILD/ascensores-replay ]]; then
    mkdir "$WORK/replay"
    (cd "$WORK/replay" &&
        "$BUILD/ascensores-replay" --keys 'oEdificio Ñandú<Enter>º 2<Enter><Enter>g') ||
        fail "ascensores-replay failed"
    cmp "$WORK/replay/PRUEBA1.elv" "$report" || fail "the window's report differs from the replay's"
else
    fail "$BUILD/ascensores-replay is missing"
fi

# A quiet run: the refused keys sounded the tone (through a sound device or
# none), and neither the sound library nor anything else printed a line.
[[ ! -s $WORK/run/stderr.txt ]] || fail "the run printed: $(cat "$WORK/run/stderr.txt")"

# --- the window closed in the middle of an edit ----------------------------
mkdir "$WORK/close"
start_program "$WORK/close"
keys o
type_text "Abc"
python3 "$SOURCE/tests/scripts/x11_close_window.py" "$WINDOW"
wait_program 20
[[ $STATUS == 0 ]] || fail "exit status $STATUS after closing the window"
[[ ! -s $WORK/close/stdout.txt ]] || fail "unexpected output: $(cat "$WORK/close/stdout.txt")"
if compgen -G "$WORK/close/*.elv" >/dev/null; then fail "closing the window wrote a report"; fi

echo "typed report and window close as expected"
