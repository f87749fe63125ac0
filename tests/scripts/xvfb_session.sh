# shellcheck shell=bash
# Shared by the window tests (sourced, not run): a private virtual X server,
# the program's window on it, and the clean-up of everything they started.
# The caller sets BUILD and SOURCE and has `set -euo pipefail`.

WORK=$(mktemp -d "${TMPDIR:-/tmp}/ascensores-window.XXXXXX")
XVFB_PID=
WM_PID=
PROGRAM_PID=

cleanup() {
    if [[ -n $PROGRAM_PID ]] && kill -0 "$PROGRAM_PID" 2>/dev/null; then
        kill "$PROGRAM_PID" 2>/dev/null || true
        wait "$PROGRAM_PID" 2>/dev/null || true
    fi
    if [[ -n $WM_PID ]]; then
        kill "$WM_PID" 2>/dev/null || true
        wait "$WM_PID" 2>/dev/null || true
    fi
    if [[ -n $XVFB_PID ]]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Skips (77) only when there is no virtual X server to run the window on; the
# other tools are part of the test setup and missing ones are a failure.
need_xvfb() {
    command -v Xvfb >/dev/null || { echo "Xvfb is not installed; skipping"; exit 77; }
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed"
    done
}

# The X libraries keep a few allocations until exit; our own leaks are found
# by the unit tests. The list of suppressions used stays off stderr, which
# the tests read.
export LSAN_OPTIONS="suppressions=$SOURCE/tests/scripts/x11_leaks.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Starts Xvfb on a free display with a desktop of $1 (1920x1080 by default)
# and exports DISPLAY.
start_xvfb() {
    local size=${1:-1920x1080}
    # -noreset: settings made by one client (setxkbmap) outlive it.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$WORK/display" \
        >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [[ -s $WORK/display ]] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    [[ -s $WORK/display ]] || { cat "$WORK/xvfb.log" >&2; fail "Xvfb did not start"; }
    DISPLAY=":$(head -n 1 "$WORK/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}

# Starts the openbox window manager on the display and waits until it has
# taken charge of it (it names itself on the root window then).
start_window_manager() {
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$WM_PID" 2>/dev/null || break
        sleep 0.05
    done
    cat "$WORK/openbox.log" >&2
    fail "openbox did not start"
}

# Waits until the X window $1 shows the picture of the PNG $2 in every pixel
# (up to about 5 s; the window draws after the X server has resized it).
# "root" for $1 takes the whole screen. On a mismatch both pictures are kept
# in BUILD/Testing/$3 and the test fails.
expect_picture() {
    local window=$1 expected=$2 name=$3 differing=unknown
    for _ in $(seq 25); do
        import -window "$window" "$WORK/shot.png"
        differing=$(compare -metric AE "$WORK/shot.png" "$expected" null: 2>&1 || true)
        [[ $differing == 0 ]] && return 0
        sleep 0.2
    done
    local keep="$BUILD/Testing/$name"
    mkdir -p "$keep"
    cp "$WORK/shot.png" "$keep/window.png"
    cp "$expected" "$keep/expected.png"
    fail "$name: $differing pixels differ from the expected picture (pictures in $keep)"
}

# Starts BUILD/ascensores (or the program $2 with the arguments after it) in
# the folder $1 (stdout and stderr kept there) and sets WINDOW to its window
# once it is visible.
start_program() {
    local dir=$1
    shift
    local command=("${@:-$BUILD/ascensores}")
    (cd "$dir" && exec "${command[@]}" >"$dir/stdout.txt" 2>"$dir/stderr.txt") &
    PROGRAM_PID=$!
    WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name '^ascensores .* F1: ayuda$' |
             head -n 1) || true
    [[ -n $WINDOW ]] || { cat "$dir/stderr.txt" >&2; fail "the window did not appear"; }
    # Keys go to the focused window; there is no window manager to focus it.
    xdotool windowfocus --sync "$WINDOW"
}

# Waits up to $1 seconds for the program to end and sets STATUS to its exit
# status; fails when it goes on running.
wait_program() {
    for _ in $(seq $(($1 * 10))); do
        kill -0 "$PROGRAM_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$PROGRAM_PID" 2>/dev/null && fail "the program did not end"
    STATUS=0
    # shellcheck disable=SC2034  # read by the test scripts
    wait "$PROGRAM_PID" || STATUS=$?
    PROGRAM_PID=
}

# Sets `differing` to the number of pixels of WINDOW (in $WORK/window.png)
# that differ from the screen picture $1 at twice its size, every screen
# pixel a 2x2 block; tries for up to 5 s while the window settles.
differing_from_screen() {
    convert "$1" -sample 1280x960\! "$WORK/screen-2x.png"
    differing=unknown
    for _ in $(seq 25); do
        import -window "$WINDOW" "$WORK/window.png"
        differing=$(compare -metric AE "$WORK/window.png" "$WORK/screen-2x.png" null: 2>&1 || true)
        [[ $differing == 0 ]] && break
        sleep 0.2
    done
}

# Fails unless WINDOW shows the screen picture $1 at twice its size (see
# differing_from_screen), keeping both pictures in BUILD/Testing/$2; $3 says
# what the picture is, for the message.
expect_screen_2x() {
    differing_from_screen "$1"
    [[ $differing == 0 ]] && return 0
    local keep="$BUILD/Testing/$2"
    mkdir -p "$keep"
    cp "$WORK/window.png" "$keep/window.png"
    cp "$1" "$keep/expected.png"
    fail "$differing window pixels differ from $3 (pictures in $keep)"
}

# Keys and text typed into the window as a person would, one at a time;
# xdotool reads the text it types in the locale's encoding.
keys() { xdotool key --delay 60 "$@"; }
type_text() { LC_ALL=C.UTF-8 xdotool type --delay 60 "$1"; }
