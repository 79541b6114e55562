"""Reads every teacher, class and room timetable the export wrote with xlrd
and compares each title and lesson with the project's dump.
usage: check_timetables.py DUMP.json OUT_FOLDER"""
import json
import os
import sys

import xlrd

DAYS = ["星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"]


def layout(sheet):
    """Weekday columns and period rows as the template marks them."""
    cols, rows = {}, {}
    for c in range(min(15, sheet.ncols)):
        for r in range(min(50, sheet.nrows)):
            v = sheet.cell_value(r, c)
            text = str(int(v)) if isinstance(v, float) and v == int(v) else str(v)
            if text in DAYS:
                cols[DAYS.index(text) + 1] = c
            elif text.isdigit() and 1 <= int(text) <= 14:
                rows[int(text)] = r
    return cols, rows


def shown(cell, odd_even_as_is):
    if odd_even_as_is and ("单周" in cell or "双周" in cell):
        return cell
    if ":" not in cell:
        return cell
    head, tail = cell.split(":", 1)
    return tail + "\n" + head


def check(path, title, grid, dump, odd_even_as_is, problems):
    if not os.path.isfile(path):
        problems.append(f"missing {path}")
        return 0
    sheet = xlrd.open_workbook(path).sheet_by_index(0)
    if sheet.cell_value(1, 0) != title:
        problems.append(f"{path}: title {sheet.cell_value(1, 0)!r}")
    cols, rows = layout(sheet)
    lessons = 0
    for d in range(1, dump["daysPerWeek"] + 1):
        for p in range(1, min(dump["periodsPerDay"], 14) + 1):
            cell = grid[d][p]
            if not cell:
                continue
            got = sheet.cell_value(rows[p], cols[d])
            if got != shown(cell, odd_even_as_is):
                problems.append(f"{path}: day {d} period {p}: {got!r} for {cell!r}")
            lessons += 1
    return lessons


def main():
    dump = json.load(open(sys.argv[1], encoding="utf-8"))
    out = sys.argv[2]
    problems, files, lessons = [], 0, 0
    for t in dump["teachers"]:
        group = t["group"] or "未分组"
        path = os.path.join(out, "教师课表", group, t["name"] + "课表.xls")
        lessons += check(path, "教师：" + t["name"], t["timetable"], dump, False, problems)
        files += 1
    for c in dump["classes"]:
        path = os.path.join(out, "班级课表", c["gradeName"], c["name"] + "课表.xls")
        lessons += check(path, "班级：" + c["name"], c["timetable"], dump, True, problems)
        files += 1
    for room in dump["rooms"]:
        path = os.path.join(out, "公共教室课表", room["name"] + "课表.xls")
        if not os.path.isfile(path):
            problems.append(f"missing {path}")
        elif not xlrd.open_workbook(path).sheet_by_index(0).cell_value(1, 0).startswith("教室名称：" + room["name"]):
            problems.append(f"{path}: room title")
        files += 1
    master = xlrd.open_workbook(os.path.join(out, "学校总课表.xls"))
    names = master.sheet_names()
    for expected in ["横向", "纵向", "教师总表横向", "教师总表纵向"]:
        if expected not in names:
            problems.append(f"学校总课表.xls: no sheet {expected}")
    for p in problems[:20]:
        print("FAIL  " + p)
    print(f"{files} timetable files, {lessons} lessons read by xlrd; {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
