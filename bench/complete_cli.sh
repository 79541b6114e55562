#!/usr/bin/env bash
# The completion pass on tight generated schools (classes and teachers filled
# to 95 % of the day-time week) of 18, 36 and 72 classes and on planted
# schools of the same sizes (a complete timetable is known), seeds 1..5, and
# on the demo school made tight: `schedule` leaves lessons pending, then
# `complete` and `complete --relax` run on its result. Per school: the pending
# lessons after the run, after the pass and after relaxing; the floor under
# the rules and the hard floor (proven or bound); the relaxed lessons against
# the fewest any timetable placing as many needs (a floor left as a bound is
# proven once more after the result with --proof-seconds 2; its time is the
# solver's own); the processor time (user +
# system) of each pass and whether it meets its target (1 s up to 40 classes,
# 3 s at 72); `check` on the relaxed result and the quality report's hard
# sections before and after relaxing.
# Usage: bench/complete_cli.sh [BUILD_DIR]   (SEEDS="1 2 3 4 5", SIZES="18 36 72", DEMO=1)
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

# "N (proven)" or "N (bound)" from a summary line starting with $2.
floor_of() {
  grep -o "$2至少有[0-9]*节课无法排入（[^，）]*" "$1" | head -n 1 |
    sed "s/.*至少有\([0-9]*\)节课无法排入（\(已证明\|求解器\).*/\1 \2/" |
    awk '{ printf "%s (%s)", $1, ($2 == "求解器" ? "bound" : "proven") }' || true
}

cpu_of() { tail -n 1 "$1" | awk '{ printf "%.2f", $1 + $2 }'; }

printf '| school | seed | pending after schedule | after complete | floor | complete CPU | after --relax | hard floor | relaxed / fewest (proof) | within 10 %% | --relax CPU | target met | check | hard findings run → relaxed |\n'
printf '|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n'

row() {  # kind size seed input target
  local kind=$1 size=$2 seed=$3 in=$4 limit=$5
  "$cli" schedule "$in" -o "$work/run.qvtbx" --seed "$seed" --quiet >/dev/null 2>&1 || true
  /usr/bin/time -f '%U %S' -o "$work/done.time" \
    "$cli" complete "$work/run.qvtbx" -o "$work/done.qvtbx" --seed "$seed" --quiet >"$work/done.txt" 2>/dev/null || true
  /usr/bin/time -f '%U %S' -o "$work/relax.time" \
    "$cli" complete "$work/run.qvtbx" -o "$work/relax.qvtbx" --seed "$seed" --quiet --relax >"$work/relax.txt" 2>/dev/null || true
  local before after relaxAfter floor hard counts relaxed fewest proof near doneCpu relaxCpu met check
  before=$(grep -o '补排前[0-9]*' "$work/done.txt" | grep -o '[0-9]*' || echo 0)
  after=$(grep -o '补排后[0-9]*' "$work/done.txt" | grep -o '[0-9]*' || echo "$before")
  relaxAfter=$(grep -o '补排后[0-9]*' "$work/relax.txt" | grep -o '[0-9]*' || echo "$before")
  floor=$(floor_of "$work/done.txt" '在这些排课条件下')
  # A floor left as a bound: the proof after the result, with 2 s.
  if [[ $floor == *bound* ]]; then
    "$cli" complete "$work/run.qvtbx" -o "$work/proof.qvtbx" --seed "$seed" --quiet --proof-seconds 2 >"$work/proof.txt" 2>/dev/null || true
    floor+=$(grep -o '补排结果之后的证明：在这些排课条件下至少有[0-9]*节课无法排入（[^）]*用时[0-9.]*秒' "$work/proof.txt" |
      sed 's/.*至少有\([0-9]*\)节课无法排入（\(已证明\|求解器\)[^）]*用时\([0-9.]*\)秒/ → \1 \2 \3/' |
      awk '{ printf " %s %s (%s after the result, %s s)", $1, $2, ($3 == "求解器" ? "bound" : "proven"), $4 }' || true)
  fi
  hard=$(floor_of "$work/relax.txt" '只保留硬性条件时')
  relaxed=$(grep -o '其中放宽了条件的课[0-9]*节' "$work/relax.txt" | grep -o '[0-9]*' || echo 0)
  fewest=$(grep -o '至少要放宽[0-9]*节（[^）]*）' "$work/relax.txt" | sed 's/至少要放宽\([0-9]*\)节（\(已证明\|求解器\).*/\1 \2/' || echo "0 已证明")
  proof=$(awk '{ print ($2 == "求解器" ? "bound" : "proven") }' <<<"$fewest")
  fewest=${fewest%% *}
  near=$(echo "$relaxed <= 1.1 * $fewest" | bc)
  doneCpu=$(cpu_of "$work/done.time")
  relaxCpu=$(cpu_of "$work/relax.time")
  met=$(echo "$doneCpu <= $limit && $relaxCpu <= $limit" | bc)
  "$cli" check "$work/relax.qvtbx" >/dev/null 2>&1 && check=0 || check=$?
  printf '| %s | %s | %s | %s | %s | %s s | %s | %s | %s / %s (%s) | %s | %s s | %s | %s | %s → %s |\n' \
    "$kind" "$seed" "$before" "$after" "${floor:-—}" "$doneCpu" "$relaxAfter" "${hard:-—}" \
    "$relaxed" "$fewest" "$proof" "$([[ $near == 1 ]] && echo yes || echo no)" "$relaxCpu" \
    "$([[ $met == 1 ]] && echo yes || echo no)" "$check" \
    "$(hard_findings "$work/run.qvtbx")" "$(hard_findings "$work/relax.qvtbx")"
}

