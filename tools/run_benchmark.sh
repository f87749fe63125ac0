#!/bin/bash
# Builds the benchmark in Release into BUILD_DIR (build-bench by default),
# runs it, then measures the whole programs from outside and prints every
# figure beside its target:
#   - the headless tool (ascensores-replay) from process start to the
#     complete start-up form: the whole run with no keys, which ends right
#     after the form (hyperfine when installed, else a timed loop);
#   - the peak memory of the headless tool (/usr/bin/time);
#   - the window under Xvfb: its first complete frame after process start
#     (a preloaded probe notes the first SDL_RenderPresent, which is the
#     first picture the window shows), its idle CPU over 10 s and its peak
#     memory (VmHWM). Skipped when Xvfb or xdotool is missing.
#
#   tools/run_benchmark.sh [BUILD_DIR] [benchmark options...]
set -euo pipefail
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$SOURCE/build-bench}
shift || true

# Release at -O3 meets a false -Wrestrict report of GCC 12 in the standard
# library, so warnings stay warnings here.
cmake -S "$SOURCE" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DASCENSORES_BENCHMARK=ON \
    -DBUILD_TESTING=OFF -DASCENSORES_WERROR=OFF >/dev/null
BUILD=$(cd "$BUILD" && pwd)
cmake --build "$BUILD" -j"$(nproc)" --target ascensores_bench ascensores-replay ascensores \
    first_frame_probe >/dev/null

echo "== Google Benchmark (one action each)"
"$BUILD/ascensores_bench" "$@"

# The window tests' set-up: a scratch folder WORK, a private Xvfb on
# request, and the clean-up of both and of the program at exit.
. "$SOURCE/tests/scripts/xvfb_session.sh"
summary=()
note() { summary+=("$(printf '%-46s %-16s %s' "$1" "$2" "$3")"); }
ms() { awk -v ns="$1" 'BEGIN { printf "%.1f ms", ns / 1e6 }'; }
now_ns() { local t=${EPOCHREALTIME/./}; echo $((10#$t * 1000)); }

# --- headless tool: start to complete form --------------------------------
echo
echo "== ascensores-replay, process start to the complete form (no keys)"
mkdir "$WORK/replay"
cd "$WORK/replay"
if command -v hyperfine >/dev/null; then
    hyperfine -N --warmup 10 --runs 200 --export-json "$WORK/replay.json" "$BUILD/ascensores-replay"
    mean=$(python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"][0]; print(int(r["mean"]*1e9), int(r["min"]*1e9))' "$WORK/replay.json")
    read -r mean_ns min_ns <<<"$mean"
else
    runs=200 total=0 min_ns=
    for _ in $(seq 10); do "$BUILD/ascensores-replay"; done
    for _ in $(seq $runs); do
        t0=$(now_ns)
        "$BUILD/ascensores-replay"
        t=$(($(now_ns) - t0))
        total=$((total + t))
        [[ -z $min_ns || $t -lt $min_ns ]] && min_ns=$t
    done
    mean_ns=$((total / runs))
    echo "$runs runs: mean $(ms $mean_ns), min $(ms $min_ns) (timed loop; hyperfine not installed)"
fi
note "headless start-up form (mean / min)" "< 20 ms" "$(ms "$mean_ns") / $(ms "$min_ns")"

echo
echo "== ascensores-replay, peak memory"
if [[ -x /usr/bin/time ]]; then
    /usr/bin/time -f '%M' -o "$WORK/replay.rss" "$BUILD/ascensores-replay"
    rss_kb=$(tail -n 1 "$WORK/replay.rss")
    echo "maximum resident set: $rss_kb KiB"
    note "headless peak memory" "< 8 MB" "$(awk -v k="$rss_kb" 'BEGIN { printf "%.1f MB", k / 1024 }')"
else
    note "headless peak memory" "< 8 MB" "not measured (apt package time)"
fi
cd "$SOURCE"

# --- the window under Xvfb --------------------------------------------------
echo
echo "== the window under Xvfb"
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    start_xvfb
    probe="$BUILD/first_frame_probe.so"
    mkdir -p "$WORK/window"
    frames=()
    for i in $(seq 10); do
        rm -f "$WORK/frame"
        t0=$(now_ns)
        (cd "$WORK/window" && ASC_FIRST_FRAME_FILE="$WORK/frame" LD_PRELOAD="$probe" \
            exec "$BUILD/ascensores" >/dev/null 2>&1) &
        PROGRAM_PID=$!
        for _ in $(seq 2000); do
            [[ -s $WORK/frame ]] && break
            sleep 0.005
        done
        [[ -s $WORK/frame ]] || fail "the window showed no frame within 10 s"
        frames+=($(($(cat "$WORK/frame") - t0)))
        if ((i == 10)); then
            # Idle: no key, nothing to do; the process should sleep.
            hz=$(getconf CLK_TCK)
            ticks() { awk '{ print $14 + $15 }' "/proc/$PROGRAM_PID/stat"; }
            sleep 1
            before=$(ticks)
            sleep 10
            after=$(ticks)
            idle=$(awk -v d=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.2f %%", d / hz / 10 * 100 }')
            hwm_kb=$(awk '/^VmHWM/ { print $2 }' "/proc/$PROGRAM_PID/status")
        fi
        kill -TERM "$PROGRAM_PID"
        wait "$PROGRAM_PID" 2>/dev/null || true
        PROGRAM_PID=
    done
    sorted=$(printf '%s\n' "${frames[@]}" | sort -n)
    median=$(sed -n 5p <<<"$sorted")
    first=$(head -n 1 <<<"$sorted")
    last=$(tail -n 1 <<<"$sorted")
    echo "first frame after process start, 10 runs: median $(ms "$median"), range $(ms "$first") .. $(ms "$last")"
    echo "idle CPU over 10 s: $idle of one core"
    echo "peak memory (VmHWM): $hwm_kb KiB"
    note "window first frame (median; range)" "< 150 ms" "$(ms "$median"); $(ms "$first") .. $(ms "$last")"
    note "window idle CPU" "< 1 %" "$idle"
    note "window peak memory" "< 40 MB" "$(awk -v k="$hwm_kb" 'BEGIN { printf "%.1f MB", k / 1024 }')"
else
    echo "Xvfb or xdotool is not installed; skipped"
    note "window figures" "" "not measured (no Xvfb)"
fi

echo
echo "== figures beside their targets (single key actions: the benchmark above, target < 1 ms)"
printf '%-46s %-16s %s\n' "measure" "target" "measured"
printf '%s\n' "${summary[@]}"
