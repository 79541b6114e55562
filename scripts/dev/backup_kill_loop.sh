#!/usr/bin/env bash
# Kills `kestrin-cli clear` and `schedule` (both without -o, so each writes an
# automatic backup before it overwrites the project) at random moments, N
# times, then looks at the backup folder: no file may be empty or unreadable
# (temporary files of a killed backup aside), and every listed backup must
# restore.  Usage: scripts/dev/backup_kill_loop.sh [N] [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
n=${1:-1000}
cli=${2:-$root/build}/src/kestrin-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data
backups=$XDG_DATA_HOME/kestrin/qvtb_backup
cp "$root/samples/demo.qvtbx" "$work/school.qvtbx"
killed=0
for ((i = 0; i < n; ++i)); do
  if ((RANDOM % 2)); then
    "$cli" clear "$work/school.qvtbx" >/dev/null 2>&1 &
  else
    "$cli" schedule "$work/school.qvtbx" --seed $((i % 7 + 1)) --quiet >/dev/null 2>&1 &
  fi
  pid=$!
  sleep "0.0$((RANDOM % 60))"
  kill -KILL "$pid" 2>/dev/null && killed=$((killed + 1))
  wait "$pid" 2>/dev/null || true
  # A killed overwrite may leave the project itself unreadable only if the
  # safe save failed; then the run stops here.
  "$cli" info "$work/school.qvtbx" >/dev/null 2>&1 || { echo "project unreadable after kill $i" >&2; exit 1; }
done
folder=$(find "$work/data" -type d -name qvtb_backup | head -n 1)
[[ -n $folder ]] || { echo "no backup folder was made" >&2; exit 1; }
files=0 bad=0 temporary=0 restored=0
for f in "$folder"/* "$folder"/.*; do
  [[ -f $f ]] || continue
  case $(basename "$f") in
    .*.kestrin-tmp) temporary=$((temporary + 1)); continue ;;
  esac
  files=$((files + 1))
  if [[ ! -s $f ]] || ! "$cli" restore "$f" -o "$work/restored.qvtbx" >/dev/null 2>&1; then
    echo "damaged backup: $f" >&2
    bad=$((bad + 1))
  else
    restored=$((restored + 1))
  fi
done
listed=$("$cli" backups --folder "$folder" 2>/dev/null | grep -c . || true)
echo "runs $n, killed $killed; backup folder: $files files, $restored restore, $bad empty or unreadable, $temporary temporary leftovers; backups lists $listed lines"
((bad == 0))
