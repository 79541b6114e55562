// The two moves of the class timetable view: a lesson to an empty cell or
// swapped with another lesson, and an odd/even pair moved or swapped. Each
// tests the hand-edit rules (asking and telling through the Prompter), then
// changes the class and the teachers' timetables together; a refused move
// changes nothing.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"
#include "rules/exchange_slots.h"
#include "rules/rule_context.h"

#include <string_view>

namespace kestrin {

// Moves the lesson at `source` to `target`, or swaps it with the lesson there.
bool MoveOrSwapLesson(SchoolModel& m, SchoolClass& c, DayPeriod source, DayPeriod target, Prompter& prompter,
                      const RuleContext& context = {});

// Moves the odd/even pair at `source` to `target`, swapping it with a plain
// lesson standing there.
bool SwapPairLesson(SchoolModel& m, std::string_view className, DayPeriod source, DayPeriod target, Prompter& prompter);

}  // namespace kestrin
