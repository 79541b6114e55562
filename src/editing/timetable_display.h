// What the timetable views show: the week of one class or one teacher with
// its row labels, the class's pending column, the title and the cell
// colours, and the school table of all classes. The views draw these as
// they are; every display reads the model afresh.
#pragma once

#include "model/school_model.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// Cell colours of the timetable views.
inline constexpr Rgb kColourGood{84, 139, 84};      // 适合, a teacher lesson without findings
inline constexpr Rgb kColourFair{102, 205, 170};    // 一般, a teacher lesson with findings
inline constexpr Rgb kColourWorst{139, 101, 8};     // 最差, or a class lesson with a problem
inline constexpr Rgb kColourMovable{173, 255, 47};  // 可调
inline constexpr Rgb kColourConfirm{255, 215, 0};   // 需确认: the move asks first

// The colour of a placement grade: 适合, 一般, and 最差 for the rest.
Rgb GradeColour(int grade);

inline constexpr const char* kPendingColumnTitle = "待排课";

struct TimetableDisplay {
    // "%s课程表(共%d节)"; nothing when the title stays as it was.
    std::optional<std::string> title;
    int days = 0;                        // day columns shown
    std::vector<std::string> rowLabels;  // one per period row
    // cells[row][day - 1], row = period - 1.
    std::vector<std::vector<std::string>> cells;
    std::vector<std::vector<std::optional<Rgb>>> colours;
    std::vector<std::string> pending;  // the class's pending lessons, packed
    // Colours of the pending column's rows; as many rows as the column shows
    // (it may show empty rows below the last pending lesson).
    std::vector<std::optional<Rgb>> pendingColours;
};

// Days and periods a view shows: a week of 0 days as 6, a day of 0 periods as 9.
int ShownDays(const SchoolInfo& info);
int ShownPeriods(const SchoolInfo& info);

// The class's week and pending lessons; an unknown class shows empty cells.
TimetableDisplay ShowClassTimetable(const SchoolModel& m, std::string_view className);
// Colours each lesson by the placement grade of its course at its slot
// (适合 when the class has no entry for it); a lesson the slot diagnosis
// finds fault with is coloured 最差 whatever its grade.
void ColourByGrade(const SchoolModel& m, const SchoolClass& c, TimetableDisplay& display);

// The teacher's week. An unknown teacher and a teacher without lessons get
// the title name + "老师没有课程安排!".
TimetableDisplay ShowTeacherTimetable(const SchoolModel& m, std::string_view teacherName);
// Lessons the teacher diagnosis passes are 适合-green, the others 一般-green.
void ColourTeacherCells(const SchoolModel& m, const Teacher& t, TimetableDisplay& display);

// The class a teacher's lesson is given to (the text before ":", and
// before "-" in the combined cell of an odd/even pair); "" when the cell
// names no class of the school.
std::string ClassOfTeacherCell(const SchoolModel& m, std::string_view cell);

// The school table: every class with its lessons, days side by side, a
// fixed lesson with the fixed mark before it.
struct SchoolTable {
    int days = 0;
    std::vector<std::string> dayHeaders;    // "一" .. "日"
    std::vector<std::string> periodLabels;  // "1:上", … for one day
    struct Row {
        std::string className;
        std::vector<std::string> cells;  // day-major: (day - 1) * periods + (period - 1)
    };
    std::vector<Row> rows;
};
SchoolTable BuildSchoolTable(const SchoolModel& m);
// The line of one class.
SchoolTable::Row BuildSchoolRow(const SchoolModel& m, const SchoolClass& c);

}  // namespace kestrin
