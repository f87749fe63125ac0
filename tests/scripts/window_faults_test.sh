#!/bin/bash
# How the window's run ends when something outside it ends it: destroyed by
# another program or the X server gone (the fault message, the reason on
# standard error as one line, status 1, no X error dump); SIGINT and SIGTERM
# as Escape (no message, status 130 and 143, also in the middle of an edit);
# a start-up fault (no logo anywhere) also shown in a message box.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
. "$SOURCE/tests/scripts/xvfb_session.sh"

need_xvfb xdotool xprop openbox import compare
message="Se ha producido un error. Intente el proceso verificando los datos."

# The run in $1 printed the fault message and, on standard error, the one
# line $2 (a pattern).
expect_fault_output() {
    local run=$1 reason=$2
    printf '%s\n' "$message" | cmp -s - "$run/stdout.txt" ||
        fail "$run: standard output was '$(cat "$run/stdout.txt")'"
    [[ $(wc -l <"$run/stderr.txt") == 1 ]] ||
        fail "$run: standard error has more than one line: $(cat "$run/stderr.txt")"
    # shellcheck disable=SC2053  # $reason is a pattern
    [[ $(cat "$run/stderr.txt") == $reason ]] ||
        fail "$run: standard error was '$(cat "$run/stderr.txt")'"
}

start_xvfb

# --- destroyed by another program -------------------------------------------
mkdir "$WORK/destroyed"
start_program "$WORK/destroyed"
xdotool windowclose "$WINDOW"
wait_program 20
[[ $STATUS == 1 ]] || fail "exit status $STATUS after the window was destroyed"
expect_fault_output "$WORK/destroyed" "ascensores: *"

# --- signals, as Escape -----------------------------------------------------
for signal in INT TERM; do
    for during in form edit; do
        run="$WORK/signal-$signal-$during"
        mkdir "$run"
        start_program "$run"
        if [[ $during == edit ]]; then
            keys o A b
            expect_screen 'oAb' "signal-$signal-edit"  # the edit under way
        fi
        kill -s "$signal" "$PROGRAM_PID"
        wait_program 20
        expected=$((128 + $(kill -l "$signal")))
        [[ $STATUS == "$expected" ]] || fail "exit status $STATUS after SIG$signal, expected $expected"
        [[ ! -s $run/stdout.txt && ! -s $run/stderr.txt ]] ||
            fail "SIG$signal printed: $(cat "$run/stdout.txt" "$run/stderr.txt")"
    done
done

# --- a start-up fault: no logo here, beside the program or installed --------
# The message box needs a window manager to show it.
start_window_manager
mkdir -p "$WORK/nologo/bin" "$WORK/nologo/run"
cp "$BUILD/ascensores" "$WORK/nologo/bin/"
(cd "$WORK/nologo/run" &&
    exec "$WORK/nologo/bin/ascensores" >"$WORK/nologo/run/stdout.txt" 2>"$WORK/nologo/run/stderr.txt") &
PROGRAM_PID=$!
# The box is the one window the window manager looks after; it is named
# "Ascensores" and holds the message and the reason. On a busy machine (a
# whole test suite in parallel) it can take well over ten seconds to show.
box=
box_listed() {
    local clients
    clients=$(xprop -root _NET_CLIENT_LIST 2>/dev/null) || return 1
    [[ $clients =~ 0x[0-9a-f]+ ]] && box=${BASH_REMATCH[0]}
}
wait_for 60 box_listed || fail "no message box appeared for the start-up fault"
box_name=
box_named() { box_name=$(xprop -id "$box" _NET_WM_NAME 2>/dev/null) && [[ $box_name == *'"Ascensores"' ]]; }
wait_for 10 box_named || fail "the box is $box_name"
timeout 30 xdotool windowactivate --sync "$box" key Return || fail "the box could not be activated"
wait_program 20
[[ $STATUS == 1 ]] || fail "exit status $STATUS after the start-up fault"
expect_fault_output "$WORK/nologo/run" "ascensores: logo kelto.ltg not found*"
kill "$WM_PID"
wait "$WM_PID" 2>/dev/null || true
WM_PID=

# Without a window manager the same fault ends the run at once (no box that
# nobody could ever see or close).
rm -f "$WORK/nologo/run/"*.txt
(cd "$WORK/nologo/run" &&
    exec "$WORK/nologo/bin/ascensores" >"$WORK/nologo/run/stdout.txt" 2>"$WORK/nologo/run/stderr.txt") &
PROGRAM_PID=$!
wait_program 20
[[ $STATUS == 1 ]] || fail "exit status $STATUS after the start-up fault on a bare X server"
expect_fault_output "$WORK/nologo/run" "ascensores: logo kelto.ltg not found*"

# --- the X server goes away --------------------------------------------------
mkdir "$WORK/lost"
start_program "$WORK/lost"
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=
wait_program 20
[[ $STATUS == 1 ]] || fail "exit status $STATUS after the X server went away"
expect_fault_output "$WORK/lost" "ascensores: lost the connection to the display"

echo "destroyed window, lost display, signals and start-up fault end as they should"
