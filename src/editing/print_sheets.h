// What a printed page or a PDF page holds: a title, a line naming the
// school and term, and a table of texts. Built from the timetable displays
// and the quality report, one sheet per page.
#pragma once

#include "model/school_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

struct PrintSheet {
    std::string title;     // "初一(1)班课程表", "王芳老师课程表", …
    std::string subtitle;  // school, school year and term
    // Above the cells; with row headers the first one heads them.
    std::vector<std::string> columnHeaders;
    std::vector<std::string> rowHeaders;  // one per row, may be empty
    std::vector<std::vector<std::string>> cells;
};

// A class's or a teacher's week: days across, periods down.
PrintSheet ClassWeekSheet(const SchoolModel& m, std::string_view className);
PrintSheet TeacherWeekSheet(const SchoolModel& m, std::string_view teacher);
// Every class of the grade, one sheet each, in model order; every class of
// the school for an empty grade name.
std::vector<PrintSheet> ClassWeekSheets(const SchoolModel& m, std::string_view grade);
// The school's master view, one sheet per day: classes down, that day's
// periods across.
std::vector<PrintSheet> SchoolTableSheets(const SchoolModel& m);
// The quality report, one row per line; a class name in the title when the
// rows were narrowed to that class.
PrintSheet QualitySheet(const SchoolModel& m, const std::vector<std::string>& rows, std::string_view className = {});

}  // namespace kestrin
