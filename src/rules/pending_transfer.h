// Placing a lesson held in a class's pending area at a slot the caller has
// already found open and free: the automatic placement of pending lessons
// and the scheduling run use it.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

namespace kestrin {

// Places the lesson of pending slot 1..34 at (day, period) and takes it out
// of the pending area. Pairs and merged lessons go through their own
// placement; `placed` is not changed. False, with nothing changed, when the
// slot holds nothing or the lesson cannot stand there.
bool PlacePendingLesson(SchoolModel& m, SchoolClass& c, int pendingSlot, int day, int period, Prompter& prompter);

// Whether a pending or cell text is an odd/even pair.
bool IsPairText(std::string_view text);

}  // namespace kestrin
