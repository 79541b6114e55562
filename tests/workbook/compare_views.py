#!/usr/bin/python3
"""Our view of a workbook (`kestrin-cli sheet --json`) against an independent
reader's (oracles' xlrd_read.py / openpyxl_read.py with "*"): the same cells,
merges, widths, heights, hidden rows and columns, and for every cell we call
formatted the same font, size, bold, alignment, wrap, borders and number format.
usage: compare_views.py OURS.json THEIRS.json      exit 1 on a difference"""
import json, sys

ours, theirs = (json.load(open(p, encoding="utf-8")) for p in sys.argv[1:3])
diffs = []
HALIGN = {"centerContinuous": "centre-across"} if theirs["reader"].startswith("xlrd") else {}
for a, b in zip(ours["sheets"], theirs["sheets"]):
    n = a["name"]
    if a["name"] != b["name"]: diffs.append(f"name {a['name']} / {b['name']}")
    for key in ("cells", "merges", "hidden_cols", "hidden_rows"):
        x, y = a[key], b[key]
        if isinstance(x, list): x, y = sorted(x), sorted(y)
        if x != y: diffs.append(f"{n}: {key} {x} / {y}")
    for key in ("col_widths", "row_heights"):
        for k, v in a[key].items():
            if abs(b[key].get(k, -1) - v) > 1e-6: diffs.append(f"{n}: {key}[{k}] {v} / {b[key].get(k)}")
    for ref, s in a["styles"].items():
        t = b["styles"].get(ref)
        if t is None: diffs.append(f"{n}!{ref}: no format in the other reader"); continue
        want = dict(s, halign=HALIGN.get(s["halign"], s["halign"]))
        for k in ("font", "size", "bold", "halign", "valign", "wrap", "borders", "num_format"):
            if want[k] != t[k]: diffs.append(f"{n}!{ref}: {k} {want[k]!r} / {t[k]!r}")
for d in diffs[:30]: print("  DIFF", d)
print(f"  {'same' if not diffs else f'{len(diffs)} differences'} ({ours['reader']} / {theirs['reader']})")
sys.exit(1 if diffs else 0)
