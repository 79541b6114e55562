/*
 * Answers questions about a class from its cell texts: whether it holds any lesson, whether a
 * course appears anywhere in it, and whether a teacher gives one of its pending lessons. The text
 * helpers parse a single cell, with odd/even pair cells handled apart from plain "teacher:course"
 * cells.
 */
#include "editing/class_lists.h"

#include "model/cell_text.h"
#include "model/lesson_text_ops.h"

namespace kestrin {
namespace {

bool textHasCourse(std::string_view text, std::string_view course) {
    if (text.empty()) return false;
    bool found = false;
    // Every course of the text is visited, so either half of an odd/even pair can match.
    ForEachLessonCourse(text, [&](std::string_view c) { found = found || c == course; });
    return found;
}

bool textHasTeacher(std::string_view text, std::string_view teacher) {
    PairParts pair;
    // A pair cell matches either of its two teachers.
    if (HasOddEvenMarker(text) && SplitPairCell(text, pair))
        return pair.teacher1 == teacher || pair.teacher2 == teacher;
    const CellParts parts = SplitCell(text);
    // A plain cell names its teacher in the head before the colon; text without a colon never
    // matches.
    return parts.hasColon && parts.head == teacher;
}

}  // namespace

bool ClassHasLessons(const SchoolClass& c) { return c.timetable.countFilled() > 0; }

bool ClassHasLessonsOf(const SchoolClass& c, std::string_view course) {
    // The full kMaxDays by kMaxPeriods grid is scanned, not only the shown days and periods, in
    // both the timetable and the fixed lessons.
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kMaxPeriods; ++p)
            if (textHasCourse(c.timetable.at(d, p), course) || textHasCourse(c.fixedLessons.at(d, p), course))
                return true;
    // Pending slots are indexed from 1 to kPendingSlots.
    for (int i = 1; i <= kPendingSlots; ++i)
        if (textHasCourse(c.pending[i], course)) return true;
    return false;
}

bool PendingNamesTeacher(const SchoolClass& c, std::string_view teacher) {
    for (int i = 1; i <= kPendingSlots; ++i)
        if (!c.pending[i].empty() && textHasTeacher(c.pending[i], teacher)) return true;
    return false;
}

}  // namespace kestrin
