/*
 * Searches for a slot where a class lesson can be placed by moving the lessons that stand in the
 * way, changing the model in place as it goes. ExBlankCourseX and FindSlotWithChain gather a
 * class's empty slots and candidate slots. FreeTeacherAtCandidate then walks the candidates that
 * are also empty. Where the teacher is busy at such a slot, it asks CanExChangeX for a new place
 * for that other lesson and swaps it there. CanExChangeX may itself call CanExChangeX2 to move a
 * third lesson out of the way.
 */
#include "rules/exchange_search.h"

#include "model/cell_text.h"
#include "rules/move_tree.h"
#include "rules/slot_check.h"

namespace kestrin {

namespace {

// The rule check of the search: quality mode, teacher cell tested, class cell not.
SlotCode searchCheck(const SchoolModel& m, const SchoolClass& c, const CourseHours& e, DayPeriod at,
                     const RuleContext& context) {
    // The minimum grade is always the school's own option. Only the resulting code is kept, so a
    // caller can tell TeacherBusy apart from other refusals.
    return CheckSlot(m, {.schoolClass = c,
                         .entry = e,
                         .day = at.day,
                         .period = at.period,
                         .minGrade = m.options.minGrade(),
                         .testTeacherCell = true,
                         .context = context})
        .code;
}

// Whether the lesson now at `from` (entry e) may swap places with the lesson at
// `to` in class c: both movable, e fits at `to`, and the other one (if any)
// fits at `from`.
bool swapFits(const SchoolModel& m, SchoolClass& c, const CourseHours& e, DayPeriod from, DayPeriod to,
              const RuleContext& context) {
    // Testing e at `to` first avoids looking at the other lesson when the move itself fails. An
    // empty target needs no second test.
    if (searchCheck(m, c, e, to, context) != SlotCode::Ok) return false;
    if (c.timetable.at(to.day, to.period).empty()) return true;
    // A cell whose course has no entry blocks the swap, and so does a lesson that may not move.
    const CourseHours* other = ClassLessonEntry(c, to);
    return other && IsMovableLesson(m, c, to.day, to.period) &&
           searchCheck(m, c, *other, from, context) == SlotCode::Ok;
}

}  // namespace

bool CanExChangeX2(SchoolModel& m, const Teacher& teacher, DayPeriod s, const RuleContext& context) {
    const LessonRef z = TeacherLessonAt(m, teacher, s);
    if (!z.found() || !IsMovableLesson(m, *z.schoolClass, s.day, s.period)) return false;
    bool swapped = false;
    // ForEachWeekSlot cannot stop early, so after the first successful swap the flag turns every
    // later call into a no-op. The week is walked day-major, so the earliest slot that both fits
    // and swaps wins.
    ForEachWeekSlot(m.info, [&](DayPeriod q) {
        if (swapped || q == s) return;
        if (swapFits(m, *z.schoolClass, *z.entry, s, q, context)) swapped = SwapClassCells(m, *z.schoolClass, s, q);
    });
    return swapped;
}

DayPeriod CanExChangeX(SchoolModel& m, const Teacher& teacher, DayPeriod s, const RuleContext& context) {
    const LessonRef x = TeacherLessonAt(m, teacher, s);
    if (!x.found() || !IsMovableLesson(m, *x.schoolClass, s.day, s.period)) return kNoSlot;
    SchoolClass& t = *x.schoolClass;
    DayPeriod result = kNoSlot;
    ForEachWeekSlot(m.info, [&](DayPeriod q) {
        // X must fit at q before q's present lesson matters at all. The first acceptable slot in
        // day-major order is kept.
        if (result.found() || q == s || searchCheck(m, t, *x.entry, q, context) != SlotCode::Ok) return;
        if (t.timetable.at(q.day, q.period).empty()) {
            result = q;
            return;
        }
        const CourseHours* y = ClassLessonEntry(t, q);
        if (!y || !IsMovableLesson(m, t, q.day, q.period)) return;
        const SlotCode code = searchCheck(m, t, *y, s, context);
        if (code == SlotCode::Ok) {
            result = q;
            return;
        }
        // Only a TeacherBusy refusal is worth repairing. Y's teacher is asked to vacate s by one
        // swap inside the class of that teacher's lesson, and Y is then tested again.
        const Teacher* busy = code == SlotCode::TeacherBusy ? m.FindTeacher(y->teacher) : nullptr;
        // The swap made to free Y's teacher stays even when Y still does not fit.
        if (busy && CanExChangeX2(m, *busy, s, context) && searchCheck(m, t, *y, s, context) == SlotCode::Ok)
            result = q;
    });
    return result;
}

DayPeriod FreeTeacherAtCandidate(SchoolModel& m, const Teacher& teacher, const ExchangeSlotList& candidates,
                                 const ExchangeSlotList& empty, const RuleContext& context) {
    // Only candidates that are also empty class slots are tried. For example, candidates
    // {(1,2),(2,3)} with empty {(2,3)} tries only (2,3).
    for (const DayPeriod s : candidates) {
        if (!empty.contains(s)) continue;
        if (teacher.timetable.at(s.day, s.period).empty()) return s;
        const DayPeriod q = CanExChangeX(m, teacher, s, context);
        if (!q.found()) continue;
        // The teacher's lesson at s is found afresh and swapped with q in its class. If
        // SwapClassCells refuses, the loop moves on, keeping any moves already made.
        const LessonRef x = TeacherLessonAt(m, teacher, s);
        if (x.found() && SwapClassCells(m, *x.schoolClass, s, q)) return s;
    }
    return kNoSlot;
}

DayPeriod ExBlankCourseX(SchoolModel& m, const Teacher& teacher, SchoolClass& c, const CourseHours& entry, int minGrade,
                         const RuleContext& context) {
    // With no empty open slot in the class the lesson has nowhere to go, so nothing is moved.
    const ExchangeSlotList empty = EmptySlots(m, c);
    if (empty.empty()) return kNoSlot;
    const ExchangeSlotList candidates = CandidateSlots(m, c, entry, minGrade, CandidateRule::QuickSearch, context);
    if (candidates.empty()) return kNoSlot;
    return FreeTeacherAtCandidate(m, teacher, candidates, empty, context);
}

DayPeriod FindSlotWithChain(SchoolModel& m, SchoolClass& c, const CourseHours& entry, const Teacher& teacher) {
    const ExchangeSlotList empty = EmptySlots(m, c);
    if (empty.empty()) return kNoSlot;
    const ExchangeSlotList candidates = CandidateSlots(m, c, entry, m.options.minGrade(), CandidateRule::ChainSearch);
    if (candidates.empty()) return kNoSlot;
    if (const DayPeriod s = FreeTeacherAtCandidate(m, teacher, candidates, empty); s.found()) return s;
    // Each empty slot of the class is tried in turn as the start of a chain, and the first success
    // is returned.
    for (const DayPeriod root : empty)
        if (const DayPeriod s = FreeByChainFrom(m, c, entry, teacher, root, candidates); s.found()) return s;
    return kNoSlot;
}

}  // namespace kestrin
