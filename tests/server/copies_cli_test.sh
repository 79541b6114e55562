#!/usr/bin/env bash
# kestrin-cli upload, download and check-update against a kestrin-server on
# loopback, as a script drives them: the downloaded project is the uploaded
# one (same bytes, same dump), failures exit 1 with the reason on stderr.
# Usage: copies_cli_test.sh KESTRIN_SERVER KESTRIN_CLI DEMO.qvtbx
set -euo pipefail
server=$1 cli=$2 demo=$3
dir=$(mktemp -d /tmp/kestrin-copies.XXXXXX)
pid=
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

[[ $("$server" --version) =~ ^kestrin-server\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "kestrin-server --version"
added=$("$server" --data "$dir/data" add-school 砚川第一中学)
school=$(sed -n 's/^school: //p' <<<"$added")
export KESTRIN_PASSWORD=$(sed -n 's/^password: //p' <<<"$added")
"$server" --data "$dir/data" set-quota "$school" 5 >/dev/null
"$server" --data "$dir/data" --listen 127.0.0.1:0 >"$dir/server.out" 2>&1 &
pid=$!
for _ in $(seq 50); do grep -q listening "$dir/server.out" && break; sleep 0.1; done
url=$(sed -n 's/^listening on //p' "$dir/server.out")
[[ -n "$url" ]] || fail "server did not start: $(cat "$dir/server.out")"
at=(--server "$url" --school "$school")

"$cli" upload "$demo" "${at[@]}" >"$dir/up.out" || fail "upload"
grep -q "第 1 份副本" "$dir/up.out" || fail "upload answer: $(cat "$dir/up.out")"
grep -q "还剩" "$dir/up.out" || fail "upload answer without space left"
"$cli" download "${at[@]}" --list >"$dir/list.out" 2>/dev/null || fail "list"
sha=$(sha256sum "$demo" | cut -d' ' -f1)
IFS=$'\t' read -r number _ size listed machine <"$dir/list.out"
[[ $number == 1 && $size == $(stat -c %s "$demo") && $listed == "$sha" && $machine == "$(hostname)" ]] \
  || fail "list line: $(cat "$dir/list.out")"

"$cli" download "${at[@]}" 1 -o "$dir/back.qvtbx" >/dev/null || fail "download"
cmp -s "$demo" "$dir/back.qvtbx" || fail "downloaded bytes differ"
diff <("$cli" dump "$demo") <("$cli" dump "$dir/back.qvtbx") >/dev/null || fail "downloaded project dumps differently"
if "$cli" download "${at[@]}" 1 -o "$dir/back.qvtbx" 2>"$dir/err"; then fail "replaced an existing file"; fi
grep -q "已存在" "$dir/err" || fail "no reason for the existing file"
if "$cli" download "${at[@]}" 7 -o "$dir/none.qvtbx" 2>"$dir/err"; then fail "downloaded a missing copy"; fi
[[ ! -e "$dir/none.qvtbx" ]] || fail "a missing copy left a file"
if KESTRIN_PASSWORD=wrong "$cli" upload "$demo" "${at[@]}" 2>"$dir/err"; then fail "wrong password accepted"; fi
grep -q "密码不正确" "$dir/err" || fail "wrong password reason: $(cat "$dir/err")"
head -c 6000000 /dev/urandom >"$dir/big.qvtbx"
if "$cli" upload "$dir/big.qvtbx" "${at[@]}" 2>"$dir/err"; then fail "quota passed"; fi
grep -q "还剩" "$dir/err" || fail "quota reason: $(cat "$dir/err")"

if "$cli" check-update --server "$url" 2>"$dir/err"; then fail "update found in an empty folder"; fi
grep -q "没有可用的更新包" "$dir/err" || fail "empty folder reason"
mkdir -p "$dir/data/updates"
echo old >"$dir/data/updates/kestrin_0.1.0_amd64.deb"
"$cli" check-update --server "$url" | grep -q "已是最新版本" || fail "older package offered"
echo new >"$dir/data/updates/kestrin_99.0.0_amd64.deb"
"$cli" check-update --server "$url" | grep -q "有新版本 99.0.0" || fail "newer package not offered"
"$cli" check-update --server "$url" --download -o "$dir/pkg.deb" | grep -q "apt-get install" || fail "no install advice"
cmp -s "$dir/data/updates/kestrin_99.0.0_amd64.deb" "$dir/pkg.deb" || fail "package bytes differ"
echo "copies and updates from the command line: ok"
