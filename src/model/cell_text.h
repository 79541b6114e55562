// Reading the texts of timetable cells.
//   class cell:   teacher ":" course
//   pair cell:    teacher1 "-" course1 ":" teacher2 "-" course2  (odd week first)
//   teacher cell: class ":" course
#pragma once

#include <string>
#include <string_view>

namespace kestrin {

// The parts of a cell text around its first ":" (whole text and "" without one).
struct CellParts {
    std::string_view head;  // teacher of a class cell, class of a teacher cell
    std::string_view tail;  // the course part
    bool hasColon = false;
};
CellParts SplitCell(std::string_view text);

// The two halves of an odd/even pair cell, split at the first ":" and then
// at the first "-" within each half.
struct PairParts {
    std::string_view teacher1, course1, teacher2, course2;
};
// True when the text has the pair shape (a "-" before and after the ":").
bool SplitPairCell(std::string_view text, PairParts& out);

// Bytes of the first UTF-8 character of `text` (0 for an empty text).
std::size_t FirstCharLength(std::string_view text);
// True when `text` contains `what` starting after its first character (the
// usual test for odd/even markers such as "单周" and separators).
bool ContainsAfterFirst(std::string_view text, std::string_view what);
// An odd/even-week course: its name holds "单周" or "双周" after its first character.
bool IsOddEvenCourse(std::string_view course);

}  // namespace kestrin
