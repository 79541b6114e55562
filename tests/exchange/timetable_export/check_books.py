"""Reads the side-by-side class workbook ("班级课表.xls", one sheet per grade)
with xlrd and checks that every class has its own copy of the template block:
its title, its lessons, and the template's merged cells and column widths
shifted by the block's offset. The template is taken from a class file of
the one-file-per-timetable export.
usage: check_books.py DUMP.json BOOK.xls ONE_CLASS_FILE.xls"""
import json
import sys

import xlrd

from check_timetables import layout, shown


def widths(sheet, columns):
    return [sheet.colinfo_map[c].width if c in sheet.colinfo_map else None for c in columns]


def main():
    dump = json.load(open(sys.argv[1], encoding="utf-8"))
    book = xlrd.open_workbook(sys.argv[2], formatting_info=True)
    template = xlrd.open_workbook(sys.argv[3], formatting_info=True).sheet_by_index(0)
    w = template.ncols
    merges = sorted(template.merged_cells)
    cols, rows = layout(template)
    problems, blocks = [], 0
    for grade in dict.fromkeys(c["gradeName"] for c in dump["classes"]):
        sheet = book.sheet_by_name(grade)
        classes = [c for c in dump["classes"] if c["gradeName"] == grade]
        for i, c in enumerate(classes):
            off = i * w
            blocks += 1
            if sheet.cell_value(1, off) != "班级：" + c["name"]:
                problems.append(f"{grade} block {i}: title {sheet.cell_value(1, off)!r}")
            for d in range(1, dump["daysPerWeek"] + 1):
                for p in range(1, min(dump["periodsPerDay"], 14) + 1):
                    cell = c["timetable"][d][p]
                    if cell and sheet.cell_value(rows[p], cols[d] + off) != shown(cell, True):
                        problems.append(f"{c['name']}: day {d} period {p}")
            shifted = sorted((r0, r1, c0 + off, c1 + off) for r0, r1, c0, c1 in merges)
            have = sorted(m for m in sheet.merged_cells if off <= m[2] < off + w)
            if have != shifted:
                problems.append(f"{c['name']}: merges {have} instead of {shifted}")
            if widths(sheet, range(off, off + w)) != widths(template, range(w)):
                problems.append(f"{c['name']}: column widths differ from the template's")
    for p in problems[:20]:
        print("FAIL  " + p)
    print(f"{blocks} class blocks side by side read by xlrd; {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
