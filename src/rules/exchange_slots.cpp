/*
 * Provides the pieces the exchange search builds on: a fixed-size slot list, the week the search
 * walks, and the test of whether a class lesson may move. It also provides a swap of two class
 * cells that keeps the teachers' timetables in step, and the candidate and empty slot lists of a
 * class. A teacher cell is read as class then course, and a class cell as teacher then course.
 * TeacherLessonAt and ClassLessonEntry resolve these back to model objects.
 */
#include "rules/exchange_slots.h"

#include "model/cell_text.h"
#include "rules/counting.h"
#include "rules/merged_lessons.h"
#include "rules/slot_check.h"

#include <algorithm>
#include <string>

namespace kestrin {

bool ExchangeSlotList::push(DayPeriod s) {
    // A full list refuses the slot and keeps its first kCapacity entries.
    if (count == kCapacity) return false;
    slots[count++] = s;
    return true;
}

bool ExchangeSlotList::contains(DayPeriod s) const { return std::find(begin(), end(), s) != end(); }

WeekBounds SearchedWeek(const SchoolInfo& info) {
    WeekBounds w;
    // A zero count falls back to the default and anything else is clamped. For example,
    // daysPerWeek -2 gives 1 day, and 0 gives 5.
    w.days = info.daysPerWeek == 0 ? 5 : std::clamp(info.daysPerWeek, 1, kMaxDays);
    w.periods = info.periodsPerDay == 0 ? 7 : std::clamp(info.periodsPerDay, 1, kMaxUsablePeriods);
    return w;
}

namespace {

constexpr int kLastNeighbourPeriod = kMaxUsablePeriods;

// A lesson of the same course directly before or after: a double period.
bool inDoublePeriod(const SchoolClass& c, std::string_view course, int day, int period) {
    for (const int q : {period - 1, period + 1}) {
        // Neighbours outside the usable periods are skipped, so period 1 looks only at period 2.
        if (q < 1 || q > kLastNeighbourPeriod) continue;
        const std::string& next = c.timetable.at(day, q);
        if (!next.empty() && CoursePart(next) == course) return true;
    }
    return false;
}

}  // namespace

bool IsMovableLesson(const SchoolModel& m, const SchoolClass& c, int day, int period) {
    // An invalid slot is never movable. An empty valid cell is, since it holds nothing to move.
    if (!IsValidSlot(day, period)) return false;
    const std::string& cell = c.timetable.at(day, period);
    if (cell.empty()) return true;
    // An odd/even cell cannot move. Next, the course must have an entry and the teacher must
    // exist, since the later tests need both.
    if (cell.find("(单周)") != std::string::npos || cell.find("双周") != std::string::npos) return false;
    const CellParts parts = SplitCell(cell);
    if (!FindCourseHours(c, parts.tail)) return false;
    const Teacher* t = m.FindTeacher(parts.head);
    if (!t) return false;
    if (inDoublePeriod(c, parts.tail, day, period)) return false;
    if (!c.fixedLessons.at(day, period).empty()) return false;
    if (FindMergedGroup(m, c.name, parts.tail) != 0) return false;
    return !t->locked;
}

bool SwapClassCells(SchoolModel& m, SchoolClass& c, DayPeriod a, DayPeriod b) {
    if (!IsValidSlot(a.day, a.period) || !IsValidSlot(b.day, b.period) || a == b) return false;
    // Both texts are copied, because the cells are cleared below before they are refilled.
    const std::string textA = c.timetable.at(a.day, a.period);
    const std::string textB = c.timetable.at(b.day, b.period);
    Teacher* ta = nullptr;
    Teacher* tb = nullptr;
    if (!textA.empty()) {
        ta = m.FindTeacher(SplitCell(textA).head);
        // A teacher already busy at the other slot refuses the swap before any cell changes. This
        // also refuses two lessons of one teacher, whose cell at the other slot holds the other
        // lesson.
        if (!ta || !ta->timetable.at(b.day, b.period).empty()) return false;
    }
    if (!textB.empty()) {
        tb = m.FindTeacher(SplitCell(textB).head);
        if (!tb || !tb->timetable.at(a.day, a.period).empty()) return false;
    }
    const std::string teacherTextA = ta ? ta->timetable.at(a.day, a.period) : std::string();
    const std::string teacherTextB = tb ? tb->timetable.at(b.day, b.period) : std::string();
    // All four cells are cleared before any is written, so no write lands on a cell still holding
    // old text. An empty side leaves its target cleared.
    c.timetable.clear(a.day, a.period);
    c.timetable.clear(b.day, b.period);
    if (ta) ta->timetable.clear(a.day, a.period);
    if (tb) tb->timetable.clear(b.day, b.period);
    if (!textA.empty()) c.timetable.put(b.day, b.period, textA);
    if (!textB.empty()) c.timetable.put(a.day, a.period, textB);
    if (ta && !teacherTextA.empty()) ta->timetable.put(b.day, b.period, teacherTextA);
    if (tb && !teacherTextB.empty()) tb->timetable.put(a.day, a.period, teacherTextB);
    return true;
}

ExchangeSlotList CandidateSlots(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, int minGrade,
                                CandidateRule rule, const RuleContext& context) {
    ExchangeSlotList list;
    ForEachWeekSlot(m.info, [&](DayPeriod s) {
        std::string_view reason;
        // QuickSearch applies CheckSlot with the given minGrade and context. ChainSearch applies
        // CanArrange at the school's minGrade, so the minGrade argument plays no part there.
        const bool fits = rule == CandidateRule::QuickSearch
                              ? CheckSlot(m, {.schoolClass = c,
                                              .entry = entry,
                                              .day = s.day,
                                              .period = s.period,
                                              .minGrade = minGrade,
                                              .context = context})
                                    .ok()
                              : CanArrange(m, c, entry, m.options.minGrade(), s.day, s.period, reason, false, context);
        // A fitting slot whose present lesson may not move is dropped.
        if (fits && IsMovableLesson(m, c, s.day, s.period)) list.push(s);
    });
    return list;
}

ExchangeSlotList EmptySlots(const SchoolModel& m, const SchoolClass& c) {
    ExchangeSlotList list;
    ForEachWeekSlot(m.info, [&](DayPeriod s) {
        // A slot must be both open for the class and empty. An open slot holding a lesson is left
        // out.
        if (IsOpen(c.slotState.at(s.day, s.period)) && c.timetable.at(s.day, s.period).empty()) list.push(s);
    });
    return list;
}

LessonRef TeacherLessonAt(SchoolModel& m, const Teacher& t, DayPeriod s) {
    if (!IsValidSlot(s.day, s.period)) return {};
    // An unknown class gives an empty reference. An unknown course gives a reference whose found()
    // is false.
    const CellParts parts = SplitCell(t.timetable.at(s.day, s.period));
    SchoolClass* c = m.FindClass(parts.head);
    if (!c) return {};
    return {c, FindCourseHours(*c, parts.tail)};
}

CourseHours* ClassLessonEntry(SchoolClass& c, DayPeriod s) {
    if (!IsValidSlot(s.day, s.period)) return nullptr;
    const std::string& cell = c.timetable.at(s.day, s.period);
    if (cell.empty()) return nullptr;
    // An unknown course gives null, the same as an empty cell.
    return FindCourseHours(c, SplitCell(cell).tail);
}

}  // namespace kestrin
