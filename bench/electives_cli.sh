#!/usr/bin/env bash
# Sectioning generated grades (`kestrin-cli electives --section`): 300, 600
# and 1,000 students with the twelve 3+1+2 combinations in 8, 12 and 20
# administrative classes. Prints the blocks and weekly block lessons against
# the proven bound, the number of teaching classes, the unmet requests, the
# wall and processor time of the sectioning (target: 1,000 students within
# 10 s), then the processor time of `schedule` around the blocks, the student
# clashes `check` finds after it, and the processor time of the student
# workbooks (`electives --student-workbooks`).
# Usage: bench/electives_cli.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build}/src/kestrin-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"

cpu_of() { tail -n 1 "$1" | awk '{ printf "%.2f", $2 + $3 }'; }  # the last line: time may note an exit status first

printf '| students | classes | blocks (bound) | block lessons a week | teaching classes | unmet | sectioning wall / CPU | ≤ 10 s | schedule CPU | student clashes after schedule | student workbooks CPU |\n'
printf '|---|---|---|---|---|---|---|---|---|---|---|\n'
for shape in "300 8" "600 12" "1000 20"; do
  read -r students classes <<<"$shape"
  "$cli" generate --grades 1 --classes-per-grade "$classes" --electives "$students" --seed 1 -o "$work/g" >/dev/null
  /usr/bin/time -f '%e %U %S' -o "$work/time" "$cli" electives "$work/g.qvtbx" --section -o "$work/out" >"$work/report"
  line=$(grep -m1 '^时段数' "$work/report")
  blocks=$(sed -E 's/^时段数：([0-9]+).*/\1/' <<<"$line")
  bound=$(grep -oE '最少为[0-9]+(，已证明)?|至少需要[0-9]+' <<<"$line" | head -1)
  lessons=$(grep -oE '每周[0-9]+节' <<<"$line" | grep -oE '[0-9]+')
  tcs=$(grep -m1 '^教学班（' "$work/report" | grep -o '[0-9]*')
  unmet=$(grep -o '^未满足的选课（[0-9]*' "$work/report" | grep -o '[0-9]*$' || echo 0)
  read -r wall _ _ <"$work/time"
  cpu=$(cpu_of "$work/time")
  within=$(awk -v w="$wall" 'BEGIN { print (w <= 10 ? "yes" : "no") }')
  /usr/bin/time -f '%e %U %S' -o "$work/time" \
    "$cli" schedule "$work/out.qvtbx" -o "$work/timetable" --seed 1 --quiet >/dev/null 2>&1 || true
  scheduled=$(cpu_of "$work/time")
  clashes=$("$cli" check "$work/timetable.qvtbx" 2>/dev/null | grep -c '同时有' || true)
  /usr/bin/time -f '%e %U %S' -o "$work/time" \
    "$cli" electives "$work/timetable.qvtbx" --student-workbooks "$work/books" >/dev/null
  books=$(cpu_of "$work/time")
  printf '| %s | %s | %s (%s) | %s | %s | %s | %s s / %s s | %s | %s s | %s | %s s |\n' "$students" "$classes" \
    "$blocks" "$bound" "$lessons" "$tcs" "$unmet" "$wall" "$cpu" "$within" "$scheduled" "$clashes" "$books"
done
