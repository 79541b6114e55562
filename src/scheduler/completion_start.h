// A fresh start for the completion search from the floor's solution: the
// lessons of the program leave their slots and take the ones the solver's
// timetable gives them, each only where it keeps every rule. The solver's
// program leaves some rules out, so lessons that do not stand there go back
// to the pending area. The caller searches on from the start and keeps it
// only when that ends with fewer lessons pending.
#pragma once

#include "scheduler/completion_floor.h"
#include "scheduler/completion_view.h"

#include <vector>

namespace kestrin {

// Rebuilds the program's lessons after the solver's values (a value above
// one half places the lesson); returns false, with the view as before, when
// the start would overfill a pending area.
bool StartFromSolverTimetable(TimetableView& v, const FloorProblem& problem, const std::vector<double>& values);

}  // namespace kestrin
