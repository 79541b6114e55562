#!/usr/bin/python3
"""Writes the hand-prepared data workbook (a small school typed in by hand,
with deliberate faults) as an .xlsx file: python3 make_hand_workbook.py OUT."""
import sys

import openpyxl

DAYS = ["星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"]


def sheet(book, name, rows):
    ws = book.create_sheet(name)
    for r, row in enumerate(rows, start=1):
        for c, value in enumerate(row, start=1):
            if value is not None:
                ws.cell(row=r, column=c, value=value)
    return ws


def master(book, name, rows):
    ws = book.create_sheet(name)
    for d, day in enumerate(DAYS):
        first = 2 + 15 * d
        ws.cell(row=1, column=first, value=day)
        ws.merge_cells(start_row=1, end_row=1, start_column=first, end_column=first + 14)
        for p in range(1, 16):
            ws.cell(row=2, column=first + p - 1, value=str(p))
    for r, (owner, cells) in enumerate(rows, start=3):
        ws.cell(row=r, column=1, value=owner)
        for (day, period), text in cells.items():
            ws.cell(row=r, column=2 + 15 * (day - 1) + period - 1, value=text)


def main(out):
    book = openpyxl.Workbook()
    book.remove(book.active)
    sheet(book, "学校信息", [
        ["学校名称", "学年度", "学期", "每周天数", "每天节数", "上午节数", "下午节数", "晚自习节数", "早自习节数"],
        ["砚川实验学校", "2026-2027", "1", 5, 7, 4, 3, 0, 0]])
    # Fault: brackets in a grade name; a grade of no classes.
    sheet(book, "年级", [["年级名称", "班级数"], ["初一", 2], ["高一（理）", 1], ["高三", 0]])
    sheet(book, "课时", [[None] + DAYS, ["初一", 7, 7, 7, 7, 7], ["高一理", 7, 7, 7, 7, 7]])
    sheet(book, "课程", [
        ["课程容量", "是否主科", "课程名称", "初一(1)班", "初一(2)班", "高一理(1)班"],
        [0, 1, "语文", 5, 5, 6],
        [0, 1, "数学", 5, 5, 5],
        [0, 0, "体育", 2, 2, None]])
    for name in ("晚课时", "早课时"):
        sheet(book, name, [["课程容量", "是否主科", "课程名称"]])
    sheet(book, "教师", [["教师姓名", "锁定状态", "所属教研组"],
                       ["王芳", "已锁定", "语文组"], ["李10", None, "语文组"], ["张伟", None, "数学组"]])
    # Fault: a class of the grade that has none; zeros for "no teacher".
    sheet(book, "教师任课", [
        [None, "初一(1)班", "初一(2)班", "高一理(1)班", "高三(1)班"],
        ["语文", "王芳", "王芳", "李10", "赵六"],
        ["数学", "张伟", 0, "0", None],
        ["体育", "刘洋", "刘洋", None, None]])
    sheet(book, "互斥", [["教师一", "教师二"], ["王芳", "张伟"]])
    sheet(book, "教师课表约束", [["教师", "星期", "节次", "备注"], ["张伟", "3", "1", "不排"]])
    sheet(book, "班级课表约束", [["班级", "星期", "节次", "备注"], ["初一（1）班", "5", "7", "不排"]])
    sheet(book, "连堂", [["班级", "课程", "连堂次数"], ["初一(1)班", "语文", 1]])
    sheet(book, "合班", [["教师", "课程", "班级1", "班级2", "班级3", "班级4", "班级5"],
                       ["刘洋", "体育", "初一(1)班", "初一(2)班"]])
    sheet(book, "课程特征", [["班级", "课程", "星期", "节次", "标志"], ["初一(1)班", "数学", 1, 1, "不排"]])
    sheet(book, "课时分布", [["年级", "课程", "星期", "节次"], ["初一", "语文", 1, "早读"]])
    sheet(book, "手工预排", [["班级", "星期", "节次", "课程"], ["初一(1)班", 1, 2, "王芳:语文"]])
    sheet(book, "公共教室", [["教室名称", "容量（班）", "班级", "课程"], ["操场", 2, None, "体育"]])
    master(book, "班级总表", [("初一(1)班", {(1, 2): "王芳:语文", (2, 1): "张伟:数学"})])
    master(book, "教师总表", [("王芳", {(1, 2): "初一(1)班:语文"}), ("张伟", {(2, 1): "初一(1)班:数学"})])
    # Fault: no "待排课" sheet although "班级总表" has a class.
    book.save(out)


if __name__ == "__main__":
    main(sys.argv[1])
