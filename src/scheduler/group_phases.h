// Lessons shared by several classes: synchronised courses (the same slots in
// up to five classes, each with its own teacher) and merged classes (one
// teacher teaching up to five classes at once).
#pragma once

#include "scheduler/run_state.h"

namespace kestrin {

void ScheduleSyncGroups(SchedulingRun& run);
void ScheduleMergedGroups(SchedulingRun& run);

}  // namespace kestrin
