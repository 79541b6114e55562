/*
 * Produces the data the timetable views draw, all read from the model on each call. emptyWeek
 * sizes the grids by ShownDays and ShownPeriods. fillWeek copies a timetable into that grid and
 * counts the lessons for the title. The colouring functions only colour non-empty cells, so they
 * need a display that Show... has already filled. The school table flattens each class's week
 * day-major into one row.
 */
#include "editing/timetable_display.h"

#include "common/text_format.h"
#include "editing/pin_lessons.h"
#include "model/cell_text.h"
#include "reports/quality_report.h"
#include "reports/teacher_diagnosis.h"
#include "rules/slot_check.h"

#include <algorithm>

namespace kestrin {
namespace {

// Index 0 is empty so a day number 1..7 indexes its name directly.
constexpr const char* kShortDayNames[] = {"", "一", "二", "三", "四", "五", "六", "日"};

// An empty grid of the school's shown days and periods, with row labels.
TimetableDisplay emptyWeek(const SchoolInfo& info) {
    // Row labels come from info.rowLabel for periods 1..ShownPeriods.
    TimetableDisplay d;
    d.days = ShownDays(info);
    const int periods = ShownPeriods(info);
    for (int p = 1; p <= periods; ++p) d.rowLabels.push_back(info.rowLabel(p));
    // cells[period-1][day-1] start as empty strings and colours start as nullopt, meaning no
    // colour.
    d.cells.assign(periods, std::vector<std::string>(d.days));
    d.colours.assign(periods, std::vector<std::optional<Rgb>>(d.days));
    return d;
}

// Fills the grid from a timetable and gives the number of lessons written.
int fillWeek(const TextGrid& timetable, TimetableDisplay& d) {
    // Only the shown rows and days are read, so lessons outside them are neither shown nor
    // counted.
    int lessons = 0;
    for (std::size_t row = 0; row < d.cells.size(); ++row)
        for (int day = 1; day <= d.days; ++day) {
            const std::string& text = timetable.at(day, static_cast<int>(row) + 1);
            d.cells[row][day - 1] = text;
            if (!text.empty()) ++lessons;
        }
    return lessons;
}

}  // namespace

// Grades at or above kGradeGood get the good colour and exactly kGradeFair the fair colour. Every
// other grade gets the worst colour.
Rgb GradeColour(int grade) {
    if (grade >= kGradeGood) return kColourGood;
    if (grade == kGradeFair) return kColourFair;
    return kColourWorst;
}

// A daysPerWeek below 1 shows as 6, and anything else is capped at kMaxDays. ShownPeriods does the
// same with 9 and kMaxUsablePeriods.
int ShownDays(const SchoolInfo& info) { return info.daysPerWeek < 1 ? 6 : std::min(info.daysPerWeek, kMaxDays); }

int ShownPeriods(const SchoolInfo& info) {
    return info.periodsPerDay < 1 ? 9 : std::min(info.periodsPerDay, kMaxUsablePeriods);
}

TimetableDisplay ShowClassTimetable(const SchoolModel& m, std::string_view className) {
    TimetableDisplay d = emptyWeek(m.info);
    const SchoolClass* c = m.FindClass(className);
    // An unknown class leaves title as nullopt, so the view keeps its former title.
    if (!c) return d;
    const int lessons = fillWeek(c->timetable, d);
    // Empty pending slots are skipped, so the position in pending does not equal the slot number.
    // pendingColours is not filled here.
    for (int slot = 1; slot <= kPendingSlots; ++slot)
        if (!c->pending[slot].empty()) d.pending.push_back(c->pending[slot]);
    // The lesson count is the number of filled shown cells.
    d.title = Format("%s课程表(共%d节)", c->name.c_str(), lessons);
    return d;
}

void ColourByGrade(const SchoolModel& m, const SchoolClass& c, TimetableDisplay& d) {
    for (std::size_t row = 0; row < d.cells.size(); ++row)
        for (int day = 1; day <= d.days; ++day) {
            const std::string& text = d.cells[row][day - 1];
            if (text.empty()) continue;
            const int period = static_cast<int>(row) + 1;
            // The course is the tail of the split cell text. When the class has no entry for it,
            // the grade defaults to kGradeGood.
            const CourseHours* entry = FindCourseHours(c, SplitCell(text).tail);
            const int grade = entry ? SlotGradeAt(*entry, day, period) : kGradeGood;
            // A non-empty slot diagnosis overrides the grade with the worst colour.
            const bool faulty = !DiagnoseClassSlot(m, c, day, period).empty();
            d.colours[row][day - 1] = faulty ? kColourWorst : GradeColour(grade);
        }
}

TimetableDisplay ShowTeacherTimetable(const SchoolModel& m, std::string_view teacherName) {
    TimetableDisplay d = emptyWeek(m.info);
    const Teacher* t = m.FindTeacher(teacherName);
    // A teacher without a lesson gets a title of its own: the title of the
    // teacher shown before would name the wrong person over an empty week.
    if (!t || t->timetable.count() == 0) {
        d.title = std::string(teacherName) + "老师没有课程安排!";
        return d;
    }
    const int lessons = fillWeek(t->timetable, d);
    d.title = Format("%s课程表(共%d节)", t->name.c_str(), lessons);
    return d;
}

void ColourTeacherCells(const SchoolModel& m, const Teacher& t, TimetableDisplay& d) {
    for (std::size_t row = 0; row < d.cells.size(); ++row)
        for (int day = 1; day <= d.days; ++day) {
            if (d.cells[row][day - 1].empty()) continue;
            std::string findings;
            // Only the verdict is used; the findings text is discarded.
            const bool fine = DiagnoseTeacherSlot(m, t, day, static_cast<int>(row) + 1, findings);
            d.colours[row][day - 1] = fine ? kColourGood : kColourFair;
        }
}

// Without a colon the cell names no class. If the head is a class name it is returned. Otherwise
// the part before the first dash that follows the head's first character must be a class name.
// Starting the search after FirstCharLength keeps a dash in the first character from splitting.
std::string ClassOfTeacherCell(const SchoolModel& m, std::string_view cell) {
    const CellParts parts = SplitCell(cell);
    if (!parts.hasColon) return {};
    if (m.FindClass(parts.head)) return std::string(parts.head);
    const auto dash = parts.head.find('-', FirstCharLength(parts.head));
    if (dash == std::string_view::npos || !m.FindClass(parts.head.substr(0, dash))) return {};
    return std::string(parts.head.substr(0, dash));
}

// Cells are pushed day by day, then period by period, which gives the day-major index the header
// documents. Pinned slots get the fixed mark.
SchoolTable::Row BuildSchoolRow(const SchoolModel& m, const SchoolClass& c) {
    const int days = ShownDays(m.info), periods = ShownPeriods(m.info);
    SchoolTable::Row row{c.name, {}};
    for (int day = 1; day <= days; ++day)
        for (int p = 1; p <= periods; ++p)
            row.cells.push_back(WithFixedMark(c.timetable.at(day, p), IsPinned(c, day, p)));
    return row;
}

SchoolTable BuildSchoolTable(const SchoolModel& m) {
    SchoolTable table;
    table.days = ShownDays(m.info);
    const int periods = ShownPeriods(m.info);
    // Day headers come from the short names, one per shown day.
    for (int day = 1; day <= table.days; ++day) table.dayHeaders.push_back(kShortDayNames[day]);
    for (int p = 1; p <= periods; ++p) table.periodLabels.push_back(m.info.rowLabel(p));
    for (const SchoolClass& c : m.classes) table.rows.push_back(BuildSchoolRow(m, c));
    return table;
}

}  // namespace kestrin
