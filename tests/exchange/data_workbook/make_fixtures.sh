#!/bin/bash
# Remakes hand_workbook.xlsx and hand_workbook.xls: the workbook typed with
# openpyxl, then opened and saved by LibreOffice in both formats, as a
# school would hand it over. Run by hand (needs python3-openpyxl and
# libreoffice-calc); the tests only read the committed files.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/typed" "$work/profile"
/usr/bin/python3 "$here/make_hand_workbook.py" "$work/typed/hand_workbook.xlsx"
for format in xls xlsx; do
  soffice -env:UserInstallation=file://$work/profile --headless \
    --convert-to "$format" --outdir "$work/$format" "$work/typed/hand_workbook.xlsx" >/dev/null
  cp "$work/$format/hand_workbook.$format" "$here/hand_workbook.$format"
done
ls -l "$here"/hand_workbook.*
