// The printed pages of the electives: a student's week (the administrative
// class's week with the student's teaching class, teacher and room at the
// block slots), every student of an administrative class one page each,
// and a teaching class's roster (教学班名单).
#pragma once

#include "editing/print_sheets.h"
#include "model/school_model.h"

#include <string_view>
#include <vector>

namespace kestrin {

PrintSheet StudentWeekSheet(const SchoolModel& m, const Student& student);
// The students of the administrative class in the grade's order.
std::vector<PrintSheet> ClassStudentWeekSheets(const SchoolModel& m, std::string_view className);
// One line per student (学号, 姓名, 性别, 行政班) under the class's teacher, room and block.
PrintSheet RosterSheet(const SchoolModel& m, const TeachingClass& teachingClass);

}  // namespace kestrin
