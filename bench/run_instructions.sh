#!/usr/bin/env bash
# The scheduling run's own work, load and save left out: instructions counted
# by callgrind inside RunScheduling of `kestrin-cli schedule`, on the demo
# school and on generated schools of 18, 36 and 72 classes (and a tight one
# of 36), seeds 1 and 2; with a second build, both side by side and every
# scheduled project's dump compared byte for byte.
# Usage: bench/run_instructions.sh BUILD_DIR [OTHER_BUILD_DIR]
# Instruction counts do not depend on the machine's load, unlike times.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[[ $# -ge 1 ]] || { echo "usage: bench/run_instructions.sh BUILD_DIR [OTHER_BUILD_DIR]" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is missing" >&2; exit 2; }
builds=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cli0=${builds[0]}/src/kestrin-cli
"$cli0" generate --grades 3 --classes-per-grade 6 --seed 1 -o "$work/g18" >/dev/null
"$cli0" generate --grades 6 --classes-per-grade 6 --seed 1 -o "$work/g36" >/dev/null
"$cli0" generate --grades 6 --classes-per-grade 12 --seed 1 -o "$work/g72" >/dev/null
"$cli0" generate --grades 6 --classes-per-grade 6 --seed 2 --load 0.95 -o "$work/t36" >/dev/null
cp "$root/samples/demo.qvtbx" "$work/demo.qvtbx"

# Instructions of the run in one schedule command; its dump in $work/dump.
instructions() {
  local cli=$1 school=$2 seed=$3
  valgrind --tool=callgrind --callgrind-out-file="$work/cg" --toggle-collect='kestrin::RunScheduling*' \
    "$cli" schedule "$work/$school.qvtbx" -o "$work/out.qvtbx" --seed "$seed" --quiet >/dev/null 2>"$work/cg.err"
  "$cli" dump "$work/out.qvtbx" >"$work/dump"
  grep -o 'Collected : [0-9]*' "$work/cg.err" | awk '{print $3}'
}

header='| school | seed |'
rule='|---|---|'
for b in "${builds[@]}"; do header+=" $(basename "$(cd "$b/.." && pwd)")/$(basename "$b") |"; rule+='---|'; done
((${#builds[@]} == 2)) && { header+=' ratio | dumps |'; rule+='---|---|'; }
echo "$header"
echo "$rule"
for school in demo g18 g36 g72 t36; do
  for seed in 1 2; do
    line="| $school | $seed |"
    counts=()
    for i in "${!builds[@]}"; do
      counts+=("$(instructions "${builds[$i]}/src/kestrin-cli" "$school" "$seed")")
      cp "$work/dump" "$work/dump$i"
      line+=" $(awk -v n="${counts[$i]}" 'BEGIN { printf "%.1f M", n / 1e6 }') |"
    done
    if ((${#builds[@]} == 2)); then
      same=$(cmp -s "$work/dump0" "$work/dump1" && echo same || echo DIFFERENT)
      line+=" $(awk -v a="${counts[0]}" -v b="${counts[1]}" 'BEGIN { printf "%.2f", b / a }') | $same |"
    fi
    echo "$line"
  done
done
