#!/usr/bin/env bash
# The main job on the bundled demo school: installs what is missing, builds
# the command-line tool and shows the demo project.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target kestrin-cli
build/src/kestrin-cli info samples/demo.qvtbx
