#!/usr/bin/env bash
# Interoperability of the workbook component with independent tools:
#  1. files we write are read by python3-xlrd (.xls) and python3-openpyxl
#     (.xlsx) as the shared test workbook (oracles/check.py);
#     A workbook with one cell per kind of format reads the same in them
#     as in `kestrin-cli sheet --json` (compare_views.py);
#  2. 3000 strings we write into one .xls read back identical in xlrd;
#  3. fixtures written by xlwt, openpyxl and LibreOffice read the same in
#     `kestrin-cli sheet --json`;
#  4. LibreOffice templates filled in a few cells and saved by us keep
#     everything else, for xlrd/openpyxl (oracles/wb_diff.py) and for us;
#  5. when LibreOffice is installed, it reads what we write (a manual step
#     where it is not: CI installs only the python readers).
# usage: interop.sh TOOL CLI ORACLES FIXTURES WORKDIR     exit 77 = skipped
set -u
tool=$1 cli=$2 oracles=$3 fixtures=$4 work=$5
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -f "$oracles/check.py" ]; then echo "oracles not found at $oracles: skipped"; exit 77; fi
if ! /usr/bin/python3 -c 'import xlrd, openpyxl' 2>/dev/null; then echo "python3-xlrd/openpyxl missing: skipped"; exit 77; fi
rm -rf "$work" && mkdir -p "$work" && cp -r "$oracles" "$work/oracles" && chmod -R u+w "$work"
o=$work/oracles PY=/usr/bin/python3
failures=0
check() {  # NAME, then a command whose status decides
  local name=$1 log; shift
  if log=$("$@" 2>&1); then echo "ok    $name"; else echo "FAIL  $name"; echo "$log" | sed 's/^/      /'; failures=$((failures + 1)); fi
}

"$tool" spec "$work/ours.xls" && "$tool" spec "$work/ours.xlsx" || { echo "cannot write"; exit 1; }
check "ours.xls read by xlrd" bash -c "$PY '$o/xlrd_read.py' '$work/ours.xls' | $PY '$o/check.py'"
check "ours.xlsx read by openpyxl" bash -c "$PY '$o/openpyxl_read.py' '$work/ours.xlsx' | $PY '$o/check.py'"
check "ours.xlsx read by xlrd" bash -c "$PY '$o/xlrd_read.py' '$work/ours.xlsx' | $PY '$o/check.py'"
check "ours.xls read by us" bash -c "'$cli' sheet --json '$work/ours.xls' | $PY '$o/check.py'"
check "ours.xlsx read by us" bash -c "'$cli' sheet --json '$work/ours.xlsx' | $PY '$o/check.py'"

"$tool" formats "$work/formats.xls" && "$tool" formats "$work/formats.xlsx" || { echo "cannot write formats"; exit 1; }
for f in formats.xls formats.xlsx; do
  reader=xlrd_read.py; [ "${f##*.}" = xlsx ] && reader=openpyxl_read.py
  "$cli" sheet --json "$work/$f" > "$work/$f.ours.json" && $PY "$o/$reader" "$work/$f" '*' > "$work/$f.theirs.json"
  check "$f: ${reader%_read.py} sees every format as we do" $PY "$here/compare_views.py" "$work/$f.ours.json" "$work/$f.theirs.json"
done

"$tool" strings "$work/strings.xls" || { echo "cannot write strings"; exit 1; }
check "3000 shared strings read by xlrd" $PY - "$work/strings.xls" <<'PYEOF'
import sys, xlrd
def text(i):
    return f"row{i}" * (i % 7 + 1) if i % 3 == 0 else f"第{i}节 语文/数学 初二({i % 9 + 1})班 " + "课" * (i % 50)
sh = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
bad = [i for i in range(3000) if sh.cell_value(i, 0) != text(i)]
print(f"{3000 - len(bad)}/3000 identical" + (f", first bad row {bad[0] + 1}" if bad else ""))
sys.exit(1 if bad else 0)
PYEOF

for f in xlwt.xls openpyxl.xlsx lo.xls lo.xlsx; do
  [ -f "$fixtures/$f" ] || continue
  check "$f read by us" bash -c "'$cli' sheet --json '$fixtures/$f' | $PY '$o/check.py'"
done

for t in lo_template.xls lo_template.xlsx; do
  [ -f "$fixtures/$t" ] || continue
  filled=$work/filled.${t##*.}
  "$tool" fill "$fixtures/$t" "$filled" '课表模版!C4=语文' "课表模版!D5=数学
张老师" '课表模版!A2=班级：初一(1)班'
  check "$t filled by us keeps the rest" $PY "$o/wb_diff.py" "$fixtures/$t" "$filled" --changed '课表模版!C4,课表模版!D5,课表模版!A2'
  check "$t filled by us reads as filled" bash -c "'$cli' sheet --json '$filled' | $PY -c '
import json, sys
cells = json.load(sys.stdin)[\"sheets\"][0][\"cells\"]
sys.exit(0 if cells.get(\"C4\") == \"语文\" and cells.get(\"A2\") == \"班级：初一(1)班\" else 1)'"

  check "$t filled by us is the template but for the filled cells, in our reader" $PY - "$cli" "$fixtures/$t" "$filled" <<'PYEOF'
import json, subprocess, sys
def dump(path):
    return json.loads(subprocess.run([sys.argv[1], "sheet", "--json", path], capture_output=True, check=True).stdout)["sheets"]
before, after = dump(sys.argv[2]), dump(sys.argv[3])
for sheet in before + after:
    for ref in ("A2", "C4", "D5"):
        sheet["cells"].pop(ref, None)
sys.exit(0 if before == after else 1)
PYEOF
done

if command -v soffice >/dev/null; then
  for f in ours.xls ours.xlsx; do
    check "$f read by LibreOffice" bash -c "timeout 300 $PY '$o/lo_read.py' '$work/$f' | $PY '$o/check.py'"
  done
  check "filled template read by LibreOffice" bash -c "timeout 300 $PY '$o/lo_read.py' '$work/filled.xls' | grep -q '初一(1)班'"
else
  echo "skip  LibreOffice checks (soffice not installed)"
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
