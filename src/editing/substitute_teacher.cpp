/*
 * Moves one class course from one teacher to another together with its placed lessons. It refuses
 * when a merged-class group gives the course to the class under the old teacher, then collects
 * each slot where the class cell is exactly the old teacher's lesson of the course. A slot where
 * the new teacher has a lesson or is not open aborts everything with a message; only after these
 * checks are the entry, both teachers' cells, fixed lessons and marks, and pending lessons
 * rewritten.
 */
#include "editing/substitute_teacher.h"

#include "common/text_format.h"
#include "editing/entry_messages.h"
#include "model/cell_text.h"

#include <vector>

namespace kestrin {
namespace {

struct Slot {
    int day = 0;
    int period = 0;
};

// The merged-class row that gives this course of the class with the old teacher.
bool isMergedWith(const SchoolModel& m, const SchoolClass& c, std::string_view course, std::string_view teacher) {
    const int rows = m.mergedGroups.rowCount();
    // Row 0 is skipped and the loop stops at the table's row limit; column 0 is matched to the
    // teacher, column 1 to the course, and columns 2 to 6 to the member classes.
    for (int r = 1; r <= rows && r < MergedGroupTable::kRows; ++r) {
        if (m.mergedGroups.at(r, 0) != teacher || m.mergedGroups.at(r, 1) != course) continue;
        for (int col = 2; col <= 6; ++col)
            if (m.mergedGroups.at(r, col) == c.name) return true;
    }
    return false;
}

// A class cell that is exactly the old teacher's lesson of the course (pair cells never are).
bool isLessonOf(std::string_view cell, std::string_view teacher, std::string_view course) {
    if (!ContainsAfterFirst(cell, ":")) return false;
    const CellParts parts = SplitCell(cell);
    return parts.head == teacher && parts.tail == course;
}

// What the old teacher keeps of a combined cell once the class's course is
// taken away: "初一(1)班-单周语文:初一(1)班-双周数学" less "初一(1)班-单周语文"
// leaves "初一(1)班:双周数学".
std::string remainderOfCombined(std::string cell, const std::string& taken) {
    if (const auto at = cell.find(taken); at != std::string::npos) cell.erase(at, taken.size());
    std::string out;
    for (char ch : cell)
        if (ch != ':') out += ch;
    // After the class's part and every colon are removed, the first dash left becomes the
    // separator between class and course, as in the example above.
    if (const auto dash = out.find('-'); dash != std::string::npos) out[dash] = ':';
    return out;
}

}  // namespace

bool SubstituteTeacher(SchoolModel& m, SchoolClass& c, CourseHours& entry, std::string_view oldName,
                       std::string_view newName, Prompter& prompter) {
    namespace t = entry_text;
    if (oldName.empty() || newName.empty()) return true;
    const std::string course = entry.course;
    if (isMergedWith(m, c, course, oldName)) {
        prompter.inform(Format(t::kMergedNoSubstitute, c.name.c_str(), course.c_str()), kAppTitle);
        return false;
    }
    Teacher* oldTeacher = m.FindTeacher(oldName);
    Teacher* newTeacher = m.FindTeacher(newName);
    // With an empty class timetable or an unknown teacher there are no cells to move, so true lets
    // the caller set the teacher.
    if (c.timetable.count() == 0 || !oldTeacher || !newTeacher) return true;

    std::vector<Slot> slots;
    std::string busy;
    std::string blocked;
    for (int d = 1; d <= m.info.daysPerWeek; ++d)
        for (int p = 1; p <= m.info.periodsPerDay; ++p) {
            if (!isLessonOf(c.timetable.at(d, p), oldName, course)) continue;
            slots.push_back({d, p});
            // Busy is checked before blocked, so a slot is listed once; every offending slot is
            // collected so that the message names them all.
            if (!newTeacher->timetable.at(d, p).empty())
                busy += Format("星期%d第%d节;", d, p);
            else if (!IsOpen(newTeacher->slotState.at(d, p)))
                blocked += Format("星期%d第%d节;", d, p);
        }
    if (!busy.empty()) {
        prompter.inform(Format(t::kSubstituteBusy, std::string(newName).c_str(), busy.c_str(),
                               std::string(oldName).c_str(), c.name.c_str(), course.c_str()),
                        kAppTitle);
        return false;
    }
    if (!blocked.empty()) {
        prompter.inform(Format(t::kSubstituteBlocked, std::string(newName).c_str(), blocked.c_str(),
                               std::string(oldName).c_str(), c.name.c_str(), course.c_str()),
                        kAppTitle);
        return false;
    }

    entry.teacher = std::string(newName);
    const std::string lesson = std::string(newName) + ":" + course;
    for (const Slot& s : slots) {
        const std::string oldCell = oldTeacher->timetable.at(s.day, s.period);
        if (oldCell.empty()) {
            // The old teacher's week had lost this lesson: the new teacher's week gets it.
            newTeacher->timetable.put(s.day, s.period, c.name + ":" + course);
        } else if (oldCell.find('-') == std::string::npos) {
            // A cell without a dash holds only this lesson, so it moves whole to the new teacher.
            newTeacher->timetable.put(s.day, s.period, oldCell);
            oldTeacher->timetable.clear(s.day, s.period);
        } else {
            // A dashed cell combines lessons: the new teacher gets this class's course alone and
            // the old teacher keeps what remainderOfCombined leaves.
            newTeacher->timetable.put(s.day, s.period, c.name + ":" + course);
            oldTeacher->timetable.put(s.day, s.period, remainderOfCombined(oldCell, c.name + "-" + course));
        }
        const std::string before = c.timetable.at(s.day, s.period);
        c.timetable.put(s.day, s.period, lesson);
        // The fixed lesson follows only when it was this very lesson, compared with the class cell
        // read before it was rewritten.
        if (c.fixedLessons.at(s.day, s.period) == before) {
            c.fixedLessons.put(s.day, s.period, lesson);
            // The fixed mark goes with the lesson to its new teacher.
            if (oldTeacher->slotState.at(s.day, s.period) == kSlotFixed) {
                oldTeacher->slotState.at(s.day, s.period) = kSlotFree;
                newTeacher->slotState.at(s.day, s.period) = kSlotFixed;
            }
        }
    }
    // Pending lessons occupy slots 1 to kPendingSlots; those that were the old teacher's lesson of
    // the course now name the new teacher.
    for (int i = 1; i <= kPendingSlots; ++i)
        if (isLessonOf(c.pending[i], oldName, course)) c.pending[i] = lesson;
    prompter.inform(Format(t::kSubstituteDone, c.name.c_str(), course.c_str(), std::string(newName).c_str(),
                           std::string(oldName).c_str()),
                    kAppTitle);
    return true;
}

}  // namespace kestrin
