#!/usr/bin/env bash
# Makes the Debian packages from a configured build folder and checks them
# as an installer would see them: the files in place, the desktop entry
# valid, the command line printing the package's version, no lintian error.
# Usage: scripts/package-check.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: package-check.sh BUILD_DIR}
cd "$(dirname "$0")/.."
rm -f "$build"/kestrin*.deb
cmake --build "$build" --target package -- -j"$(nproc)" >/dev/null

fail() { echo "package-check: $*" >&2; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

desktop_deb=$(ls "$build"/kestrin_*.deb 2>/dev/null | head -1)
[[ -n $desktop_deb ]] || fail "no kestrin_*.deb was made"
version=$(dpkg-deb -f "$desktop_deb" Version)
for deb in "$build"/kestrin*.deb; do
  echo "package-check: $(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"
  dpkg-deb -x "$deb" "$root"
  # Errors fail the check; warnings and notes are printed for the record.
  lintian --fail-on error --suppress-tags binary-without-manpage "$deb" || fail "lintian finds errors in $(basename "$deb")"
done

for f in usr/bin/kestrin usr/bin/kestrin-cli usr/share/applications/kestrin.desktop \
         usr/share/icons/hicolor/scalable/apps/kestrin.svg usr/share/mime/packages/kestrin.xml \
         usr/share/kestrin/samples/demo.qvtbx "usr/share/kestrin/templates/课表模版.xls" \
         usr/share/kestrin/help usr/share/doc/kestrin/copyright usr/share/doc/kestrin/changelog.gz; do
  [[ -e $root/$f ]] || fail "$f is missing from the desktop package"
done
desktop-file-validate "$root/usr/share/applications/kestrin.desktop" || fail "the desktop entry is not valid"
printed=$("$root/usr/bin/kestrin-cli" --version)
[[ $printed == "kestrin-cli $version" ]] || fail "kestrin-cli --version prints '$printed', the package is $version"
# The packaged command line works on the packaged demo school.
"$root/usr/bin/kestrin-cli" info "$root/usr/share/kestrin/samples/demo.qvtbx" >/dev/null || fail "kestrin-cli info fails on the demo"

if ls "$build"/kestrin-server_*.deb >/dev/null 2>&1; then
  for f in usr/bin/kestrin-server lib/systemd/system/kestrin-server.service etc/default/kestrin-server \
           usr/share/doc/kestrin-server/copyright; do
    [[ -e $root/$f ]] || fail "$f is missing from the server package"
  done
  printed=$("$root/usr/bin/kestrin-server" --version)
  [[ $printed == "kestrin-server $version" ]] || fail "kestrin-server --version prints '$printed', the package is $version"
fi
echo "package-check: packages of version $version are complete"
