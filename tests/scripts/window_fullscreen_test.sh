#!/bin/bash
# Full screen on and off, by F11 and by Alt+Enter, on a bare X server and
# under a window manager: every toggle leaves the whole picture centred, at
# a whole factor where that fills the screen well (1920x1080: 2x) and fitted
# to the height otherwise (1366x768: 1024x768), each screenshot equal in
# every pixel to the headless render placed by the same rule. Back in the
# window, the picture is the window's again; a window resized by hand
# follows the same rule.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
. "$SOURCE/tests/scripts/xvfb_session.sh"

need_xvfb xdotool xprop xwininfo import compare openbox

# One run: $1 the screen size, $2 "wm" to start a window manager first.
toggles() {
    local size=$1 manager=$2 width=${1%x*} height=${1#*x}
    start_xvfb "$size"
    [[ $manager == wm ]] && start_window_manager
    local run="$WORK/run-$size-$manager"
    mkdir "$run"
    start_program "$run"
    (cd "$run" && "$BUILD/ascensores-replay" --png "$run/reference.png") ||
        fail "ascensores-replay could not render the start-up screen"

    # The window as it opened: the largest whole factor that fits.
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    local windowed="${WIDTH}x$HEIGHT"
    "$BUILD/tests/fit_picture_png" "$run/reference.png" "$WIDTH" "$HEIGHT" "$run/windowed.png"
    "$BUILD/tests/fit_picture_png" "$run/reference.png" "$width" "$height" "$run/full.png"
    expect_picture "$WINDOW" "$run/windowed.png" "fullscreen-$size-$manager-window"

    local toggle
    for toggle in F11 alt+Return; do
        xdotool key "$toggle"
        expect_picture root "$run/full.png" "fullscreen-$size-$manager-$toggle-on"
        eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
        [[ "${WIDTH}x$HEIGHT" == "$size" ]] ||
            fail "$size $manager: full screen window is ${WIDTH}x$HEIGHT"
        xdotool key "$toggle"
        expect_picture "$WINDOW" "$run/windowed.png" "fullscreen-$size-$manager-$toggle-off"
        eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
        [[ "${WIDTH}x$HEIGHT" == "$windowed" ]] ||
            fail "$size $manager: back in the window it is ${WIDTH}x$HEIGHT, not $windowed"
    done

    # A window made larger by hand follows the same rule: 1100x700 would
    # leave a third of the height unused at 1x, so the picture is fitted
    # (933x700).
    if [[ $manager == bare ]]; then
        # (moved to the corner first, so that the whole window is on screen)
        timeout 30 xdotool windowmove --sync "$WINDOW" 0 0 windowsize --sync "$WINDOW" 1100 700 ||
            fail "$size: the window could not be moved and resized"
        "$BUILD/tests/fit_picture_png" "$run/reference.png" 1100 700 "$run/resized.png"
        expect_picture "$WINDOW" "$run/resized.png" "fullscreen-$size-resized"
    fi

    xdotool key Escape
    wait_program 20
    [[ $STATUS == 0 ]] || fail "$size $manager: exit status $STATUS after Escape"
    [[ -n $WM_PID ]] && { kill "$WM_PID"; wait "$WM_PID" 2>/dev/null || true; WM_PID=; }
    kill "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
}

toggles 1920x1080 bare
toggles 1366x768 bare
toggles 1366x768 wm
toggles 1920x1080 wm
echo "full screen on and off: whole, centred pictures with and without a window manager"
