#!/usr/bin/env bash
# The timetable workbooks of the demo school read by independent tools:
# python3-xlrd finds each title and each lesson at its weekday column and
# period row (checked against `kestrin-cli dump`), and LibreOffice, when
# installed, opens a teacher, a class and the whole-school workbook.
# usage: interop.sh CLI DEMO WORKDIR          exit 77 = skipped
set -u
cli=$1 demo=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
PY=/usr/bin/python3
if ! $PY -c 'import xlrd' 2>/dev/null; then echo "python3-xlrd missing: skipped"; exit 77; fi
rm -rf "$work" && mkdir -p "$work"
export XDG_DATA_HOME=$work/data HOME=$work/home

"$cli" timetables "$demo" -o "$work/out" --yes > "$work/export.log" 2>&1 || { echo "export failed"; cat "$work/export.log"; exit 1; }
"$cli" dump "$demo" > "$work/dump.json" || { echo "dump failed"; exit 1; }
$PY "$here/check_timetables.py" "$work/dump.json" "$work/out" || exit 1

if command -v soffice > /dev/null; then
  teacher=$(find "$work/out/教师课表" -name '*.xls' | head -1)
  class=$(find "$work/out/班级课表" -name '*.xls' | head -1)
  for f in "$teacher" "$class" "$work/out/学校总课表.xls"; do
    mkdir -p "$work/csv"
    soffice -env:UserInstallation=file://$work/lo --headless --convert-to csv:"Text - txt - csv (StarCalc)":44,34,76 \
      --outdir "$work/csv" "$f" > /dev/null 2>&1
    csv=$work/csv/$(basename "${f%.xls}").csv
    if [ -s "$csv" ]; then echo "ok    LibreOffice opens $(basename "$f")"; else echo "FAIL  LibreOffice cannot open $f"; exit 1; fi
    grep -q -e '教师：' -e '班级：' -e '星期一' "$csv" || { echo "FAIL  $(basename "$f"): no title in LibreOffice's view"; exit 1; }
  done
else
  echo "LibreOffice not installed: its check was not run"
fi
exit 0
