#!/usr/bin/python3
"""Reads an exported data workbook with xlrd, an independent reader, and
checks its sheet names in order (the settings sheets last) and the header
row of every sheet the workbook format names.
usage: check_sheets.py DATA.xls"""
import sys

import xlrd

DAYS = ["星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"]
HEADERS = {
    "学校信息": ["学校名称", "学年度", "学期", "每周天数", "每天节数", "上午节数", "下午节数", "晚自习节数", "早自习节数"],
    "年级": ["年级名称", "班级数"],
    "课时": [""] + DAYS,
    "课程": ["课程容量", "是否主科", "课程名称"],
    "晚课时": ["课程容量", "是否主科", "课程名称"],
    "早课时": ["课程容量", "是否主科", "课程名称"],
    "教师": ["教师姓名", "锁定状态", "所属教研组"],
    "教师任课": [""],
    "互斥": ["教师一", "教师二"],
    "教师课表约束": ["教师", "星期", "节次", "备注"],
    "班级课表约束": ["班级", "星期", "节次", "备注"],
    "连堂": ["班级", "课程", "连堂次数"],
    "合班": ["教师", "课程", "班级1", "班级2", "班级3", "班级4", "班级5"],
    "课程特征": ["班级", "课程", "星期", "节次", "标志"],
    "课时分布": ["年级", "课程", "星期", "节次"],
    "手工预排": ["班级", "星期", "节次", "课程"],
    "公共教室": ["教室名称", "容量（班）", "班级", "课程"],
    "班级": ["班级名称"],
    "班级总表": [""] + [DAYS[0]] + [""] * 14 + [DAYS[1]],
    "教师总表": [""] + [DAYS[0]] + [""] * 14 + [DAYS[1]],
    "待排课": ["班级", "课表"],
}
# The scheduling settings travel in sheets after the ones above.
SETTINGS_SHEETS = ["课程同步", "排课选项", "课程最大排课次数", "教师最大排课次数", "排课特征"]


def main(path):
    book = xlrd.open_workbook(path)
    names = book.sheet_names()
    problems = []
    if names != list(HEADERS) + SETTINGS_SHEETS:
        problems.append("sheets: %s" % names)
    for name, header in HEADERS.items():
        if name not in names:
            continue
        sheet = book.sheet_by_name(name)
        row = [sheet.cell_value(0, c) if c < sheet.ncols else "" for c in range(len(header))]
        if row != header:
            problems.append("%s: header %s" % (name, row))
    master = book.sheet_by_name("班级总表")
    if master.cell_value(1, 1) != "1" or master.cell_value(1, 15) != "15":
        problems.append("班级总表: period row %s" % master.row_values(1)[:16])
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
