// Double periods (连堂): two consecutive periods of one course, placed before
// the single lessons; afterwards each course's daily maxima are spread over
// the days that hold no double period.
#pragma once

#include "scheduler/run_state.h"

namespace kestrin {

// One double period for every entry that still needs one (the run calls
// this three times).
void ScheduleDoublePeriods(SchedulingRun& run);

// Fills the run's grid with the start periods where a double period of the
// entry may stand.
void CollectDoubleCandidates(SchedulingRun& run, const SchoolClass& c, const CourseHours& entry);

// Draws a start period and writes the double period; nothing when none fits.
void PlaceDoublePeriod(SchedulingRun& run, SchoolClass& c, CourseHours& entry, Teacher& teacher);

// Daily maxima of entries with double periods: a day holding a double takes
// nothing more, the other days share the remaining lessons.
void RecomputeDailyLimits(SchedulingRun& run);

}  // namespace kestrin
