// The early reading and evening self-study periods: the regular machinery
// run once more on each entry's early or evening hours, with only that band
// open. Leftovers wait in the class's stash until the end of the run.
#pragma once

#include "scheduler/run_state.h"

namespace kestrin {

void ScheduleEarlyPeriods(SchedulingRun& run);
void ScheduleEveningPeriods(SchedulingRun& run);

}  // namespace kestrin
