#include "editing/print_sheets.h"

#include "editing/timetable_display.h"

namespace kestrin {
namespace {

// Days across and periods down, the cells as the view shows them.
PrintSheet WeekSheet(const SchoolInfo& info, std::string title, const TimetableDisplay& d) {
    PrintSheet sheet{std::move(title), SchoolTermLine(info)};
    sheet.columnHeaders.push_back("节次");
    for (int day = 1; day <= d.days && day <= kMaxDays; ++day) sheet.columnHeaders.emplace_back(kDayNames[day]);
    sheet.rowHeaders = d.rowLabels;
    sheet.cells = d.cells;
    return sheet;
}

}  // namespace

std::string SchoolTermLine(const SchoolInfo& info) {
    std::string line = info.schoolName;
    auto append = [&line](const std::string& part) {
        if (part.empty()) return;
        if (!line.empty()) line += "  ";
        line += part;
    };
    if (!info.schoolYear.empty()) append(info.schoolYear + "学年");
    if (info.term > 0) append("第" + std::to_string(info.term) + "学期");
    return line;
}

PrintSheet ClassWeekSheet(const SchoolModel& m, std::string_view className) {
    return WeekSheet(m.info, std::string(className) + "课程表", ShowClassTimetable(m, className));
}

PrintSheet TeacherWeekSheet(const SchoolModel& m, std::string_view teacher) {
    return WeekSheet(m.info, std::string(teacher) + "老师课程表", ShowTeacherTimetable(m, teacher));
}

std::vector<PrintSheet> ClassWeekSheets(const SchoolModel& m, std::string_view grade) {
    std::vector<PrintSheet> sheets;
    for (const SchoolClass& c : m.classes)
        if (grade.empty() || c.gradeName == grade) sheets.push_back(ClassWeekSheet(m, c.name));
    return sheets;
}

PrintSheet QualitySheet(const SchoolModel& m, const std::vector<std::string>& rows) {
    PrintSheet sheet{"课表质量", SchoolTermLine(m.info)};
    sheet.columnHeaders = {"统计结果"};
    for (const std::string& row : rows) sheet.cells.push_back({row});
    return sheet;
}

}  // namespace kestrin
