/*
 * Turns a class's entries, a grade's catalogue or the model's classes into check-list rows whose
 * first cell is the name.
 */
#include "editing/rule_dialogs/course_rows.h"

#include "common/text_format.h"

namespace kestrin {

bool HasAnyHours(const CourseHours& entry) {
    return entry.weeklyHours > 0 || entry.eveningHours > 0 || entry.earlyHours > 0;
}

std::vector<CheckRow> ClassCourseRows(const SchoolClass& schoolClass, bool onlyWithHours) {
    std::vector<CheckRow> rows;
    schoolClass.forEachEntry([&](const CourseHours& e) {
        if (onlyWithHours && !HasAnyHours(e)) return;
        rows.push_back(
            {{e.course, Format("%.1f", static_cast<double>(e.weeklyHours)),
              Format("%.1f", static_cast<double>(e.eveningHours)), Format("%.1f", static_cast<double>(e.earlyHours))},
             true});
    });
    return rows;
}

std::vector<CheckRow> CatalogueCourseRows(const Grade& grade) {
    std::vector<CheckRow> rows;
    for (const CourseHours& c : grade.courses) {
        // Any weekly hours between 0 and 1 show as "0.5"; from 1 up the value is truncated, so 2.5
        // shows as "2".
        std::string hours = "0.5";
        if (c.weeklyHours >= 1)
            hours = Format("%d", static_cast<int>(c.weeklyHours));
        else if (c.weeklyHours == 0)
            hours = "0";
        // The two last cells stay empty, so catalogue rows have four cells like class rows.
        rows.push_back({{c.course, hours, "", ""}, false});
    }
    return rows;
}

std::vector<CheckRow> ClassRows(const SchoolModel& m, const std::string* gradeName) {
    std::vector<CheckRow> rows;
    for (const SchoolClass& c : m.classes)
        if (!gradeName || c.gradeName == *gradeName) rows.push_back({{c.name}, true});
    return rows;
}

}  // namespace kestrin
