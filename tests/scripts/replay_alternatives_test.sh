#!/bin/bash
# ascensores-replay --alternatives: every lift configuration of the record as
# the key script leaves it, as CSV on standard output or in a file; the lines
# of configurations without an answer; a file that cannot be written.
set -euo pipefail
source "$(dirname "$0")/replay_session.sh"
export LC_ALL=C.UTF-8

csv() { (cd "$work" && timeout 30 "$REPLAY" "$@"); }

header="lift_system,nominal_speed,capacity,lifts,imposed,cycle_time,interval,wait_time,served_percent,meets_wait,meets_served"

# --- the start values -------------------------------------------------------
out=$(csv --alternatives -)
[[ $(wc -l <<<"$out") == 547 ]] || fail "expected 547 lines, got $(wc -l <<<"$out")"
[[ $(head -1 <<<"$out") == "$header" ]] || fail "header: $(head -1 <<<"$out")"
# One speed for system 1, two for 2, four for 3; 6 capacities, 13 lines each.
for count in "1 78" "2 156" "3 312"; do
    set -- $count
    n=$(grep -c "^$1," <<<"$out")
    [[ $n == "$2" ]] || fail "system $1 has $n lines, not $2"
done
bad=$(tail -n +2 <<<"$out" | grep -Evc '^[123],[0-9.]+,(4|6|8|10|12|14),[0-9]+,[01](,[0-9.e+-]+){4},[01],[01]$' || true)
[[ $bad == 0 ]] || fail "$bad lines are not complete configurations"
# System 1 at 0.63 m/s, 4 persons, the lifts the form computes (worked by
# hand: 3.95 stops, trip 9.7875 x 3.95 + 7.68 + 18 x 1.8 / 0.63 = 97.77 s,
# waiting 0.65 x 97.77, share 0.8 x 4 x 30000 / (97.77 x 55)); then 3
# imposed lifts.
[[ $(sed -n 2p <<<"$out") == "1,0.629999995,4,1,0,97.7691956,97.7691956,63.5499763,17.8528061,1,1" ]] ||
    fail "first configuration: $(sed -n 2p <<<"$out")"
[[ $(sed -n 5p <<<"$out") == "1,0.629999995,4,3,1,97.7691956,32.5897331,21.1833248,53.5584221,1,1" ]] ||
    fail "three imposed lifts: $(sed -n 5p <<<"$out")"

# The same lines in a file, after the keys of the script; the record's other
# inputs (here the control mode) are those the keys left.
csv --alternatives "$work/start.csv"
[[ $(cat "$work/start.csv") == "$out" ]] || fail "the file differs from standard output"
universal=$(csv --keys 'mm' --alternatives -)
waits=$(tail -n +2 <<<"$universal" | grep '^2,1,6,' | cut -d, -f8 | sort -u)
[[ $waits == 69.5289993 ]] || fail "universal control waits $waits, not 1.15 x 60.46 for every number"

# --- configurations without an answer --------------------------------------
# (The form never leaves the population at 0, so only the computed numbers
# can fail.)
# No reference waiting time: only the computed numbers fail.
noref=$(csv --keys 'uuuuut0  <Enter>' --alternatives -)
computed=$(tail -n +2 <<<"$noref" | awk -F, '$5 == 0' | grep -vc ',0,0,,,,,,$' || true)
[[ $computed == 0 ]] || fail "no reference: $computed computed lines have figures"
imposed=$(tail -n +2 <<<"$noref" | awk -F, '$5 == 1 && $6 == ""' | wc -l)
[[ $imposed == 0 ]] || fail "no reference: $imposed imposed lines lost their figures"

# --- faults ----------------------------------------------------------------
status=0
err=$(csv --alternatives "$work/missing/dir/x.csv" 2>&1 >/dev/null) || status=$?
[[ $status == 1 && $err == *"cannot write"* ]] || fail "unwritable file: status $status, $err"
status=0
err=$(csv --alternatives 2>&1 >/dev/null) || status=$?
[[ $status == 2 && $err == *"needs a value"* ]] || fail "no value: status $status, $err"
echo "replay --alternatives: all checks passed"
