// The printed side of 选班排课: every student's week in the school's
// timetable template, one workbook per administrative class with a sheet per
// student; the teaching-class rosters (教学班名单) as one workbook with a
// sheet per teaching class; and the rooms of the teaching classes with their
// weeks, one sheet per room.
//
//   folder/学生课表/<class>学生课表.xls   sheets "<学号> <姓名>"
//   folder/走班教室课表.xls               sheets "<room>"
//   <roster file>                        sheets "<teaching class>"
#pragma once

#include "exchange/template_layout.h"
#include "model/school_model.h"
#include "workbook/workbook_io.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kestrin::spreadsheet {

inline constexpr const char* kStudentBooksFolder = "学生课表";
inline constexpr const char* kTeachingRoomBook = "走班教室课表.xls";

// What a printed cell of a student's week shows: the class's lesson as the
// class timetable shows it ("语文" and the teacher below), at a block slot
// the teaching class with its teacher and room below, "自习" when the
// student takes none of the block.
std::string StudentTableCellText(const SchoolModel& model, const Student& student, int day, int period);

// Fills one student's week into the template block at `offset`.
void FillStudentTable(Sheet& sheet, const TemplateLayout& layout, const SchoolModel& model, const Student& student,
                      CellPos offset = {});

struct StudentBooksResult {
    int written = 0;                    // workbooks saved
    std::vector<std::string> failures;  // one line per workbook not written
    bool ok() const { return failures.empty(); }
};

// One workbook per administrative class of the students, and the workbook of
// the teaching classes' rooms, under `folder` (made when missing).
StudentBooksResult WriteStudentWorkbooks(const SchoolModel& model, const Workbook& templateBook,
                                         const TemplateLayout& layout, const std::filesystem::path& folder);

// Every teaching class's roster: a heading with teacher, room and block
// slots, then 学号, 姓名, 性别 and 行政班 of each student.
SaveResult WriteRosterWorkbook(const SchoolModel& model, const std::filesystem::path& path);

}  // namespace kestrin::spreadsheet
