// "清空课表": every class and teacher timetable emptied except the fixed
// lessons, the run counters reset and the run's marks released.
#pragma once

#include "model/school_model.h"

#include <string>

namespace kestrin {

// Empties the class's timetable and pending areas, resets its counters and
// puts its fixed lessons back (counted in their band's counter).
void ResetClassTimetable(const SchoolInfo& info, SchoolClass& c);

// ResetClassTimetable for every class, then the teacher side: cells of the
// cleared classes emptied unless fixed, marks freed, progress tables emptied,
// and cells without a fixed lesson behind them dropped.
void ClearTimetables(SchoolModel& m);

}  // namespace kestrin
