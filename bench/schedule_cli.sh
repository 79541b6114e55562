#!/usr/bin/env bash
# The whole `kestrin-cli schedule` command (process start, load, input check,
# clearing, run, conflict check, save) on generated schools of 18, 36 and 72
# classes and on the demo school, with a fixed seed: wall time (median of
# RUNS), peak memory, and the lessons left pending or lost.
# Usage: bench/schedule_cli.sh [BUILD_DIR]   (RUNS=5 by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build}/src/kestrin-cli
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cli" generate --grades 3 --classes-per-grade 6 --seed 1 -o "$work/s18" >/dev/null
"$cli" generate --grades 6 --classes-per-grade 6 --seed 1 -o "$work/s36" >/dev/null
"$cli" generate --grades 6 --classes-per-grade 12 --seed 1 -o "$work/s72" >/dev/null
cp "$root/samples/demo.qvtbx" "$work/demo.qvtbx"

printf '| school | lessons placed | pending | neither | wall (median of %d) | peak memory |\n|---|---|---|---|---|---|\n' "$runs"
for school in demo s18 s36 s72; do
  in="$work/$school.qvtbx"
  walls=()
  for ((i = 0; i < runs; ++i)); do
    /usr/bin/time -f '%e %M' -o "$work/time" "$cli" schedule "$in" -o "$work/out.qvtbx" --seed 1 --quiet >"$work/summary" 2>/dev/null || true
    read -r wall mem <"$work/time"
    walls+=("$wall")
  done
  median=$(printf '%s\n' "${walls[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
  info=$("$cli" info "$work/out.qvtbx")
  placed=$(awk -F'\t' 'NR > 1 && $2 ~ /\// { split($2, a, "/"); s += a[1] } END { print s + 0 }' "$work/summary")
  pending=$(awk -F'\t' 'NR > 1 && $2 ~ /\// { s += $3 } END { print s + 0 }' "$work/summary")
  neither=$(grep -o '既未排入也不在待排课区的课：[0-9]*' <<<"$info" | grep -o '[0-9]*$' || echo 0)
  printf '| %s | %s | %s | %s | %s s | %s MB |\n' "$school" "$placed" "$pending" "$neither" "$median" "$((mem / 1024))"
done
