/*
 * Builds printable sheets for the electives from the model: a week grid for one student, those
 * grids for every student of an administrative class, and a teaching class's roster. The grid
 * cells come from StudentCell, and the roster heading comes from the first line of RosterLines.
 */
#include "editing/electives_prints.h"

#include "reports/student_week.h"

namespace kestrin {

PrintSheet StudentWeekSheet(const SchoolModel& m, const Student& s) {
    PrintSheet sheet;
    sheet.title = s.name + "（" + s.id + "，" + s.className + "）课程表";
    sheet.subtitle = m.info.termLine();
    sheet.columnHeaders.push_back("节次");
    // Columns stop at whichever is smaller, the school's days per week or kMaxDays, so kDayNames
    // is indexed only from 1 up to kMaxDays; each period then adds one row over the same days.
    for (int day = 1; day <= m.info.daysPerWeek && day <= kMaxDays; ++day)
        sheet.columnHeaders.emplace_back(kDayNames[day]);
    for (int period = 1; period <= m.info.periodsPerDay; ++period) {
        sheet.rowHeaders.push_back(m.info.rowLabel(period));
        std::vector<std::string> row;
        for (int day = 1; day <= m.info.daysPerWeek && day <= kMaxDays; ++day)
            row.push_back(StudentCell(m, s, day, period));
        sheet.cells.push_back(std::move(row));
    }
    return sheet;
}

std::vector<PrintSheet> ClassStudentWeekSheets(const SchoolModel& m, std::string_view className) {
    std::vector<PrintSheet> sheets;
    // Sheets follow the order of the grade's student list, and the class name must match exactly.
    for (const Student& s : m.electives.students)
        if (s.className == className) sheets.push_back(StudentWeekSheet(m, s));
    return sheets;
}

PrintSheet RosterSheet(const SchoolModel& m, const TeachingClass& t) {
    PrintSheet sheet;
    sheet.title = t.name + "学生名单";
    // The roster's heading: teacher, room, block with its slots and the size.
    sheet.subtitle = RosterLines(m, t).front();
    sheet.columnHeaders = {"学号", "姓名", "性别", "行政班"};
    for (const std::string& id : t.students) {
        const Student* s = m.electives.findStudent(id);
        // An id the grade no longer has still gets a row, with a missing-student marker and blank
        // gender and class.
        sheet.cells.push_back(s ? std::vector<std::string>{id, s->name, s->gender, s->className}
                                : std::vector<std::string>{id, "（学号不存在）", "", ""});
    }
    return sheet;
}

}  // namespace kestrin
