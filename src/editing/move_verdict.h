// The one verdict on a timetable move: what a second click on a cell would
// do with the selected lesson. It is found by doing the very move on a copy
// of the model, every question answered yes, so the highlights, the
// tooltip, "为什么不能排到这里？", `kestrin-cli edit why` and the click
// itself can never disagree.
#pragma once

#include "common/prompter.h"
#include "editing/edit_cell.h"
#include "model/school_model.h"
#include "rules/exchange_slots.h"
#include "rules/rule_context.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

enum class VerdictKind {
    Allowed,   // goes through without a question
    AskFirst,  // goes through once the questions are answered yes
    Refused,   // changes nothing; the reason says why
};

struct MoveVerdict {
    VerdictKind kind = VerdictKind::Refused;
    std::vector<std::string> questions;  // AskFirst: in the order they are asked
    std::string reason;                  // Refused: the first thing the move said

    bool allowed() const { return kind == VerdictKind::Allowed; }
    bool asks() const { return kind == VerdictKind::AskFirst; }
    bool refused() const { return kind == VerdictKind::Refused; }
    // One line: "可调", "需确认：" and the questions, or "不可调：" and the reason.
    std::string line() const;
};

inline constexpr const char* kSelectLessonFirst = "请先点击要调整的课，再在目标节次上选择“为什么不能排到这里？”";

// The verdict in the words of the tooltip and of "为什么不能排到这里？":
// "这节课可以调到这里", "需确认：" with the questions, or "不能调到这里：" with the reason.
std::string VerdictExplanation(const MoveVerdict& v);

// Runs `edit` on a copy of `m` with every question answered yes.
MoveVerdict ProbeEdit(const SchoolModel& m, const std::function<bool(SchoolModel&, Prompter&)>& edit);

// The class view's verdict for the lesson first-clicked at `from` and the cell `to`.
MoveVerdict ClassMoveVerdict(const SchoolModel& m, std::string_view className, EditCell from, EditCell to,
                             const RuleContext& rules);

// The teacher view's verdict for the teacher's lesson at `from` and the slot `to`.
MoveVerdict TeacherMoveVerdict(const SchoolModel& m, std::string_view teacherName, DayPeriod from, DayPeriod to,
                               const RuleContext& rules);

}  // namespace kestrin
