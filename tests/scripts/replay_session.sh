# shellcheck shell=bash
# Shared by the replay tool's tests (sourced, not run): the built tool, a
# scratch folder removed at exit, the failure report, and the fault message
# the tool prints. The caller passes the build folder as $1 and has
# `set -euo pipefail`.

BUILD=$(cd "$1" && pwd)
REPLAY="$BUILD/ascensores-replay"
[[ -x $REPLAY ]] || { echo "FAIL: $REPLAY was not built" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/ascensores-replay.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

message="Se ha producido un error. Intente el proceso verificando los datos."
