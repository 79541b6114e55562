#!/usr/bin/env bash
# The exported data workbook in independent tools: python3-xlrd reads its
# sheets and header rows; when LibreOffice is installed, a copy it saved as
# .xlsx imports to the same school.
# usage: interop.sh CLI PROJECT WORKDIR     exit 77 = skipped
set -u
cli=$1 project=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
if ! /usr/bin/python3 -c 'import xlrd' 2>/dev/null; then echo "python3-xlrd missing: skipped"; exit 77; fi
rm -rf "$work" && mkdir -p "$work"
"$cli" export "$project" -o "$work/data.xls" >/dev/null || { echo "export failed"; exit 1; }
/usr/bin/python3 "$here/check_sheets.py" "$work/data.xls" || { echo "FAIL  xlrd sees other sheets or headers"; exit 1; }
echo "ok    data.xls read by xlrd"
if ! command -v soffice >/dev/null; then echo "soffice missing: LibreOffice step left out"; exit 0; fi
mkdir -p "$work/lo" "$work/profile"
soffice -env:UserInstallation=file://$work/profile --headless --convert-to xlsx --outdir "$work/lo" "$work/data.xls" \
  >/dev/null 2>&1 || { echo "FAIL  LibreOffice could not open data.xls"; exit 1; }
"$cli" import "$work/data.xls" -o "$work/ours" >/dev/null || { echo "FAIL  import of data.xls"; exit 1; }
"$cli" import "$work/lo/data.xlsx" -o "$work/lo" >/dev/null || { echo "FAIL  import of LibreOffice's copy"; exit 1; }
"$cli" dump "$work/ours.qvtbx" > "$work/ours.json" && "$cli" dump "$work/lo.qvtbx" > "$work/lo.json" || exit 1
cmp -s "$work/ours.json" "$work/lo.json" || { echo "FAIL  LibreOffice's copy imports differently"; diff "$work/ours.json" "$work/lo.json" | head -20; exit 1; }
echo "ok    LibreOffice's copy as .xlsx imports to the same school"
