#!/usr/bin/env bash
# The timetable workbooks of the demo school read by independent tools:
# python3-xlrd finds each title and each lesson at its weekday column and
# period row (checked against `kestrin-cli dump`), and LibreOffice, when
# installed, opens every workbook written and shows its title. The
# side-by-side workbook keeps the template's merges and widths per block.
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

"$cli" timetables "$demo" -o "$work/books" --mode 1 --yes > "$work/books.log" 2>&1 || { echo "side-by-side export failed"; cat "$work/books.log"; exit 1; }
one=$(find "$work/out/班级课表" -name '*.xls' | head -1)
$PY "$here/check_books.py" "$work/dump.json" "$work/books/班级课表.xls" "$one" || exit 1

if command -v soffice > /dev/null; then
  # One LibreOffice run converts every workbook the export wrote.
  find "$work/out" -name '*.xls' -print0 | xargs -0 soffice -env:UserInstallation=file://$work/lo --headless \
    --convert-to csv:"Text - txt - csv (StarCalc)":44,34,76 --outdir "$work/csv" > /dev/null 2>&1
  opened=0 failed=0
  while IFS= read -r -d '' f; do
    csv=$work/csv/$(basename "${f%.xls}").csv
    if [ -s "$csv" ] && grep -q -e '教师：' -e '班级：' -e '教室名称：' -e '星期一' "$csv"; then
      opened=$((opened + 1))
    else
      echo "FAIL  LibreOffice does not show $f"; failed=$((failed + 1))
    fi
  done < <(find "$work/out" -name '*.xls' -print0)
  echo "LibreOffice opened $opened workbooks with their titles; $failed failed"
  [ "$failed" -eq 0 ] || exit 1
else
  echo "LibreOffice not installed: its check was not run"
fi
exit 0
