#!/usr/bin/env bash
# The main job on the bundled demo school. Installs what is missing and
# builds; with a display it opens a copy of the demo project (out/demo.qvtbx)
# in the desktop program; without one it schedules that copy with the
# command-line tool, prints the summary and writes every timetable into out/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
mkdir -p out
cp samples/demo.qvtbx out/demo.qvtbx

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -z "${KESTRIN_HEADLESS:-}" ]]; then
  cmake --build build -j"$(nproc)" --target kestrin kestrin-cli
  exec build/src/kestrin out/demo.qvtbx
fi

cmake --build build -j"$(nproc)" --target kestrin-cli
status=0
build/src/kestrin-cli schedule out/demo.qvtbx || status=$?
if ((status == 1)); then exit 1; fi
build/src/kestrin-cli timetables out/demo.qvtbx -o out --yes
echo "课表已写入 out/：教师课表/、班级课表/、公共教室课表/、学校总课表.xls；排好的项目：out/demo.qvtbx"
exit "$status"
