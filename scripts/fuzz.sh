#!/usr/bin/env bash
# Runs one fuzz target for a while:  scripts/fuzz.sh TARGET SECONDS
#   TARGET: project, legacy, xls, xlsx, template, data_import, edit or server (or
#   fuzz_<name>), or all: every target in turn, each for SECONDS.
# Builds the targets with clang (address and undefined-behaviour sanitizers)
# in build-fuzz/, seeds a working corpus from the test fixtures, replays every
# input that once crashed (fuzz/regressions/TARGET/), then fuzzes for SECONDS.
# A crash leaves its input in build-fuzz/crashes/TARGET/: add it to
# fuzz/regressions/TARGET/ once mended, so that every later run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ $# -eq 2 ]] || { echo "usage: scripts/fuzz.sh TARGET SECONDS" >&2; exit 2; }
target=${1#fuzz_}
seconds=$2
targets="project legacy xls xlsx template data_import edit server"
if [[ $target == all ]]; then
  for t in $targets; do "$0" "$t" "$seconds" || exit 1; done
  exit 0
fi
[[ " $targets " == *" $target "* ]] || { echo "unknown target: $1" >&2; exit 2; }

build=build-fuzz
if [[ ! -f $build/CMakeCache.txt ]]; then
  CC=clang CXX=clang++ cmake -S . -B $build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRIN_FUZZ=ON -DKESTRIN_BENCH=OFF >/dev/null
fi
cmake --build $build -j"$(nproc)" --target "fuzz_$target" fuzz_seeds >/dev/null

# The working corpus grows between runs; the seeds are added every time.
corpus=$build/corpus/$target
mkdir -p "$corpus" "$build/crashes/$target"
"$build/fuzz/fuzz_seeds" "$build/seeds"
case "$target" in
  project) cp samples/demo.qvtbx "$build"/seeds/project/* "$corpus"/ ;;
  legacy) cp "$build"/seeds/legacy/* "$corpus"/ ;;
  xls) cp tests/workbook/fixtures/*.xls tests/exchange/data_workbook/*.xls "$build"/seeds/xls/* "$corpus"/ ;;
  xlsx) cp tests/workbook/fixtures/*.xlsx tests/exchange/data_workbook/*.xlsx "$build"/seeds/xlsx/* "$corpus"/ ;;
  template) cp tests/workbook/fixtures/lo_template.xls* tests/workbook/fixtures/xlwt.xls "$corpus"/ ;;
  data_import|edit|server) cp "$build"/seeds/$target/* "$corpus"/ ;;
esac

fuzzer=$build/fuzz/fuzz_$target
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
regressions=fuzz/regressions/$target
if compgen -G "$regressions/*" >/dev/null; then
  "$fuzzer" "$regressions"/* >/dev/null 2>&1 || { echo "fuzz_$target: a regression input crashes again" >&2; exit 1; }
fi
"$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$build/crashes/$target/" "$corpus" 2>"$build/fuzz_$target.log" \
  || { tail -40 "$build/fuzz_$target.log" >&2; echo "fuzz_$target: crashed, input in $build/crashes/$target/" >&2; exit 1; }
grep -E '^stat::number_of_executed_units' "$build/fuzz_$target.log" | sed "s/^/fuzz_$target: /"
