#!/usr/bin/env bash
# A real browser on the look-up pages: headless chromium opens the school
# page and a teacher's week (the form filled with the teacher's name and
# code) at a phone's width and a desktop width, checks the timetable text and
# keeps the screenshots. Exits 77 (skipped) when chromium is missing.
#   browser_test.sh KESTRIN_SERVER KESTRIN_CLI DEMO.qvtbx SCREENSHOT_FOLDER
set -euo pipefail
server=$1 cli=$2 demo=$3 shots=$4
browser=$(command -v chromium || command -v chromium-browser || true)
if [[ -z "$browser" ]]; then
  echo "SKIP: chromium is not installed (apt-get install chromium); browser test not run"
  exit 77
fi

work=$(mktemp -d /tmp/kestrin-browser.XXXXXX)
server_pid=
cleanup() {
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

"$server" --data "$work/data" add-school 砚川示范中学 >"$work/school.txt"
code=$(sed -n 's/^school: //p' "$work/school.txt")
password=$(sed -n 's/^password: //p' "$work/school.txt")
mkfifo "$work/out"
"$server" --data "$work/data" --listen 127.0.0.1:0 >"$work/out" &
server_pid=$!
read -r line <"$work/out"
url=${line#listening on }
[[ "$url" == http://127.0.0.1:* ]] || { echo "unexpected first line: $line"; exit 1; }

set +e
"$cli" schedule "$demo" -o "$work/demo.qvtbx" --seed 1 >/dev/null
[[ $? -eq 0 || $? -eq 5 ]] || true
set -e
[[ -f "$work/demo.qvtbx" ]] || { echo "the demo school could not be scheduled"; exit 1; }
KESTRIN_PASSWORD=$password "$cli" publish "$work/demo.qvtbx" --server "$url" --school "$code" >/dev/null
IFS=$'\t' read -r teacher teacher_code < <("$cli" access-codes "$work/demo.qvtbx" | head -n 1)

browse() {  # browse WIDTHxHEIGHT MODE TARGET [OUTPUT]
  local size=$1 mode=$2 target=$3 profile
  profile=$(mktemp -d "$work/profile.XXXXXX")
  local args=(--headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking
              --disable-component-update --disable-sync --user-data-dir="$profile" --hide-scrollbars
              --window-size="$size" --virtual-time-budget=3000)
  if [[ $mode == dom ]]; then
    timeout 60 "$browser" "${args[@]}" --dump-dom "$target" 2>/dev/null
  else
    timeout 60 "$browser" "${args[@]}" --screenshot="$4" "$target" >/dev/null 2>&1
  fi
}

# The form as a reader fills it: a local page that posts it on load.
cat >"$work/lookup.html" <<HTML
<!DOCTYPE html><meta charset="utf-8"><form method="post" action="$url/s/$code/teacher">
<input name="name" value="$teacher"><input name="code" value="$teacher_code"></form>
<script>document.forms[0].submit()</script>
HTML

fail=0
check() {  # check WHAT TEXT DOM
  if grep -q -- "$2" <<<"$3"; then echo "ok: $1"; else echo "FAILED: $1 (no \"$2\")"; fail=1; fi
}
school_dom=$(browse 360,800 dom "$url/s/$code/")
check "school page lists the classes" "班级课表" "$school_dom"
check "school page has the teacher form" 'name="code"' "$school_dom"
teacher_dom=$(browse 360,800 dom "file://$work/lookup.html")
check "teacher page is the teacher's week" "<title>$teacher 的课表" "$teacher_dom"
check "teacher page shows a timetable" "星期一" "$teacher_dom"

mkdir -p "$shots"
browse 360,800 shot "$url/s/$code/" "$shots/lookup-school-phone.png"
browse 1280,800 shot "$url/s/$code/" "$shots/lookup-school-desktop.png"
browse 360,800 shot "file://$work/lookup.html" "$shots/lookup-teacher-phone.png"
browse 1280,800 shot "file://$work/lookup.html" "$shots/lookup-teacher-desktop.png"
for shot in lookup-school-phone lookup-school-desktop lookup-teacher-phone lookup-teacher-desktop; do
  [[ -s "$shots/$shot.png" ]] && echo "ok: screenshot $shot.png" || { echo "FAILED: no screenshot $shot.png"; fail=1; }
done
exit $fail
