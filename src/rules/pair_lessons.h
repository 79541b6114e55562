// Odd/even-week pair lessons: one class cell "T1-C1:T2-C2" (C1 the odd-week
// course, C2 the even-week course). Each teacher's cell names the class and
// his course; a teacher who gives an odd-week lesson in one class and an
// even-week lesson in another at the same slot holds both halves in one cell:
// "A-CA:B-CB", odd week first.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <string>
#include <string_view>

namespace kestrin {

// Takes the pair out of the class timetable (the caller keeps its text).
// Either teacher locked refuses with nothing changed.
bool PairToPending(SchoolModel& m, SchoolClass& c, int day, int period, Prompter& prompter);

// Places a pair text into an empty class cell. The fixed-lesson cell and the
// −4 locks are written only with toFixed; a pair placed by hand is an
// ordinary lesson. Refuses with nothing changed.
bool PlacePairLesson(SchoolModel& m, SchoolClass& c, int day, int period, std::string_view text, bool toFixed);

// A teacher's cell after adding one class's half of a pair: plain when the
// cell was empty, otherwise both halves, the odd week first.
std::string WithPairHalf(std::string_view cell, std::string_view className, std::string_view course);
// A teacher's cell after taking one class's half out ("" when nothing is left).
std::string WithoutPairHalf(std::string_view cell, std::string_view className, std::string_view course);

}  // namespace kestrin
