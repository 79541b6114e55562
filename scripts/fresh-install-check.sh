#!/usr/bin/env bash
# Installs the Debian packages of a build on a brand-new Debian 12 and walks
# through them there (packaging/tests/install-walk.sh): install, start,
# upload, download, 检测更新, remove. The packages are made here; the fresh
# machine gets them in a throw-away git repository, since the fresh-machine
# tool hands over a repository and runs a command in its clone.
# Usage: scripts/fresh-install-check.sh BUILD_DIR FRESH_MACHINE_TOOL
#   FRESH_MACHINE_TOOL REPO COMMAND runs COMMAND as root in a clone of REPO
#   on a new Debian 12 root (debootstrap and chroot: needs root).
set -euo pipefail
build=$(cd "${1:?usage: fresh-install-check.sh BUILD_DIR FRESH_MACHINE_TOOL}" && pwd)
tool=${2:?usage: fresh-install-check.sh BUILD_DIR FRESH_MACHINE_TOOL}
top=$(cd "$(dirname "$0")/.." && pwd)

if ! ls "$build"/kestrin_*.deb "$build"/kestrin-server_*.deb >/dev/null 2>&1; then
  cmake --build "$build" --target package >/dev/null
fi
carry=$(mktemp -d)
trap 'rm -rf "$carry"' EXIT
cp "$build"/kestrin_*.deb "$build"/kestrin-server_*.deb "$top/packaging/tests/install-walk.sh" "$carry/"
git -C "$carry" init -q
git -C "$carry" add .
git -C "$carry" -c user.name=kestrin -c user.email=kestrin@localhost commit -qm "packages to install"
"$tool" "$carry" "./install-walk.sh ."
