#include "editing/teacher_substitution.h"

#include "common/text_format.h"
#include "model/cell_text.h"
#include "rules/exchange_slots.h"

#include <vector>

namespace kestrin {

namespace {

// The merged-class row in which the old teacher gives this course to the class.
bool inMergedGroup(const SchoolModel& m, std::string_view className, std::string_view course, std::string_view teacher) {
    for (int r = 1; r <= m.mergedGroups.rowCount() && r < MergedGroupTable::kRows; ++r) {
        if (m.mergedGroups.at(r, 0) != teacher || m.mergedGroups.at(r, 1) != course) continue;
        for (int col = 2; col <= 6; ++col)
            if (m.mergedGroups.at(r, col) == className) return true;
    }
    return false;
}

// A plain class cell holding the teacher's lesson of the course (pair cells never do).
bool isTeachersLesson(std::string_view cell, std::string_view teacher, std::string_view course) {
    if (!ContainsAfterFirst(cell, ":")) return false;
    const CellParts parts = SplitCell(cell);
    return parts.head == teacher && parts.tail == course;
}

// What the old teacher keeps of a combined odd/even cell once this class's
// half is taken away: the other class's half in plain form.
std::string withoutHalf(std::string cell, const std::string& half) {
    if (const auto at = cell.find(half); at != std::string::npos) cell.erase(at, half.size());
    std::string out;
    for (char ch : cell)
        if (ch != ':') out += ch;
    if (const auto dash = out.find('-'); dash != std::string::npos) out[dash] = ':';
    return out;
}

}  // namespace

bool SubstituteCourseTeacher(SchoolModel& m, SchoolClass& c, CourseHours& entry, std::string_view oldName,
                             std::string_view newName, Prompter& prompter) {
    if (oldName.empty() || newName.empty()) return true;
    const std::string course = entry.course;
    const std::string oldN(oldName), newN(newName);
    if (inMergedGroup(m, c.name, course, oldName)) {
        prompter.inform(Format("班级：%s-课程：%s为合班课，不可更换合班课的教师，需要更换请先点课表编排---清空课表并点击条件设置--合班设置，删除相应的合班课设置后再继续",
                               c.name.c_str(), course.c_str()),
                        kAppTitle);
        return false;
    }
    Teacher* oldT = m.FindTeacher(oldName);
    Teacher* newT = m.FindTeacher(newName);
    if (c.timetable.count() == 0 || !oldT || !newT) return true;

    std::vector<DayPeriod> slots;
    std::string busy;
    for (int d = 1; d <= m.info.daysPerWeek; ++d)
        for (int p = 1; p <= m.info.periodsPerDay; ++p) {
            if (!isTeachersLesson(c.timetable.at(d, p), oldName, course)) continue;
            slots.push_back({d, p});
            if (!newT->timetable.at(d, p).empty()) busy += Format("星期%d第%d节;", d, p);
        }
    if (!busy.empty()) {
        prompter.inform(Format("代课教师%s在以下节次有课:%s，他（她）将不能代%s教师在%s的课程:%s，请到班级课表中将这几节课调开，然后才能继续",
                               newN.c_str(), busy.c_str(), oldN.c_str(), c.name.c_str(), course.c_str()),
                        kAppTitle);
        return false;
    }
    entry.teacher = newN;
    const std::string lesson = newN + ":" + course;
    for (const DayPeriod s : slots) {
        const std::string oldCell = oldT->timetable.at(s.day, s.period);
        if (oldCell.find('-') == std::string::npos) {
            // A week that had lost the lesson still gives it to the new teacher.
            newT->timetable.put(s.day, s.period, oldCell.empty() ? c.name + ":" + course : oldCell);
            oldT->timetable.clear(s.day, s.period);
        } else {
            newT->timetable.put(s.day, s.period, c.name + ":" + course);
            oldT->timetable.put(s.day, s.period, withoutHalf(oldCell, c.name + "-" + course));
        }
        const std::string before = c.timetable.at(s.day, s.period);
        c.timetable.put(s.day, s.period, lesson);
        if (c.fixedLessons.at(s.day, s.period) == before) {
            c.fixedLessons.put(s.day, s.period, lesson);
            // The fixed lesson's lock goes with it to the new teacher.
            if (oldT->slotState.at(s.day, s.period) == kSlotFixed) {
                oldT->slotState.at(s.day, s.period) = kSlotFree;
                newT->slotState.at(s.day, s.period) = kSlotFixed;
            }
        }
    }
    for (int i = 1; i <= kPendingSlots; ++i)
        if (isTeachersLesson(c.pending[i], oldName, course)) c.pending[i] = lesson;
    prompter.inform(Format("%s的课程：%s由教师：%s代替原来的教师：%s担任,代课成功", c.name.c_str(), course.c_str(),
                           newN.c_str(), oldN.c_str()),
                    kAppTitle);
    return true;
}

bool SubstituteInClass(SchoolModel& m, std::string_view className, std::string_view course, std::string_view newName,
                       Prompter& prompter) {
    SchoolClass* c = m.FindClass(className);
    if (!c) {
        prompter.inform("选择的班级不存在", kAppTitle);
        return false;
    }
    CourseHours* entry = FindCourseHours(*c, course);
    if (!entry) {
        prompter.inform(Format("%s指定课程：%s不存在，请核查！", c->name.c_str(), std::string(course).c_str()), kAppTitle);
        return false;
    }
    if (!m.FindTeacher(newName)) {
        prompter.inform("指定教师不存在，请核查", kAppTitle);
        return false;
    }
    const std::string oldName = entry->teacher;
    if (oldName == newName) return false;
    if (!SubstituteCourseTeacher(m, *c, *entry, oldName, newName, prompter)) return false;
    entry->teacher = std::string(newName);
    return true;
}

}  // namespace kestrin
