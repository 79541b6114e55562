#!/usr/bin/env bash
# Sectioning generated grades (`kestrin-cli electives --section`): 300, 600
# and 1,000 students with the twelve 3+1+2 combinations in 8, 12 and 20
# administrative classes. Prints the blocks and weekly block lessons against
# the proven bound, the number of teaching classes, the
# unmet requests, the wall and CPU time, and the student clashes `check`
# finds once the whole school has been scheduled around the blocks.
# Usage: bench/electives_cli.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build}/src/kestrin-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '| students | classes | result | teaching classes | unmet | wall | CPU | student clashes after schedule |\n|---|---|---|---|---|---|---|---|\n'
for shape in "300 8" "600 12" "1000 20"; do
  read -r students classes <<<"$shape"
  "$cli" generate --grades 1 --classes-per-grade "$classes" --electives "$students" --seed 1 -o "$work/g" >/dev/null
  /usr/bin/time -f '%e %U %S' -o "$work/time" "$cli" electives "$work/g.qvtbx" --section -o "$work/out" >"$work/report"
  blocks=$(grep -m1 '^时段数' "$work/report")
  tcs=$(grep -m1 '^教学班（' "$work/report" | grep -o '[0-9]*')
  unmet=$(grep -o '^未满足的选课（[0-9]*' "$work/report" | grep -o '[0-9]*$' || echo 0)
  "$cli" schedule "$work/out.qvtbx" -o "$work/timetable" --seed 1 --quiet >/dev/null 2>&1 || true
  clashes=$("$cli" check "$work/timetable.qvtbx" 2>/dev/null | grep -c '同时有' || true)
  read -r wall user sys <"$work/time"
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
  printf '| %s | %s | %s | %s | %s | %s s | %s s | %s |\n' "$students" "$classes" "$blocks" "$tcs" "$unmet" "$wall" "$cpu" "$clashes"
done
