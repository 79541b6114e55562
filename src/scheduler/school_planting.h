// A generated school built around a complete timetable: every lesson is
// placed first (class and teacher free, exclusions and public rooms kept, no
// two lessons of a course side by side), lessons that find no slot are taken
// out of the weekly hours, and then the placement grades and the course and
// teacher maxima are widened wherever the timetable needs it. The result is
// a school for which a complete timetable under its own rules is known.
#pragma once

#include "model/school_model.h"

namespace kestrin {

// Fills the day-time timetables of every class and adapts the conditions;
// the model's plain lessons only (no merged, synchronised or odd/even ones).
void PlantCompleteTimetable(SchoolModel& m);

}  // namespace kestrin
