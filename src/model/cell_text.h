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
// Whether a course name or a cell carries an odd/even-week marker: "单周" or
// "双周" after its first character.
bool HasOddEvenMarker(std::string_view text);

// Building cell texts (the shapes above).
// head ":" tail.
std::string JoinCell(std::string_view head, std::string_view tail);
// A class cell: teacher ":" course.
std::string MakeClassCell(std::string_view teacher, std::string_view course);
// A teacher cell: class ":" course.
std::string MakeTeacherCell(std::string_view className, std::string_view course);
// One half of a pair cell: teacher (or class) "-" course.
std::string MakePairHalf(std::string_view who, std::string_view course);
// A pair cell from its halves, odd week first: who1 "-" course1 ":" who2 "-" course2.
std::string MakePairCell(std::string_view who1, std::string_view course1, std::string_view who2,
                         std::string_view course2);

}  // namespace kestrin
