#include "rules/pair_lessons.h"

#include "common/text_format.h"
#include "model/cell_text.h"
#include "rules/hand_checks.h"

#include <string>

namespace kestrin {

namespace {

bool oddWeek(std::string_view course) { return course.find("单周") != std::string_view::npos; }
bool evenWeek(std::string_view course) { return course.find("双周") != std::string_view::npos; }

// A teacher cell that holds only a lesson of the other week than `course`.
bool holdsOtherWeek(std::string_view cell, std::string_view course) {
    if (oddWeek(course)) return evenWeek(cell) && !oddWeek(cell);
    return oddWeek(cell) && !evenWeek(cell);
}

}  // namespace

std::string WithPairHalf(std::string_view cell, std::string_view className, std::string_view course) {
    if (cell.empty()) return MakeTeacherCell(className, course);
    const CellParts other = SplitCell(cell);
    return oddWeek(course) ? MakePairCell(className, course, other.head, other.tail)
                           : MakePairCell(other.head, other.tail, className, course);
}

std::string WithoutPairHalf(std::string_view cell, std::string_view className, std::string_view course) {
    PairParts halves;
    if (!SplitPairCell(cell, halves)) return {};
    if (halves.teacher1 == className && halves.course1 == course)
        return MakeTeacherCell(halves.teacher2, halves.course2);
    if (halves.teacher2 == className && halves.course2 == course)
        return MakeTeacherCell(halves.teacher1, halves.course1);
    return std::string(cell);  // this class's half is not in the cell: leave the other lessons alone
}

namespace {

// Takes one half of a pair out of the entry's count and the teacher's cell.
// Only the marks the lesson itself set go: a fixed lesson's 不排 grade and a
// pair's or fixed lesson's slot mark; the user's blocks and grades stay.
void releaseHalf(SchoolModel& m, SchoolClass& c, std::string_view teacherName, std::string_view course, int day,
                 int period) {
    const bool fixed = c.slotState.at(day, period) == kSlotFixed;
    if (CourseHours* e = FindCourseHours(c, course); e && e->placed >= 1) {
        e->placed -= 1;
        if (fixed && e->slotGrade.at(day, period) == kGradeNever) e->slotGrade.at(day, period) = kGradeGood;
    }
    Teacher* t = m.FindTeacher(teacherName);
    if (!t) return;
    const std::string rest = WithoutPairHalf(t->timetable.at(day, period), c.name, course);
    if (rest.empty()) {
        t->timetable.clear(day, period);
        if (t->slotState.at(day, period) < kSlotBlocked) t->slotState.at(day, period) = kSlotFree;
    } else {
        t->timetable.put(day, period, rest);
    }
}

// The teacher can take this half at the slot: a free cell or one of the other week.
bool halfFits(const SchoolModel& m, std::string_view teacherName, std::string_view course, int day, int period) {
    const Teacher* t = m.FindTeacher(teacherName);
    if (!t) return true;
    const std::string& cell = t->timetable.at(day, period);
    return cell.empty() || holdsOtherWeek(cell, course);
}

}  // namespace

bool PairToPending(SchoolModel& m, SchoolClass& c, int day, int period, Prompter& prompter) {
    if (!IsValidSlot(day, period)) return false;
    const std::string text = c.timetable.at(day, period);
    PairParts pair;
    if (!SplitPairCell(text, pair)) return false;
    for (const std::string_view name : {pair.teacher1, pair.teacher2})
        if (const Teacher* t = m.FindTeacher(name); t && t->locked) {
            prompter.inform(Format("教师：%s已锁定，无法调课", t->name.c_str()), kReminderTitle);
            return false;
        }
    releaseHalf(m, c, pair.teacher1, pair.course1, day, period);
    releaseHalf(m, c, pair.teacher2, pair.course2, day, period);
    c.timetable.clear(day, period);
    c.fixedLessons.clear(day, period);
    return true;
}

bool PlacePairLesson(SchoolModel& m, SchoolClass& c, int day, int period, std::string_view text, bool toFixed) {
    if (!IsValidSlot(day, period)) return false;
    PairParts pair;
    if (!SplitPairCell(text, pair)) return false;
    CourseHours* odd = FindCourseHours(c, pair.course1);
    CourseHours* even = FindCourseHours(c, pair.course2);
    if (!odd || !even) return false;
    if (!CheckRoomCapacity(m, c, pair.course1, day, period) || !CheckRoomCapacity(m, c, pair.course2, day, period))
        return false;
    if (!c.timetable.at(day, period).empty()) return false;
    if (!halfFits(m, pair.teacher1, pair.course1, day, period) ||
        !halfFits(m, pair.teacher2, pair.course2, day, period))
        return false;
    if (pair.teacher1 == pair.teacher2 && m.FindTeacher(pair.teacher1) &&
        !m.FindTeacher(pair.teacher1)->timetable.at(day, period).empty())
        return false;  // one teacher giving both weeks needs a free cell
    const std::string cellText(text);
    for (const auto& [name, course] :
         {std::pair{pair.teacher1, pair.course1}, std::pair{pair.teacher2, pair.course2}}) {
        Teacher* t = m.FindOrCreateTeacher(name);
        if (!t) continue;
        t->timetable.put(day, period, WithPairHalf(t->timetable.at(day, period), c.name, course));
        if (toFixed) t->slotState.at(day, period) = kSlotFixed;
    }
    c.timetable.put(day, period, cellText);
    if (toFixed) {
        c.fixedLessons.put(day, period, cellText);
        c.slotState.at(day, period) = kSlotFixed;
    }
    odd->placed += 1;
    even->placed += 1;
    return true;
}

}  // namespace kestrin
