// The sheets "班级总表" and "教师总表" of the data workbook: every class (or
// teacher) on one row, its raw timetable cell texts under one block of 15
// period columns per weekday, so that the timetables can be read back.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"
#include "workbook/workbook.h"

#include <set>
#include <string>
#include <string_view>

namespace kestrin {

inline constexpr int kMasterPeriodsPerDay = 15;
inline constexpr int kMasterFirstDataRow = 2;

// The column of a day (1..7) and period (1..15): blocks start at column 1.
inline constexpr int MasterColumn(int day, int period) { return 1 + kMasterPeriodsPerDay * (day - 1) + (period - 1); }

// Add the sheet and write the day blocks and one row per class (teacher).
// A sheet that cannot be added is reported and false is returned.
bool WriteClassMasterSheet(const SchoolModel& model, spreadsheet::Workbook& workbook, Prompter& prompter);
bool WriteTeacherMasterSheet(const SchoolModel& model, spreadsheet::Workbook& workbook, Prompter& prompter);

// Teacher names the import keeps as written, blanks and all, because their
// blank-free form names another teacher.
using KeptTeacherNames = std::set<std::string, std::less<>>;

// A lesson text of a sheet without its blanks, except in the kept teacher
// names before their ":".
std::string CleanLessonText(std::string_view raw, const KeptTeacherNames& kept);

// Store every non-empty text of a known class's (teacher's) row as its
// timetable cell. Returns the number of rows of known classes (teachers)
// read; 0 when the sheet is missing. Unknown names are passed over. Names
// and cells lose their blanks, except the kept teacher names.
int ReadClassMasterSheet(SchoolModel& model, const spreadsheet::Workbook& workbook,
                         const KeptTeacherNames& kept = {});
int ReadTeacherMasterSheet(SchoolModel& model, const spreadsheet::Workbook& workbook,
                           const KeptTeacherNames& kept = {});

}  // namespace kestrin
