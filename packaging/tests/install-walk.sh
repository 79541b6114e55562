#!/usr/bin/env bash
# What a school's administrator and timetable officer do on a fresh Debian 12
# with the two packages, run as root from a folder holding kestrin_*.deb and
# kestrin-server_*.deb:
#   install both with apt-get; the versions printed are the packages';
#   the desktop program starts; the server starts with its packaged settings
#   under its own user (by hand where systemd is not running);
#   a school is registered, the demo school uploaded, downloaded under a
#   second user profile and dumped identically;
#   检测更新 finds a newer package in the server's updates folder and
#   downloads it with its SHA-256 checked;
#   apt-get remove leaves the officer's projects and the server's data.
# Usage: install-walk.sh DEB_FOLDER
set -euo pipefail
debs=$(cd "${1:?usage: install-walk.sh DEB_FOLDER}" && pwd)
say() { echo "install-walk: $*"; }
fail() { echo "install-walk: FAILED: $*" >&2; exit 1; }
export DEBIAN_FRONTEND=noninteractive

say "apt-get install ./kestrin_*.deb ./kestrin-server_*.deb"
apt-get update -qq
(cd "$debs" && apt-get install -y -qq ./kestrin_*.deb ./kestrin-server_*.deb >/tmp/apt-install.log 2>&1) ||
  { tail -30 /tmp/apt-install.log; fail "apt-get install"; }
version=$(dpkg-query -W -f '${Version}' kestrin)
[[ $(kestrin-cli --version) == "kestrin-cli $version" ]] || fail "kestrin-cli --version: $(kestrin-cli --version)"
[[ $(kestrin-server --version) == "kestrin-server $version" ]] || fail "kestrin-server --version"
say "kestrin $version installed; $(kestrin-cli --version); $(kestrin-server --version)"
getent passwd kestrin-server >/dev/null || fail "the server's system user is missing"
[[ $(stat -c %U /var/lib/kestrin-server) == kestrin-server ]] || fail "/var/lib/kestrin-server is not the server's"

# The desktop program starts (offscreen: no display here) and waits at its start window.
officer=/home/officer
mkdir -p "$officer/项目"
set +e
HOME=$officer QT_QPA_PLATFORM=offscreen timeout 10 kestrin >/tmp/kestrin-gui.log 2>&1
started=$?
set -e
[[ $started == 124 ]] || { cat /tmp/kestrin-gui.log; fail "the desktop program ended with $started instead of running"; }
say "the desktop program starts"

# The server with the packaged settings, as its unit runs it.
set -a
. /etc/default/kestrin-server
set +a
as_server() { runuser -u kestrin-server -- "$@"; }
added=$(as_server kestrin-server --data "$KESTRIN_DATA" add-school 砚川第一中学)
school=$(sed -n 's/^school: //p' <<<"$added")
export KESTRIN_PASSWORD=$(sed -n 's/^password: //p' <<<"$added")
if [[ -d /run/systemd/system ]]; then
  systemctl restart kestrin-server
  url=http://$KESTRIN_LISTEN
else
  say "systemd is not running: kestrin-server started by hand with /etc/default/kestrin-server"
  # A container may share the host's network: a port in use is told, not fought over.
  if (exec 3<>"/dev/tcp/${KESTRIN_LISTEN%:*}/${KESTRIN_LISTEN##*:}") 2>/dev/null; then
    fail "$KESTRIN_LISTEN is already in use"
  fi
  # Its own process group, so that the server goes with the script.
  # shellcheck disable=SC2086
  setsid runuser -u kestrin-server -- kestrin-server --data "$KESTRIN_DATA" --listen "$KESTRIN_LISTEN" \
    $KESTRIN_OPTIONS >/tmp/server.log 2>&1 &
  server=$!
  trap 'kill -- -$server 2>/dev/null || true' EXIT
  for _ in $(seq 50); do grep -q listening /tmp/server.log && break; sleep 0.1; done
  url=$(sed -n 's/^listening on //p' /tmp/server.log)
  [[ -n $url ]] || { cat /tmp/server.log; fail "the server did not start"; }
fi
say "server at $url, school $school"
at=(--server "$url" --school "$school")

# Upload the demo school; download it under a second profile; same dump.
cp /usr/share/kestrin/samples/demo.qvtbx "$officer/项目/demo.qvtbx"
HOME=$officer kestrin-cli upload "$officer/项目/demo.qvtbx" "${at[@]}" || fail "upload"
second=/home/second-machine
mkdir -p "$second"
HOME=$second kestrin-cli download "${at[@]}" --list || fail "download --list"
HOME=$second kestrin-cli download "${at[@]}" 1 -o "$second/demo.qvtbx" || fail "download"
diff <(kestrin-cli dump "$officer/项目/demo.qvtbx") <(kestrin-cli dump "$second/demo.qvtbx") >/dev/null ||
  fail "the downloaded project dumps differently"
say "uploaded, downloaded under a second profile, dump identical"

# 检测更新: an administrator drops a newer package into the updates folder.
newer=$(awk -F. -v OFS=. '{$NF = $NF + 1; print}' <<<"$version")
as_server mkdir -p "$KESTRIN_DATA/updates"
cp "$debs"/kestrin_*.deb "$KESTRIN_DATA/updates/kestrin_${newer}_amd64.deb"
echo "测试用的新版本" >"$KESTRIN_DATA/updates/kestrin_${newer}.txt"
kestrin-cli check-update --server "$url" | grep -q "有新版本 $newer" || fail "the newer package is not offered"
kestrin-cli check-update --server "$url" --download -o "$second/update.deb" || fail "the package download"
cmp -s "$second/update.deb" "$KESTRIN_DATA/updates/kestrin_${newer}_amd64.deb" || fail "the downloaded package differs"
say "检测更新 offers $newer and downloads it with its SHA-256 checked"

if [[ -n ${server:-} ]]; then
  kill -- "-$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
fi
apt-get remove -y -qq kestrin kestrin-server >/tmp/apt-remove.log 2>&1 || { cat /tmp/apt-remove.log; fail "apt-get remove"; }
for gone in /usr/bin/kestrin /usr/bin/kestrin-cli /usr/bin/kestrin-server; do
  [[ ! -e $gone ]] || fail "$gone is still installed"
done
for kept in "$officer/项目/demo.qvtbx" "$second/demo.qvtbx" "$KESTRIN_DATA/kestrin-server.db"; do
  [[ -e $kept ]] || fail "$kept went with the package"
done
say "apt-get remove left the projects and the server's data"
apt-get purge -y -qq kestrin-server >/tmp/apt-purge.log 2>&1 || { cat /tmp/apt-purge.log; fail "apt-get purge"; }
[[ ! -e $KESTRIN_DATA ]] || fail "apt-get purge kept the server's data folder"
[[ -e "$officer/项目/demo.qvtbx" ]] || fail "apt-get purge took a project"
say "apt-get purge kestrin-server removed the server's data only: ok"
