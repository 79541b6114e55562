#!/usr/bin/env bash
# Large schools through the command line: for generated schools of 100, 300
# and 1000 classes, the wall and CPU time (user + system) and peak memory of
#   generate · open + info · schedule · timetables (one file per timetable) · export
# Usage: bench/scale_cli.sh [BUILD_DIR] [CLASSES...]   (default 100 300 1000)
# Multiples of 50 are made of grades of 50 classes, other sizes (72) of grades
# of 12. With KESTRIN_BENCH_FIFO=1 each step runs at real-time priority
# (chrt -f 1, needs the right to), so that on a machine busy with other work
# its wall time is its own: CPU plus waiting for the disk, not for a core.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build}/src/kestrin-cli
shift || true
sizes=("$@")
((${#sizes[@]})) || sizes=(100 300 1000)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

priority=()
[[ ${KESTRIN_BENCH_FIFO:-0} == 1 ]] && priority=(chrt -f 1)

# Runs a command once and prints "wall cpu memory" of it. The command must
# exit 0, or, with "--ok CODE" first, with that code as well (a scheduling
# run that leaves lessons pending exits 5).
measure() {
  local ok=0 status=0
  [[ $1 == --ok ]] && { ok=$2; shift 2; }
  "${priority[@]}" /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" >/dev/null 2>"$work/err" || status=$?
  [[ $status == 0 || $status == "$ok" ]] || { cat "$work/err" >&2; return 1; }
  read -r wall user sys mem < <(tail -n 1 "$work/time")  # after a "Command exited with" line
  printf '%s s | %s s | %s MB' "$wall" "$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')" "$((mem / 1024))"
}

printf '| classes | step | wall | CPU | peak memory |\n|---|---|---|---|---|\n'
for classes in "${sizes[@]}"; do
  per=$((classes % 50 == 0 ? 50 : 12))
  grades=$((classes / per))
  school="$work/s$classes"
  printf '| %s | generate | %s |\n' "$classes" "$(measure "$cli" generate --grades "$grades" --classes-per-grade "$per" --seed 1 -o "$school")"
  printf '| %s | open + info | %s |\n' "$classes" "$(measure "$cli" info "$school.qvtbx")"
  printf '| %s | schedule | %s |\n' "$classes" "$(measure --ok 5 "$cli" schedule "$school.qvtbx" -o "$school-run.qvtbx" --seed 1 --quiet)"
  printf '| %s | timetables | %s |\n' "$classes" \
    "$(XDG_DATA_HOME="$work/data" measure "$cli" timetables "$school-run.qvtbx" -o "$work/tables$classes" --yes)"
  printf '| %s | export | %s |\n' "$classes" "$(measure "$cli" export "$school-run.qvtbx" -o "$work/data$classes.xls")"
  rm -rf "$work/tables$classes" "$school"*.qvtbx "$work/data$classes".xls*
done
