// The slot marks a run leaves while it works: bands reserved for the phase
// that is running, and their release.
#pragma once

#include "scheduler/run_state.h"

namespace kestrin {

// Marks periods first..last of days 1..7 of the class as reserved, leaving
// blocked slots and fixed lessons as they are.
void ReserveBand(SchoolClass& c, int first, int last);

// Turns every class and teacher mark below 0 except fixed lessons back to
// free. With merging, the evening and then the early stashes first return
// to each class's pending area (a text without a free slot is lost).
void ReleaseRunMarks(SchedulingRun& run, bool merge);

}  // namespace kestrin
