#!/usr/bin/env bash
# The whole test suite on a fresh Debian 12 machine: installs what is
# missing, builds once, runs every test, then runs the core tests again
# under the address and undefined-behaviour sanitizers, and each fuzz target
# for a few seconds on its seeds and on every input that once crashed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# Static checks of the core (.clang-tidy); skipped when clang-tidy is missing.
scripts/tidy.sh build

# The Debian packages: made, unpacked and checked (files, desktop entry, version, lintian).
scripts/package-check.sh build

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKESTRIN_SANITIZE=ON -DKESTRIN_BENCH=OFF
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan -L core --output-on-failure -j"$jobs"

# The worker thread's protocol and the background jobs under the thread sanitizer.
if [[ -f tests/worker/worker_test.cpp ]]; then
  cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DKESTRIN_SANITIZE_THREAD=ON -DKESTRIN_BENCH=OFF
  cmake --build build-tsan -j"$jobs" --target worker_test
  ctest --test-dir build-tsan -R '^(Worker|BackgroundJobs)' --output-on-failure -j"$jobs"
fi

# The fuzz targets keep building (clang, in build-fuzz/) and find nothing new
# in a short run; longer runs are by hand (scripts/fuzz.sh TARGET SECONDS).
scripts/fuzz.sh all 5
