#!/bin/bash
# File faults under the real headless process: ascensores-replay writing a
# report past a file size limit (prlimit --fsize; the program itself keeps
# SIGXFSZ from ending it, so the write fails with EFBIG) or into a
# read-only folder (a read-only bind mount in a mount namespace of its own,
# skipped where there are no mount rights), and starting without a logo.
# The process goes on to its normal end, the earlier report file keeps every
# byte, and the failed report leaves the count at 1.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
REPLAY="$BUILD/ascensores-replay"
[[ -x $REPLAY ]] || { echo "FAIL: $REPLAY was not built" >&2; exit 1; }
command -v prlimit >/dev/null || { echo "prlimit is not installed; skipping"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/ascensores-file-faults.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
message="Se ha producido un error. Intente el proceso verificando los datos."
earlier=$'an earlier report\r\n'

# A folder with the earlier report file in it; the tool's output goes beside
# the folder, so that a read-only folder does not stop it.
new_folder() {
    dir=$(mktemp -d "$work/run.XXXXXX")
    out="$dir.out"
    printf '%s' "$earlier" >"$dir/PRUEBA1.elv"
}

# The state after "G" must show the failed report: count still 1, one tone,
# and the earlier report file byte for byte as it was.
expect_refused() {
    local what=$1
    [[ $status == 0 ]] || fail "$what: exit status $status: $(cat "$out")"
    grep -q '"calcNumber": 1,' "$out" || fail "$what: the report count moved"
    grep -q '"tones": 1$' "$out" || fail "$what: no error tone"
    cmp -s "$dir/PRUEBA1.elv" <(printf '%s' "$earlier") || fail "$what: the report file changed"
}

# The same keys once the fault is gone: one report after the earlier bytes.
expect_written() {
    local what=$1
    (cd "$dir" && "$REPLAY" --keys "G" --state >"$out")
    grep -q '"calcNumber": 2,' "$out" || fail "$what: no report once the fault was gone"
    head -c "${#earlier}" "$dir/PRUEBA1.elv" | cmp -s - <(printf '%s' "$earlier") ||
        fail "$what: the report did not keep the earlier bytes"
    local lines
    lines=$(tail -c +$((${#earlier} + 1)) "$dir/PRUEBA1.elv" | grep -c $'\r$')
    [[ $lines == 60 ]] || fail "$what: the report has $lines lines, not 60"
}

# --- a file size limit 100 bytes above the earlier reports ---------------
new_folder
status=0
# The output goes through a pipe: the limit holds for every file the
# process writes, its own output files too.
(
    cd "$dir"
    exec prlimit --fsize=$((${#earlier} + 100)) "$REPLAY" --keys "G" --state 2>&1
) | cat >"$out" || status=$?
expect_refused "file size limit"
expect_written "file size limit"
echo "file size limit: the report refused whole, then written"

# --- a read-only folder (a bind mount of its own) --------------------------
new_folder
status=0
unshare -m sh -c '
    mount --make-rprivate / && mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" || exit 77
    cd "$1" && exec "$2" --keys "G" --state >"$3" 2>"$3.err"
' sh "$dir" "$REPLAY" "$out" 2>/dev/null || status=$?
if [[ $status == 77 || ! -s $out ]]; then
    echo "read-only folder: no mount rights here; skipped"
else
    expect_refused "read-only folder"
    expect_written "read-only folder"
    echo "read-only folder: the report refused whole, then written"
fi

# --- start-up without a logo: the message and status 1 ---------------------
dir=$(mktemp -d "$work/run.XXXXXX")
status=0
(cd "$dir" && exec "$REPLAY" --no-installed-logo --keys "G" --state >"$dir.out" 2>"$dir.err") ||
    status=$?
[[ $status == 1 ]] || fail "no logo: exit status $status"
[[ $(cat "$dir.out") == "$message" ]] || fail "no logo: printed '$(cat "$dir.out")'"
[[ -z $(ls -A "$dir") ]] || fail "no logo: files were written: $(ls -A "$dir")"
echo "no logo: the message and status 1"
