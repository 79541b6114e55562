/*
 * Builds a student's own timetable and a teaching class's roster. A class timetable cell of the
 * form ":block" stands for an elective block; StudentCell swaps it for the teaching class of that
 * block whose student list holds the student's id. Every other cell is shown as the class has it.
 */
#include "reports/student_week.h"

#include "model/cell_text.h"

#include <algorithm>

namespace kestrin {

const ElectiveBlock* BlockOfClassCell(const Electives& e, std::string_view cell) {
    const CellParts parts = SplitCell(cell);
    // Only a cell with a colon and nothing before it names a block; an empty cell or an ordinary
    // lesson returns null.
    if (cell.empty() || !parts.hasColon || !parts.head.empty()) return nullptr;
    return e.findBlock(parts.tail);
}

const TeachingClass* TeachingClassOf(const Electives& e, const Student& s, std::string_view block) {
    for (const auto& t : e.teachingClasses)
        if (t.block == block && std::find(t.students.begin(), t.students.end(), s.id) != t.students.end()) return &t;
    return nullptr;
}

std::string StudentCell(const SchoolModel& m, const Student& s, int day, int period) {
    const SchoolClass* home = m.FindClass(s.className);
    // A student whose class is not in the model gets an empty cell.
    if (!home) return {};
    const std::string& cell = home->timetable.at(day, period);
    const ElectiveBlock* b = BlockOfClassCell(m.electives, cell);
    if (!b) return cell;
    const TeachingClass* t = TeachingClassOf(m.electives, s, b->name);
    // A student in no teaching class of the block has self-study at that slot.
    if (!t) return "自习";
    return t->name + " " + (t->teacher.empty() ? "（无教师）" : t->teacher) + " " +
           (t->room.empty() ? "（无教室）" : t->room);
}

std::vector<std::string> StudentWeekLines(const SchoolModel& m, const Student& s) {
    std::vector<std::string> lines{s.id + " " + s.name + "（" + s.className + "）的课表"};
    std::string head = "节次";
    for (int d = 1; d <= m.info.daysPerWeek; ++d) head += "\t" + std::string(kDayNames[d]);
    lines.push_back(head);
    for (int p = 1; p <= m.info.periodsPerDay; ++p) {
        std::string line = m.info.rowLabel(p);
        for (int d = 1; d <= m.info.daysPerWeek; ++d) line += "\t" + StudentCell(m, s, d, p);
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> RosterLines(const SchoolModel& m, const TeachingClass& t) {
    std::string slots;
    if (const ElectiveBlock* b = m.electives.findBlock(t.block))
        for (const auto& [d, p] : b->slots) slots += " " + std::string(kDayNames[d]) + m.info.rowLabel(p);
    std::vector<std::string> lines{"教学班名单：" + t.name + "  教师：" + t.teacher + "  教室：" + t.room + "  时段：" +
                                   t.block + slots + "  共" + std::to_string(t.students.size()) + "人"};
    lines.push_back("学号\t姓名\t性别\t行政班");
    for (const auto& id : t.students) {
        const Student* s = m.electives.findStudent(id);
        // An id with no student record still gets a line, marked as unknown.
        lines.push_back(id + "\t" + (s ? s->name + "\t" + s->gender + "\t" + s->className : "（学号不存在）"));
    }
    return lines;
}

}  // namespace kestrin
