/*
 * Gives each lesson left in a class's pending area one more try at a slot. retryableLesson reads
 * pending slot text as teacher and course and looks up both. RetryPendingLessons runs the chain
 * search for a single class. PendingRound runs the quick search with the model's minimum grade
 * over every class and counts the lessons it places. Both move a lesson out through
 * PlacePendingLesson.
 */
#include "scheduler/pending_retry.h"

#include "model/cell_ops.h"
#include "model/cell_text.h"
#include "rules/exchange_search.h"
#include "rules/pending_transfer.h"

namespace kestrin {

namespace {

// The teacher and entry of a plain pending lesson, when both exist.
struct PendingLesson {
    Teacher* teacher = nullptr;
    CourseHours* entry = nullptr;
};

// Pairs stay for the user; a lesson whose teacher or entry is gone is passed over.
PendingLesson retryableLesson(SchoolModel& m, SchoolClass& c, int slot) {
    // Pending slots are numbered from 1, as the loops below use them. An empty or pair text yields
    // a lesson with a null teacher, which callers skip.
    const std::string& text = c.pending[slot];
    if (text.empty() || IsPairText(text)) return {};
    // The head of the cell names the teacher and the tail the course of the class's entry.
    const CellParts parts = SplitCell(text);
    Teacher* t = m.FindTeacher(parts.head);
    CourseHours* e = FindCourseHours(c, parts.tail);
    if (!t || !e) return {};
    return {t, e};
}

}  // namespace

void RetryPendingLessons(SchedulingRun& run, SchoolClass& c) {
    // Skips the slot walk when the pending area holds nothing.
    if (PendingCount(c) < 1) return;
    for (int i = 1; i <= kPendingSlots; ++i) {
        const PendingLesson lesson = retryableLesson(run.model, c, i);
        if (!lesson.teacher) continue;
        const DayPeriod s = FindSlotWithChain(run.model, c, *lesson.entry, *lesson.teacher);
        // A day or period below 1 means no slot was found, so the text stays pending. The result
        // of PlacePendingLesson is not used here.
        if (s.day >= 1 && s.period >= 1) PlacePendingLesson(run.model, c, i, s.day, s.period, run.prompter);
    }
}

int PendingRound(SchedulingRun& run, const RuleContext& context) {
    SchoolModel& m = run.model;
    int placed = 0;
    for (SchoolClass& c : m.classes) {
        if (PendingCount(c) < 1) continue;
        for (int i = 1; i <= kPendingSlots; ++i) {
            const PendingLesson lesson = retryableLesson(m, c, i);
            if (!lesson.teacher) continue;
            const DayPeriod s = ExBlankCourseX(m, *lesson.teacher, c, *lesson.entry, m.options.minGrade(), context);
            // Only successful placements count, so a round that returns 0 tells the caller that
            // further rounds would change nothing.
            if (s.found() && PlacePendingLesson(m, c, i, s.day, s.period, run.prompter)) ++placed;
        }
    }
    return placed;
}

}  // namespace kestrin
