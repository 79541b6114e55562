// The second click of each timetable view as one operation on the model:
// what the class view does with the first-clicked cell and the cell clicked
// next, and what the teacher view does with a selected lesson and a slot of
// the teacher. The views record these for undo; the move verdict runs them
// on a copy of the model to tell beforehand what a click will do. A refusal
// always says why: a refusal that no check explained gets a general reason.
#pragma once

#include "common/prompter.h"
#include "editing/edit_cell.h"
#include "model/school_model.h"
#include "rules/exchange_slots.h"
#include "rules/rule_context.h"

#include <string_view>

namespace kestrin {

inline constexpr const char* kMoveRefusedNoReason = "这节课不能调到这里";
inline constexpr const char* kPendingToPending = "待排课之间不能调整";

// The class view's second click at `b` after a first click at `a` (a != b):
// a move or swap, a pair or merged-group move, or a pending transfer.
bool ApplyClassClick(SchoolModel& m, std::string_view className, EditCell a, EditCell b, Prompter& prompter,
                     const RuleContext& rules);

// The teacher view's second click: the teacher's lesson at `from` to `to`
// (or the lesson at `to` into the free `from`), the class following.
bool ApplyTeacherClick(SchoolModel& m, std::string_view teacherName, DayPeriod from, DayPeriod to, Prompter& prompter,
                       const RuleContext& rules);

}  // namespace kestrin
