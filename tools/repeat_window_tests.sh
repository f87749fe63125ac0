#!/bin/bash
# Runs every window test (the CTest tests named window_*) of the configured
# and built folder BUILD_DIR ROUNDS times over, in parallel within a round,
# going on after a failure so that every run counts. Prints a line per round
# and a tally per test (runs, failures, shortest, median and longest time);
# each round's CTest output, failed tests' output included, is kept in
# BUILD_DIR/Testing/repeat-window/. Fails when any run failed.
#
#   tools/repeat_window_tests.sh BUILD_DIR [ROUNDS] [JOBS]
#
# ROUNDS is 20 and JOBS 4 unless given. Run it in two builds at once (the
# normal and the sanitizer build) with the machine busy to find the tests
# that fail only now and then.
set -euo pipefail

usage() {
    echo "usage: $0 BUILD_DIR [ROUNDS] [JOBS]" >&2
    exit 2
}
[[ $# -ge 1 && $# -le 3 ]] || usage
build=$1
rounds=${2:-20}
jobs=${3:-4}
[[ $rounds =~ ^[1-9][0-9]*$ && $jobs =~ ^[1-9][0-9]*$ ]] || usage
[[ -f $build/CTestTestfile.cmake ]] || { echo "$0: $build is not a configured build folder" >&2; exit 2; }

logs="$build/Testing/repeat-window"
rm -rf "$logs"
mkdir -p "$logs"
results="$logs/results.txt"  # one line per run: test, Passed or Failed, seconds
: >"$results"

started=$SECONDS
for round in $(seq "$rounds"); do
    log="$logs/round-$round.log"
    round_started=$SECONDS
    status=0
    ctest --test-dir "$build" -R '^window_' -j"$jobs" --output-on-failure --no-tests=error \
        >"$log" 2>&1 || status=$?
    # "1/9 Test #415: window_e2e_test ....   Passed    6.74 sec", or
    # "***Failed", "***Timeout", "***Exception: ..." in place of "Passed".
    sed -En 's/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: +(window_[A-Za-z0-9_]+) +\.*[ *]*(Passed|[A-Z][a-z]+).* ([0-9.]+) sec$/\1 \2 \3/p' \
        "$log" >"$logs/round-$round.txt"
    cat "$logs/round-$round.txt" >>"$results"
    ran=$(wc -l <"$logs/round-$round.txt")
    failed=$(grep -vc ' Passed ' "$logs/round-$round.txt" || true)
    names=$(grep -v ' Passed ' "$logs/round-$round.txt" | cut -d' ' -f1,2 | tr '\n' ' ' || true)
    if [[ $ran == 0 ]]; then
        echo "round $round: no window test ran (ctest status $status; see $log)" >&2
        exit 1
    fi
    echo "round $round/$rounds: $ran tests, $failed failed, $((SECONDS - round_started)) s${names:+: $names}"
done

echo
printf '%-32s %5s %7s %8s %8s %8s\n' test runs failed 'min s' 'median s' 'max s'
sort -k1,1 -k3,3n "$results" | awk '
    function flush() {
        if (name == "") return
        printf "%-32s %5d %7d %8.1f %8.1f %8.1f\n", name, n, bad, t[1], t[int((n + 1) / 2)], t[n]
    }
    $1 != name { flush(); name = $1; n = 0; bad = 0 }
    { t[++n] = $3; if ($2 != "Passed") ++bad }
    END { flush() }'
total=$(wc -l <"$results")
failures=$(grep -vc ' Passed ' "$results" || true)
echo "$rounds rounds, $total runs, $failures failed, $((SECONDS - started)) s in all (logs in $logs)"
[[ $failures == 0 ]]
