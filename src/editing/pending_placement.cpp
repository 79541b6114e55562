#include "editing/pending_placement.h"

#include "model/cell_ops.h"
#include "model/cell_text.h"
#include "rules/merged_lessons.h"
#include "rules/pending_transfer.h"
#include "rules/slot_check.h"
#include "scheduler/odd_even.h"

#include <string>
#include <vector>

namespace kestrin {

namespace {

bool teacherOpen(const Teacher& t, DayPeriod s) { return IsOpen(t.slotState.at(s.day, s.period)); }

// Shifts the teacher's lesson at `s` (of another class) to the first slot of
// that class where the teacher is free and open and the class is open.
bool shiftTeacherLesson(SchoolModel& m, Teacher& teacher, DayPeriod s) {
    const LessonRef lesson = TeacherLessonAt(m, teacher, s);
    if (!lesson.found()) return false;
    SchoolClass& other = *lesson.schoolClass;
    if (!IsMovableLesson(m, other, s.day, s.period)) return false;
    DayPeriod to;
    ForEachWeekSlot(m.info, [&](DayPeriod q) {
        if (to.found() || q == s) return;
        if (teacher.timetable.at(q.day, q.period).empty() && teacherOpen(teacher, q) &&
            IsOpen(other.slotState.at(q.day, q.period)))
            to = q;
    });
    return to.found() && IsMovableLesson(m, other, to.day, to.period) && SwapClassCells(m, other, s, to);
}

// The first day-time slot where every class of the merged group may take the lesson.
DayPeriod mergedSlot(const SchoolModel& m, const std::vector<SchoolClass*>& classes, const CourseHours& entry) {
    const int last = m.info.periodsPerDay - m.info.eveningPeriods;
    DayPeriod found;
    std::string_view reason;
    ForEachWeekSlot(m.info, [&](DayPeriod s) {
        if (found.found() || s.period > last) return;
        for (const SchoolClass* c : classes)
            if (!CanArrange(m, *c, entry, m.options.minGrade(), s.day, s.period, reason, true)) return;
        found = s;
    });
    return found;
}

// The first slot where both halves of a pair may stand: beside the other
// week its teachers already give, else where the rule check passes for both.
DayPeriod pairSlot(const SchoolModel& m, const SchoolClass& c, const CourseHours& odd, const CourseHours& even) {
    if (const DayPeriod s = PreferredPairSlot(m, c, odd, even); s.found()) return s;
    DayPeriod found;
    std::string_view reason;
    ForEachWeekSlot(m.info, [&](DayPeriod s) {
        if (found.found()) return;
        if (CanArrange(m, c, odd, m.options.minGrade(), s.day, s.period, reason, true) &&
            CanArrange(m, c, even, m.options.minGrade(), s.day, s.period, reason, true))
            found = s;
    });
    return found;
}

// The slot proposed for pending slot i of the class, or (0, 0).
DayPeriod proposeSlot(SchoolModel& m, SchoolClass& c, const std::string& text) {
    if (IsPairText(text)) {
        PairParts pair;
        if (!SplitPairCell(text, pair)) return kNoSlot;
        const CourseHours* odd = FindCourseHours(c, pair.course1);
        const CourseHours* even = FindCourseHours(c, pair.course2);
        if (!odd || !even || !m.FindTeacher(pair.teacher1) || !m.FindTeacher(pair.teacher2)) return kNoSlot;
        return pairSlot(m, c, *odd, *even);
    }
    const CellParts parts = SplitCell(text);
    if (const int row = FindMergedGroup(m, c.name, parts.tail); row != 0) {
        const CourseHours* entry = FindCourseHours(c, parts.tail);
        return entry ? mergedSlot(m, MergedGroupClasses(m, row), *entry) : kNoSlot;
    }
    Teacher* t = m.FindTeacher(parts.head);
    const CourseHours* entry = FindCourseHours(c, parts.tail);
    if (!t || !entry) return kNoSlot;
    return FindFreeSlotForPending(m, *t, c, *entry);
}

}  // namespace

DayPeriod FindFreeSlotForPending(SchoolModel& m, Teacher& teacher, SchoolClass& c, const CourseHours& entry) {
    for (const DayPeriod s : EmptySlots(m, c)) {
        if (!IsOpen(c.slotState.at(s.day, s.period)) || !teacherOpen(teacher, s) ||
            SlotGradeAt(entry, s.day, s.period) < 0)
            continue;
        if (teacher.timetable.at(s.day, s.period).empty()) return s;
        if (shiftTeacherLesson(m, teacher, s)) return s;
    }
    return kNoSlot;
}

int PlacePendingLessons(SchoolModel& m, Prompter& prompter) {
    int placed = 0;
    for (SchoolClass& c : m.classes) {
        if (PendingCount(c) == 0) continue;
        for (int i = 1; i <= kPendingSlots; ++i) {
            const std::string text = c.pending[i];
            if (text.empty()) continue;
            const DayPeriod s = proposeSlot(m, c, text);
            if (!s.found() || !PlacePendingLesson(m, c, i, s.day, s.period, prompter)) continue;
            ++placed;
            // A plain lesson back in the week counts as placed again, as a hand transfer does.
            if (CourseHours* e = IsPairText(text) ? nullptr : FindCourseHours(c, SplitCell(text).tail);
                e && e->placed < e->weeklyHours)
                e->placed += 1;
        }
    }
    return placed;
}

}  // namespace kestrin
