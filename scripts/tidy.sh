#!/usr/bin/env bash
# The checks of .clang-tidy over the core's sources (the folders that never
# include Qt), in parallel, from a configured build folder's compilation
# database. Any finding fails. Skipped with a note when clang-tidy is missing.
#   scripts/tidy.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if ! command -v clang-tidy >/dev/null || ! command -v run-clang-tidy >/dev/null; then
  echo "tidy: clang-tidy is not installed; skipped (scripts/install-deps.sh installs it)"
  exit 0
fi
if [[ ! -f $build/compile_commands.json ]]; then
  echo "tidy: $build/compile_commands.json is missing; configure the build first" >&2
  exit 1
fi
core="$PWD/src/(common|worker|model|persist|workbook|rules|reports|scheduler|exchange|editing)/[^/]*\\.cpp\$"
run-clang-tidy -quiet -p "$build" -j "$(nproc)" "$core"
