#!/usr/bin/env bash
# Writes screenshots of the desktop program's main pages, with the demo
# school open, into docs/screenshots/ (on a virtual display). Installs the
# virtual display and a Chinese font first when they are missing and the
# script runs as root.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
out=${1:-$root/docs/screenshots}

missing=()
command -v xvfb-run >/dev/null || missing+=(xvfb xauth)
fc-list :lang=zh 2>/dev/null | grep -q . || missing+=(fonts-noto-cjk)
if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "缺少软件包：${missing[*]}（请用 root 运行本脚本，或先运行 scripts/install-deps.sh）" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRIN_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j2 --target kestrin-screenshots >/dev/null

mkdir -p "$out"
xvfb-run -a -s "-screen 0 1920x1080x24" "$build/tests/kestrin-screenshots" "$out" "$root/samples/demo.qvtbx"
