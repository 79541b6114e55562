#!/usr/bin/env bash
# Runs a test program with KESTRIN_TEST_POSTGRES pointing at a throw-away
# PostgreSQL cluster: initdb in a temporary folder, a Unix socket there and a
# random port, run as an unprivileged user when started as root, removed at
# the end. Exits 77 (skipped) with the reason when PostgreSQL is missing.
set -euo pipefail
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [[ -z "$bindir" || ! -x "$bindir/initdb" || ! -x "$bindir/pg_ctl" ]]; then
  echo "SKIP: the PostgreSQL server is not installed (apt-get install postgresql); PostgreSQL tests not run"
  exit 77
fi

as_user=()
if [[ $(id -u) -eq 0 ]]; then
  if id postgres >/dev/null 2>&1; then user=postgres; else user=nobody; fi
  as_user=(runuser -u "$user" --)
fi

dir=$(mktemp -d /tmp/kestrin-pg.XXXXXX)
chmod 755 "$dir"
[[ ${#as_user[@]} -gt 0 ]] && chown "$user" "$dir"
port=$((20000 + RANDOM % 30000))
stop() {
  "${as_user[@]}" "$bindir/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap stop EXIT

"${as_user[@]}" "$bindir/initdb" -D "$dir/data" -A trust -U kestrin -E UTF8 --locale=C --no-sync >"$dir/initdb.log" 2>&1 \
  || { cat "$dir/initdb.log"; exit 1; }
"${as_user[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
  -o "-k $dir -p $port -c listen_addresses='' -c fsync=off -c synchronous_commit=off" start >/dev/null \
  || { cat "$dir/server.log"; exit 1; }
"$bindir/createdb" -h "$dir" -p "$port" -U kestrin kestrin_test

socket=$(printf '%s' "$dir" | sed 's|/|%2F|g')
export KESTRIN_TEST_POSTGRES="postgresql://kestrin@/kestrin_test?host=$socket&port=$port"
echo "PostgreSQL $("$bindir/postgres" --version | awk '{print $3}') in $dir, port $port"
"$@"
