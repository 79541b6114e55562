// Operations on a lesson given as its cell text, shared by every reader that
// rebuilds timetables (project files, old data folders).
#pragma once

#include "model/cell_text.h"
#include "model/school_model.h"

#include <functional>
#include <string>
#include <string_view>

namespace kestrin {

// Calls f with each course of a lesson text: both halves of an odd/even pair,
// else the part after ":" (the whole text without one).
template <typename F>
void ForEachLessonCourse(std::string_view text, F&& f) {
    PairParts pair;
    if (HasOddEvenMarker(text) && SplitPairCell(text, pair)) {
        f(pair.course1);
        f(pair.course2);
        return;
    }
    const CellParts parts = SplitCell(text);
    f(parts.hasColon ? parts.tail : text);
}

// Raises the placed counter of each course of a lesson that stands at
// `period`, for the period's segment (early, day-time, evening), never
// beyond the entry's hours.
void CountPlacedLesson(const SchoolInfo& info, SchoolClass& c, int period, std::string_view text);

// Finds (or creates) a teacher by name; null when there is none to be had.
using TeacherSource = std::function<Teacher*(std::string_view)>;

// Makes the text a fixed lesson at the slot: class cell, fixed-lesson cell,
// the teachers' cells (one combined cell for a pair taught by one teacher)
// and the fixed marks on class and teachers. Returns whether the class cell
// held the text already. Counters are the caller's.
bool PinFixedLesson(SchoolClass& c, int day, int period, const std::string& text, const TeacherSource& teacherOf);

}  // namespace kestrin
