/*
 * Builds the printable sheets from the timetable displays, the school master table and the quality
 * report. Each sheet has a title, the school's term line and a grid of texts. Every sheet starts
 * from Titled, so its subtitle is always the term line. The class and teacher sheets reuse the
 * view's display and add the fixed mark to pinned lessons before the grid is copied. The master
 * table is cut into one sheet per day.
 */
#include "editing/print_sheets.h"

#include "editing/pin_lessons.h"
#include "editing/timetable_display.h"

namespace kestrin {
namespace {

PrintSheet Titled(std::string title, const SchoolInfo& info) {
    PrintSheet sheet;
    sheet.title = std::move(title);
    sheet.subtitle = info.termLine();
    return sheet;
}

// Days across and periods down, the cells as the view shows them.
PrintSheet WeekSheet(const SchoolInfo& info, std::string title, const TimetableDisplay& d) {
    PrintSheet sheet = Titled(std::move(title), info);
    sheet.columnHeaders.push_back("节次");
    // The index starts at 1 because kDayNames is read by day number. It stops at the smaller of
    // the display's day count and kMaxDays, so no name past kMaxDays is read. The first header,
    // "节次", heads the row labels.
    for (int day = 1; day <= d.days && day <= kMaxDays; ++day) sheet.columnHeaders.emplace_back(kDayNames[day]);
    sheet.rowHeaders = d.rowLabels;
    sheet.cells = d.cells;
    return sheet;
}

}  // namespace

PrintSheet ClassWeekSheet(const SchoolModel& m, std::string_view className) {
    TimetableDisplay d = ShowClassTimetable(m, className);
    // The fixed marks are added only when the class is found. An unknown name still gives a sheet
    // from whatever ShowClassTimetable returns, just without marks.
    if (const SchoolClass* c = m.FindClass(className)) MarkFixedLessons(*c, d);
    return WeekSheet(m.info, std::string(className) + "课程表", d);
}

PrintSheet TeacherWeekSheet(const SchoolModel& m, std::string_view teacher) {
    TimetableDisplay d = ShowTeacherTimetable(m, teacher);
    if (const Teacher* t = m.FindTeacher(teacher)) MarkFixedLessons(*t, d);
    return WeekSheet(m.info, std::string(teacher) + "老师课程表", d);
}

std::vector<PrintSheet> ClassWeekSheets(const SchoolModel& m, std::string_view grade) {
    std::vector<PrintSheet> sheets;
    for (const SchoolClass& c : m.classes)
        if (grade.empty() || c.gradeName == grade) sheets.push_back(ClassWeekSheet(m, c.name));
    return sheets;
}

std::vector<PrintSheet> SchoolTableSheets(const SchoolModel& m) {
    const SchoolTable school = BuildSchoolTable(m);
    const std::size_t periods = school.periodLabels.size();
    std::vector<PrintSheet> sheets;
    // With no classes or no period labels there are no sheets at all, rather than pages with empty
    // tables.
    if (school.rows.empty() || periods == 0) return sheets;
    for (int day = 1; day <= school.days && day <= kMaxDays; ++day) {
        PrintSheet sheet = Titled("学校总课表（" + std::string(kDayNames[day]) + "）", m.info);
        sheet.columnHeaders.push_back("班级");
        sheet.columnHeaders.insert(sheet.columnHeaders.end(), school.periodLabels.begin(), school.periodLabels.end());
        // A row holds every day's cells one after another, with `periods` cells per day. With 8
        // periods, for example, day 3 starts at index 16.
        const std::size_t first = static_cast<std::size_t>(day - 1) * periods;
        for (const SchoolTable::Row& row : school.rows) {
            sheet.rowHeaders.push_back(row.className);
            std::vector<std::string> cells(periods);
            // When a row is shorter than the day's slice, the remaining cells stay empty strings
            // instead of being read past the row's end.
            for (std::size_t p = 0; p < periods && first + p < row.cells.size(); ++p) cells[p] = row.cells[first + p];
            sheet.cells.push_back(std::move(cells));
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

PrintSheet QualitySheet(const SchoolModel& m, const std::vector<std::string>& rows, std::string_view className) {
    std::string title = "课表质量";
    // The class name goes into the title only when one is given; with the default empty name the
    // title is just "课表质量".
    if (!className.empty()) title += "（" + std::string(className) + "）";
    PrintSheet sheet = Titled(std::move(title), m.info);
    sheet.columnHeaders = {"统计结果"};
    for (std::string row : rows) {
        // A report line's own line break would only leave a blank line.
        while (!row.empty() && (row.back() == '\n' || row.back() == '\r')) row.pop_back();
        sheet.cells.push_back({std::move(row)});
    }
    return sheet;
}

}  // namespace kestrin
