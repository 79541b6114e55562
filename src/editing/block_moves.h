// A block (走班时段) moved by hand as one piece. Its lessons stand in every
// administrative class of the grade (":选考A") and in the teacher of every
// teaching class of the block ("物理选考1班:物理"); a gesture on any one of
// them moves all of them from one slot to another together, so a block is
// never split between slots. The lessons of the grade's classes standing at
// the target go to the slot the block left, their teachers following. The
// block's stored slots follow the move.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"
#include "rules/exchange_slots.h"
#include "rules/rule_context.h"

#include <string>
#include <string_view>

namespace kestrin {

inline constexpr const char* kBlockToPending = "走班时段的课是全年级一起上的课，不能放入待排课";

// The block whose lesson the class shows at the slot, or null.
const ElectiveBlock* BlockAtClassCell(const SchoolModel& m, const SchoolClass& c, DayPeriod slot);
// The block of the teaching class the teacher holds at the slot, or null.
const ElectiveBlock* BlockAtTeacherCell(const SchoolModel& m, const Teacher& t, DayPeriod slot);

// Moves every lesson of the block at `from` to `to`, swapping the grade's
// lessons at `to` into `from`. Hard rules refuse with a reason; then the
// user is asked whether the whole block is to move, and the soft rules
// (course grades and maxima, teachers' maxima) ask. A refusal changes nothing.
bool MoveBlock(SchoolModel& m, std::string_view blockName, DayPeriod from, DayPeriod to, Prompter& prompter,
               const RuleContext& context = {});

}  // namespace kestrin