for size in $sizes; do
  grades=$((size / 6))
  limit=$([[ $size -le 40 ]] && echo 1 || echo 3)
  for kind in tight planted; do
    extra=(--load 0.95)
    [[ $kind == planted ]] && extra+=(--planted)
    for seed in $seeds; do
      in="$work/$kind$size-$seed.qvtbx"
      "$cli" generate --grades "$grades" --classes-per-grade 6 --seed "$seed" "${extra[@]}" -o "$in" >/dev/null
      row "$kind $size" "$size" "$seed" "$in" "$limit"
    done
  done
done

# The demo school made tight: only 适合 slots and the course maxima kept when stuck.
if [[ ${DEMO:-1} == 1 ]]; then
  "$cli" schedule "$root/samples/demo.qvtbx" -o "$work/demo-tight.qvtbx" --seed 2 --quality-mode 2 --strict-maxima \
    --quiet >/dev/null 2>&1 || true
  cp "$work/demo-tight.qvtbx" "$work/demo-in.qvtbx"
  /usr/bin/time -f '%U %S' -o "$work/done.time" \
    "$cli" complete "$work/demo-in.qvtbx" -o "$work/done.qvtbx" --seed 2 --quiet >"$work/done.txt" 2>/dev/null || true
  /usr/bin/time -f '%U %S' -o "$work/relax.time" \
    "$cli" complete "$work/demo-in.qvtbx" -o "$work/relax.qvtbx" --seed 2 --quiet --relax >"$work/relax.txt" 2>/dev/null || true
  printf '| demo (tight) | 2 | %s | %s | %s | %s s | %s | %s | %s | — | %s s | — | — | — |\n' \
    "$(grep -o '补排前[0-9]*' "$work/done.txt" | grep -o '[0-9]*' || echo 0)" \
    "$(grep -o '补排后[0-9]*' "$work/done.txt" | grep -o '[0-9]*' || echo 0)" \
    "$(floor_of "$work/done.txt" '在这些排课条件下')" "$(cpu_of "$work/done.time")" \
    "$(grep -o '补排后[0-9]*' "$work/relax.txt" | grep -o '[0-9]*' || echo 0)" \
    "$(floor_of "$work/relax.txt" '只保留硬性条件时')" \
    "$(grep -o '其中放宽了条件的课[0-9]*节' "$work/relax.txt" | grep -o '[0-9]*' || echo 0)" "$(cpu_of "$work/relax.time")"
fi
