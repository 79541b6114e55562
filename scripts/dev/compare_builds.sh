#!/usr/bin/env bash
# Whether two builds of the command line behave the same: records the
# outputs of each (record_outputs.sh) and compares them (compare_outputs.sh).
#   scripts/dev/compare_builds.sh /work/main/build build
# Keeps the two recordings in $OUT (default /tmp/kestrin-compare) for a look
# at any difference.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${OUT:-/tmp/kestrin-compare}
cli() {
    local c=$1/src/kestrin-cli
    [[ -x $c ]] || { echo "no kestrin-cli in $1 (build the target kestrin-cli first)" >&2; exit 2; }
    echo "$c"
}
before=$(cli "$1")
after=$(cli "$2")
"$here/record_outputs.sh" "$before" "$out/before"
"$here/record_outputs.sh" "$after" "$out/after"
"$here/compare_outputs.sh" "$out/before" "$out/after"
