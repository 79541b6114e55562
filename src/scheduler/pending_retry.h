// Second chances for the lessons a run left in the pending areas: one pass
// per class with the full exchange search, then rounds over all classes with
// the quick one. Odd/even pairs stay pending for the user.
#pragma once

#include "rules/rule_context.h"

#include "scheduler/run_state.h"

namespace kestrin {

// One pass over the class's pending slots with the chain search.
void RetryPendingLessons(SchedulingRun& run, SchoolClass& c);

// One pass over every class's pending slots with the quick search; returns
// the number of lessons placed.
int PendingRound(SchedulingRun& run, const RuleContext& context = {});

}  // namespace kestrin
