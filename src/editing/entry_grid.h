// The rows and columns of the weekly-hours and teaching-assignment grids:
// classes grade by grade, courses as the course step lists them; and the
// tab-separated blocks a spreadsheet program copies.
#pragma once

#include "editing/course_step.h"
#include "model/school_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

struct GridRow {
    std::string className;
    std::string gradeName;
};

// Every class, the grades in model order and each grade's classes in model
// order; classes of no known grade last.
std::vector<GridRow> EntryGridRows(const SchoolModel& m);
std::vector<std::string> EntryGridColumns(const CourseStep& courses);

// A block of text copied from a spreadsheet: lines split at "\n" (a "\r"
// before it dropped, a last empty line ignored), cells at "\t".
std::vector<std::vector<std::string>> SplitPastedBlock(std::string_view text);

}  // namespace kestrin
