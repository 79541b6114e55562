#!/usr/bin/env bash
# The completion pass on tight generated schools (classes and teachers filled
# to 95 % of the day-time week) of 18, 36 and 72 classes and on planted
# schools of the same sizes (a complete timetable is known), seeds 1..5:
# `schedule` alone against `schedule --complete` (the floor included), with
# the pending lessons before and after, the proven floor, the moves, the
# wall and processor times, and whether the result keeps every rule (`check` exit code and
# the quality report's hard sections no worse than before the pass).
# Usage: bench/complete_cli.sh [BUILD_DIR]   (SEEDS="1 2 3 4 5", SIZES="18 36 72")
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build}/src/kestrin-cli
seeds=${SEEDS:-1 2 3 4 5}
sizes=${SIZES:-18 36 72}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Finding lines of the quality report's hard sections (exclusions, blocked
# class and teacher slots, course blocks, course and teacher maxima, rooms).
hard_findings() {
  "$cli" quality "$1" 2>/dev/null | awk '
    /^[0-9]+\./ { split($0, h, "."); hard = (h[1] == 1 || h[1] == 3 || h[1] == 4 || h[1] == 5 || h[1] == 7 || h[1] == 8 || h[1] == 12); next }
    hard && !/完全满足/ && !/没有设置/ && NF { n++ }
    END { print n + 0 }'
}

printf '| school | seed | pending after schedule | after --complete | floor (solver time) | moves | schedule (wall / CPU) | schedule --complete (wall / CPU) | within target (CPU) | check | hard findings before → after | after --relax | relaxed floor | placed by relaxing / relaxed lessons | pending under the budget (proven) | --relax CPU |\n'
printf '|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n'
for size in $sizes; do
  grades=$((size / 6))
  for kind in tight planted; do
    extra=(--load 0.95)
    [[ $kind == planted ]] && extra+=(--planted)
    for seed in $seeds; do
      in="$work/$kind$size-$seed.qvtbx"
      "$cli" generate --grades "$grades" --classes-per-grade 6 --seed "$seed" "${extra[@]}" -o "$in" >/dev/null
      /usr/bin/time -f '%e %U %S' -o "$work/plain.time" \
        "$cli" schedule "$in" -o "$work/plain.qvtbx" --seed "$seed" --quiet >"$work/plain.txt" 2>/dev/null || true
      /usr/bin/time -f '%e %U %S' -o "$work/done.time" \
        "$cli" schedule "$in" -o "$work/done.qvtbx" --seed "$seed" --quiet --complete >"$work/done.txt" 2>/dev/null || true
      before=$(grep -o '补排前[0-9]*' "$work/done.txt" | grep -o '[0-9]*' || awk -F'\t' 'NR > 1 && $2 ~ /\// { s += $3 } END { print s + 0 }' "$work/plain.txt")
      after=$(grep -o '补排后[0-9]*' "$work/done.txt" | grep -o '[0-9]*' || echo "$before")
      floor=$(grep -o '至少有[0-9]*节课无法排入（[^）]*）' "$work/done.txt" | sed 's/至少有\([0-9]*\)节课无法排入（\(已证明的最优值\|求解器\).*用时\([0-9.]*\)秒）/\1 \2 \3/' | awk '{ printf "%s (%s, %s s)", $1, ($2 == "求解器" ? "bound" : "proven"), $3 }' || echo "—")
      moves=$(grep -o '调动[0-9]*节' "$work/done.txt" | grep -o '[0-9]*' || echo 0)
      "$cli" check "$work/done.qvtbx" >/dev/null 2>&1 && check=0 || check=$?
      /usr/bin/time -f '%e %U %S' -o "$work/relax.time" \
        "$cli" schedule "$in" -o "$work/relax.qvtbx" --seed "$seed" --quiet --complete --relax >"$work/relax.txt" 2>/dev/null || true
      relaxAfter=$(grep -o '补排后[0-9]*' "$work/relax.txt" | grep -o '[0-9]*' || echo "$before")
      relaxFloor=$(grep -o '放宽条件后至少有[0-9]*节课仍无法排入（[^，]*' "$work/relax.txt" | sed 's/放宽条件后至少有\([0-9]*\)节课仍无法排入（\(已证明\|求解器\).*/\1 \2/' | awk '{ printf "%s (%s)", $1, ($2 == "求解器" ? "bound" : "proven") }' || true)
      budget=$(grep -o '时，至少有[0-9]*节课无法排入（已证明）' "$work/relax.txt" | grep -o '[0-9]*' || echo —)
      relaxCounts=$(grep -o '放宽条件排入[0-9]*节，其中放宽了条件的课[0-9]*节' "$work/relax.txt" | grep -o '[0-9]*' | paste -sd/ | sed 's#/# / #' || true)
      read -r relaxWall relaxUser relaxSys < <(tail -n 1 "$work/relax.time")
      relaxCpu=$(echo "$relaxUser + $relaxSys" | bc)
      # The last line: `time` puts a line of its own before it on a non-zero exit.
      read -r plainWall plainUser plainSys < <(tail -n 1 "$work/plain.time")
      read -r doneWall doneUser doneSys < <(tail -n 1 "$work/done.time")
      plainCpu=$(echo "$plainUser + $plainSys" | bc)
      doneCpu=$(echo "$doneUser + $doneSys" | bc)
      # The whole command may take 3 times `schedule` alone, or 2 s, whichever
      # is more; judged on processor time, which the shared machine's load
      # leaves alone (wall times there are 2-4 times longer).
      target=$(echo "t = 3 * $plainCpu; if (t < 2) t = 2; $doneCpu <= t" | bc)
      printf '| %s %d | %d | %s | %s | %s | %s | %.2f s / %.2f s | %.2f s / %.2f s | %s | %s | %s → %s | %s | %s | %s | %s | %.2f s |\n' "$kind" "$size" "$seed" \
        "$before" "$after" "${floor:-—}" "$moves" "$plainWall" "$plainCpu" "$doneWall" "$doneCpu" \
        "$([[ $target == 1 ]] && echo yes || echo no)" "$check" \
        "$(hard_findings "$work/plain.qvtbx")" "$(hard_findings "$work/done.qvtbx")" \
        "$relaxAfter" "${relaxFloor:-—}" "${relaxCounts:-—}" "$budget" "$relaxCpu"
    done
  done
done
