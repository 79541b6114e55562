// The summary template "学校总课表.xls" is built from when the school has
// none of its own: classes and teachers, each in a horizontal sheet (one
// line pair per class or teacher, one block of 14 period columns per
// weekday) and in a vertical sheet (the same turned on its side).
#pragma once

#include "workbook/workbook.h"

namespace kestrin::spreadsheet {

inline constexpr const char* kClassHorizontalSheet = "横向";
inline constexpr const char* kClassVerticalSheet = "纵向";
inline constexpr const char* kTeacherHorizontalSheet = "教师总表横向";
inline constexpr const char* kTeacherVerticalSheet = "教师总表纵向";

// Positions shared by the template and the writer that fills it. Every
// class or teacher takes two cells per slot: the course, then the name.
namespace summary_layout {
inline constexpr int kPeriodsPerBlock = 14;
inline constexpr int kFirstDataRow = 2;
// Horizontal: column 0 the names, day d's block from column 1 + 14 (d - 1).
inline constexpr int kFirstBlockColumn = 1;
// Vertical: column 0 the weekdays, column 1 the periods, names across row 0.
inline constexpr int kRowsPerDay = 2 * kPeriodsPerBlock;
inline constexpr int kFirstNameColumn = 2;

inline int HorizontalColumn(int day, int period) {
    return kFirstBlockColumn + kPeriodsPerBlock * (day - 1) + (period - 1);
}
inline int VerticalRow(int day, int period) { return kFirstDataRow + kRowsPerDay * (day - 1) + 2 * (period - 1); }
}  // namespace summary_layout

Workbook BuildDefaultSummaryTemplate();

}  // namespace kestrin::spreadsheet
