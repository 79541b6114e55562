// The class view's transfers between a timetable cell and the pending column.
// The view passes the class, the clicked slot and the clicked row of its
// packed pending column; the operations ask and tell through the Prompter
// and report whether anything moved (the view then redraws).
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

namespace kestrin {

// A timetable cell clicked first, the pending column second: the lesson goes
// to the class's pending area (a merged lesson from all its classes).
bool MoveToPending(SchoolModel& m, SchoolClass& c, int day, int period, int pendingRow, Prompter& prompter);

// A pending lesson clicked first, a timetable cell second: the lesson is
// placed there if class, teacher and course allow it.
bool MovePendingIn(SchoolModel& m, SchoolClass& c, int pendingRow, int day, int period, Prompter& prompter);

}  // namespace kestrin
