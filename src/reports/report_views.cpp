/*
 * Builds read-only report rows from the model: one teacher's assignments, taken from every class's
 * main and minor course lists; quality rows narrowed to one class by text match; and each public
 * room's week and load, read from class timetables. The room views count lessons through
 * LessonsOfCourseInCell and CountRoomClasses. Days and periods are clamped to the grid bounds
 * before any timetable cell is read.
 */
#include "reports/report_views.h"

#include "rules/counting.h"

#include <algorithm>
#include <cstdio>

namespace kestrin {
namespace {

// The calendar a room's week covers, kept inside the grid's bounds.
int BoundedDays(const SchoolInfo& info) { return std::clamp(info.daysPerWeek, 0, kMaxDays); }
// Clamping keeps timetable.at within stored periods; a zero or negative periodsPerDay yields 0, so
// the room views get an empty week instead of a bad index.
int BoundedPeriods(const SchoolInfo& info) { return std::clamp(info.periodsPerDay, 0, kMaxUsablePeriods); }

// A finding names a school, teacher, class or room with "："; headers and
// closing lines have none.
bool IsFinding(std::string_view row) { return row.find("：") != std::string_view::npos; }

}  // namespace

std::vector<TeacherAssignment> TeacherAssignments(const SchoolModel& m, std::string_view teacher) {
    std::vector<TeacherAssignment> rows;
    // Entries with no teacher hold an empty name and would all match an empty query, so an empty
    // teacher returns no rows.
    if (teacher.empty()) return rows;
    for (const SchoolClass& c : m.classes) {
        for (const auto* list : {&c.mainCourses, &c.minorCourses}) {
            for (const CourseHours& e : *list) {
                if (e.teacher != teacher) continue;
                char hours[32];
                // "%.f" has precision zero, so the hours print whole and rounded, e.g. 3.6 prints
                // "4".
                std::snprintf(hours, sizeof hours, "%.f", static_cast<double>(e.weeklyHours));
                rows.push_back({c.name, e.course, hours});
            }
        }
    }
    return rows;
}

std::vector<std::string> QualityRowsOfClass(const std::vector<std::string>& rows, std::string_view className) {
    // With no class name every row is returned, headers and findings alike.
    if (className.empty()) return rows;
    // This is a substring test, so the mark is found anywhere in the row's text.
    const std::string mark = "班级：" + std::string(className);
    std::vector<std::string> kept;
    for (const std::string& row : rows) {
        // Rows without "：" are headers or closing lines and are always kept, which keeps each
        // section's frame around the class's findings.
        if (!IsFinding(row) || row.find(mark) != std::string::npos) kept.push_back(row);
    }
    return kept;
}

RoomWeek BuildRoomWeek(const SchoolModel& m, const PublicRoom& room) {
    RoomWeek week;
    week.days = BoundedDays(m.info);
    week.periods = BoundedPeriods(m.info);
    // Every cell starts empty; the loops below only append to cells.
    week.cells.assign(week.days, std::vector<std::string>(week.periods));
    for (const std::string& className : room.classes) {
        const SchoolClass* c = m.FindClass(className);
        // Class names the model does not know are skipped, not reported.
        if (!c) continue;
        for (int d = 1; d <= week.days; ++d) {
            for (int p = 1; p <= week.periods; ++p) {
                const std::string& cell = c->timetable.at(d, p);
                for (const std::string& course : room.courses) {
                    // A cell counts for the course when its course part matches or, in an odd/even
                    // pair cell, when either half matches.
                    if (LessonsOfCourseInCell(cell, course) == 0) continue;
                    std::string& text = week.cells[d - 1][p - 1];
                    // Several lessons in one slot share the cell, one "class:course" per line, in
                    // the room's class order and then its course order.
                    if (!text.empty()) text += "\n";
                    text += c->name + ":" + course;
                }
            }
        }
    }
    return week;
}

std::vector<RoomUsage> RoomUsages(const SchoolModel& m) {
    std::vector<RoomUsage> rows;
    const int days = BoundedDays(m.info), periods = BoundedPeriods(m.info);
    for (const PublicRoom& room : m.rooms) {
        RoomUsage row;
        row.room = room.name;
        row.capacity = room.capacity;
        for (int d = 1; d <= days; ++d)
            for (int p = 1; p <= periods; ++p)
                row.busiestSlot = std::max(row.busiestSlot, CountRoomClasses(m, room, d, p));
        for (const std::string& className : room.classes) {
            const SchoolClass* c = m.FindClass(className);
            if (!c) continue;
            for (const std::string& course : room.courses) {
                int n = 0;
                for (int d = 1; d <= days; ++d)
                    for (int p = 1; p <= periods; ++p) n += LessonsOfCourseInCell(c->timetable.at(d, p), course);
                // Pairs with no lessons add nothing to lessons or detail, but every room still
                // gets a row, even with zero lessons.
                if (n == 0) continue;
                row.lessons += n;
                row.detail += "[" + c->name + ":" + course + "(" + std::to_string(n) + ")]  ";
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace kestrin
