#!/bin/bash
# Start-up with a logo that is not a plain file, under the real headless
# process: a FIFO with no writer, a device, a file of a gigabyte, and a name
# that another process keeps swapping between a FIFO and the real logo. Each
# start-up ends within its time limit, either with the form or with the
# fault message and the reason on standard error; none hangs or waits for
# the gigabyte to be read.
set -euo pipefail
source "$(dirname "$0")/replay_session.sh"
SOURCE=$(cd "$2" && pwd)
logo="$SOURCE/data/kelto.ltg"

# One start-up in $dir, at most $1 seconds; sets status and err.
start_up() {
    status=0
    (cd "$dir" && exec timeout --kill-after=1 "$1" "$REPLAY" --no-installed-logo --keys "" --state \
        >"$work/out" 2>"$work/err") || status=$?
    err=$(cat "$work/err")
}

expect_fault() {
    local what=$1 reason=$2
    [[ $status == 1 ]] || fail "$what: exit status $status ($err)"
    [[ $(cat "$work/out") == "$message" ]] || fail "$what: printed '$(cat "$work/out")'"
    [[ $err == "ascensores: the logo file kelto.ltg $reason" ]] || fail "$what: said '$err'"
    echo "$what: $err"
}

dir="$work/fifo" && mkdir "$dir" && mkfifo "$dir/kelto.ltg"
start_up 3 && expect_fault "a FIFO" "is not a regular file (a FIFO)"

dir="$work/device" && mkdir "$dir" && ln -s /dev/zero "$dir/kelto.ltg"
start_up 3 && expect_fault "a device" "is not a regular file (a character device)"

dir="$work/huge" && mkdir "$dir" && cp "$logo" "$dir/kelto.ltg" && truncate -s 1G "$dir/kelto.ltg"
begin=$(date +%s%N)
start_up 3 && expect_fault "a gigabyte" "is larger than 1 MiB"
took=$((($(date +%s%N) - begin) / 1000000))
((took < 1000)) || fail "a gigabyte: start-up took $took ms"

dir="$work/folder" && mkdir -p "$dir/kelto.ltg"
start_up 3 && expect_fault "a folder" "is not a regular file (a folder)"

# --- 100 start-ups while the name swaps between a FIFO and the logo -----------
dir="$work/swapping" && mkdir "$dir"
cp "$logo" "$dir/kelto.ltg"
(
    i=0
    while :; do
        if ((i % 2)); then mkfifo "$dir/next"; else cp "$logo" "$dir/next"; fi
        mv -f "$dir/next" "$dir/kelto.ltg"
        i=$((i + 1))
    done
) &
swapper=$!
forms=0 fifos=0
for _ in $(seq 100); do
    start_up 3
    if [[ $status == 0 ]] && grep -q '"calcNumber": 1,' "$work/out"; then
        forms=$((forms + 1))
    elif [[ $status == 1 && $err == "ascensores: the logo file kelto.ltg is not a regular file (a FIFO)" ]]; then
        fifos=$((fifos + 1))
    else
        kill "$swapper"
        fail "swapping logo: status $status, said '$err'"
    fi
done
kill "$swapper"
wait "$swapper" 2>/dev/null || true
((forms > 0 && fifos > 0)) || fail "swapping logo: $forms forms and $fifos FIFOs, not both"
echo "swapping logo: 100 start-ups, $forms with the form and $fifos with the FIFO's reason, none hung"
