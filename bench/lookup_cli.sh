#!/usr/bin/env bash
# The look-up server's figures: publish time of a scheduled 72-class school, then 100
# clients for 30 s on one class page and one teacher look-up (4:1).
#   bench/lookup_cli.sh BUILD_DIR                      # SQLite
#   tests/server/with_postgres.sh bench/lookup_cli.sh BUILD_DIR postgresql
# CLIENTS and SECONDS in the environment change the load.
set -euo pipefail
build=$(cd "$1" && pwd)
storage=${2:-sqlite}
here=$(cd "$(dirname "$0")" && pwd)
load=$build/bench/kestrin-lookup-load
[[ -x $load ]] || { mkdir -p "$build/bench"; g++ -std=c++20 -O2 -o "$load" "$here/lookup_load.cpp" $(pkg-config --cflags --libs cpp-httplib) -pthread; }
work=$(mktemp -d /tmp/kestrin-bench.XXXXXX)
pid=
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

db=()
[[ $storage == postgresql ]] && db=(--database "$KESTRIN_TEST_POSTGRES")
"$build/src/kestrin-server" --data "$work/data" "${db[@]}" add-school 基准中学 >"$work/school.txt"
school=$(sed -n 's/^school: //p' "$work/school.txt")
password=$(sed -n 's/^password: //p' "$work/school.txt")
mkfifo "$work/out"
"$build/src/kestrin-server" --data "$work/data" "${db[@]}" --listen 127.0.0.1:0 >"$work/out" &
pid=$!
read -r line <"$work/out"
url=${line#listening on }
port=${url##*:}

"$build/src/kestrin-cli" generate --grades 6 --classes-per-grade 12 --seed 1 -o "$work/big" >/dev/null
# Scheduled, so that every week the server sends is full.
"$build/src/kestrin-cli" schedule "$(ls "$work"/big*.qvtbx | head -n 1)" -o "$work/scheduled.qvtbx" --seed 1 >/dev/null
project=$work/scheduled.qvtbx
start=$(date +%s.%N)
KESTRIN_PASSWORD=$password "$build/src/kestrin-cli" publish "$project" --server "$url" --school "$school" >/dev/null
end=$(date +%s.%N)
printf 'storage %s: publish of a 72-class school %.2f s\n' "$storage" "$(echo "$end - $start" | bc)"

IFS=$'\t' read -r teacher code < <("$build/src/kestrin-cli" access-codes "$project" | head -n 1)
class=$("$build/src/kestrin-cli" dump "$project" | python3 -c 'import json,sys; print(json.load(sys.stdin)["classes"][0]["name"])')
"$load" 127.0.0.1 "$port" "$school" "$class" "$teacher" "$code" "${CLIENTS:-100}" "${SECONDS_RUN:-30}"
