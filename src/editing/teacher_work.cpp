#include "editing/teacher_work.h"

#include "common/text_format.h"

namespace kestrin {

std::string TeacherWorkTitle(std::string_view teacher) { return std::string(teacher) + "老师课程安排详情"; }

std::vector<std::array<std::string, 3>> TeacherWorkRows(const SchoolModel& m, std::string_view teacher) {
    std::vector<std::array<std::string, 3>> rows;
    if (teacher.empty()) return rows;
    for (const SchoolClass& c : m.classes)
        c.forEachEntry([&](const CourseHours& e) {
            if (e.teacher == teacher) rows.push_back({c.name, e.course, Format("%.f", static_cast<double>(e.weeklyHours))});
        });
    return rows;
}

}  // namespace kestrin
