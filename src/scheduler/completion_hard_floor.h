// Why the hard floor is above zero: the classes, teachers and courses whose
// open slots are fewer than the lessons they still need under the hard rules
// alone, and, where no single one is short, the slots an unplaced course of the
// solver's timetable could take and who holds them there.
#pragma once

#include "scheduler/completion_floor.h"

#include <string>
#include <vector>

namespace kestrin {

// One line per cause, strongest first; `values` is the solver's proven
// timetable of the hard program (empty when it proved none).
std::vector<std::string> HardFloorCauses(const TimetableView& v, const FloorProblem& hard,
                                         const std::vector<double>& values);

}  // namespace kestrin
