/*
 * Builds the title and the three-column rows of a teacher's assignment detail, moving class,
 * course and weekly hours of each TeacherAssignments result into one row, keeping that call's
 * order.
 */
#include "editing/teacher_work.h"

#include "reports/report_views.h"

namespace kestrin {

std::string TeacherWorkTitle(std::string_view teacher) { return std::string(teacher) + "老师课程安排详情"; }

std::vector<std::array<std::string, 3>> TeacherWorkRows(const SchoolModel& m, std::string_view teacher) {
    std::vector<std::array<std::string, 3>> rows;
    for (TeacherAssignment& a : TeacherAssignments(m, teacher))
        rows.push_back({std::move(a.className), std::move(a.course), std::move(a.weeklyHours)});
    return rows;
}

}  // namespace kestrin
