/*
 * Moves one lesson out of a class's pending area onto a timetable slot. PlacePendingLesson chooses
 * the path by the lesson text. A pair goes to PlacePairLesson as an ordinary, unfixed lesson, and
 * its pending slot is emptied here. A course in a merged group goes to PlaceMergedLesson. Anything
 * else is written by placePlain into the class cell and the teacher cell together.
 */
#include "rules/pending_transfer.h"

#include "model/cell_ops.h"
#include "model/cell_text.h"
#include "rules/merged_lessons.h"
#include "rules/pair_lessons.h"
#include "rules/pending_area.h"

#include <string>

namespace kestrin {

namespace {

// The excluded teacher of t teaches at the slot.
bool excludedTeacherBusy(const SchoolModel& m, const Teacher& t, int day, int period) {
    const Teacher* other = m.FindTeacher(t.excludedTeacher);
    return other && !other->timetable.at(day, period).empty();
}

// A plain lesson: class cell and teacher cell at once.
bool placePlain(SchoolModel& m, SchoolClass& c, int pendingSlot, int day, int period) {
    const std::string text = c.pending[pendingSlot];
    const CellParts parts = SplitCell(text);
    Teacher* t = m.FindTeacher(parts.head);
    // Refuses when the text's head names no known teacher, when that teacher's excluded teacher
    // already teaches at the slot, or when the class has no hours entry for the course.
    if (!t || excludedTeacherBusy(m, *t, day, period) || !FindCourseHours(c, parts.tail)) return false;
    // Callers have found the slot free; a taken cell would lose a lesson.
    if (!c.timetable.at(day, period).empty() || !t->timetable.at(day, period).empty()) return false;
    t->timetable.put(day, period, MakeTeacherCell(c.name, parts.tail));
    c.timetable.put(day, period, text);
    c.pending[pendingSlot].clear();
    return true;
}

}  // namespace

bool IsPairText(std::string_view text) { return ContainsAfterFirst(text, "单周") || ContainsAfterFirst(text, "双周"); }

bool PlacePendingLesson(SchoolModel& m, SchoolClass& c, int pendingSlot, int day, int period, Prompter& prompter) {
    // Pending slots are numbered from 1, so 0 and anything past kPendingSlots are refused before
    // the array is read.
    if (pendingSlot < 1 || pendingSlot > kPendingSlots || !IsValidSlot(day, period)) return false;
    const std::string text = c.pending[pendingSlot];
    if (text.empty()) return false;
    if (IsPairText(text)) {
        if (!PlacePairLesson(m, c, day, period, text, false)) return false;
        c.pending[pendingSlot].clear();
        return true;
    }
    // A row of 0 means the course belongs to no merged group, so the lesson falls through to the
    // plain path.
    if (const int row = FindMergedGroup(m, c.name, SplitCell(text).tail); row != 0)
        return PlaceMergedLesson(m, row, day, period, false, true, prompter);
    return placePlain(m, c, pendingSlot, day, period);
}

}  // namespace kestrin
