#!/usr/bin/env bash
# Compares two folders written by record_outputs.sh: every file byte for
# byte, except .xlsx workbooks, whose zip entries carry the time they were
# written; those are compared part by part (names, order and content).
#   scripts/dev/compare_outputs.sh /tmp/outputs-before /tmp/outputs-after
set -uo pipefail
a=$1 b=$2
status=0
diff -r -x '*.xlsx' "$a" "$b" || status=1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
while IFS= read -r -d '' file; do
    rel=${file#"$a"/}
    if [[ ! -f $b/$rel ]]; then
        echo "only in $a: $rel"
        status=1
        continue
    fi
    rm -rf "$scratch"/x "$scratch"/y
    mkdir -p "$scratch"/x "$scratch"/y
    (cd "$scratch"/x && unzip -q "$file") && (cd "$scratch"/y && unzip -q "$b/$rel")
    if ! diff <(unzip -Z1 "$file") <(unzip -Z1 "$b/$rel") >/dev/null || ! diff -r "$scratch"/x "$scratch"/y >/dev/null; then
        echo "workbook parts differ: $rel"
        status=1
    fi
done < <(find "$a" -name '*.xlsx' -print0)
[[ $status -eq 0 ]] && echo "same outputs (xlsx compared part by part)"
exit $status
