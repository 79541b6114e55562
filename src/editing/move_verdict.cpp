/*
 * Judges a timetable move by running the real edit on a copy of the model through a prompter that
 * says yes to everything. ProbeEdit turns the edit's outcome into a MoveVerdict: a refusal carries
 * the first message the edit told, and a success carries every Yes/No question it asked.
 * ClassMoveVerdict and TeacherMoveVerdict only wrap the class-view and teacher-view click edits.
 * The model passed in is never changed.
 */
#include "editing/move_verdict.h"

#include "editing/click_moves.h"

namespace kestrin {

namespace {

// Answers every question yes and keeps what was asked and said.
class ProbingPrompter final : public Prompter {
public:
    void inform(const std::string& text, const std::string&) override { said.push_back(text); }
    // Each Yes/No question is kept, so the verdict can list it, and is answered yes so the edit
    // continues past it.
    bool askYesNo(const std::string& text, const std::string&) override {
        asked.push_back(text);
        return true;
    }
    // Messages with OK and Cancel only tell; their answer is not a consent.
    bool askOkCancel(const std::string& text, const std::string&) override {
        said.push_back(text);
        return true;
    }
    // Asking for text gets no answer, which an edit is expected to treat as cancelling. The prompt
    // is kept as a message so it can become the refusal reason.
    std::optional<std::string> askText(const std::string& prompt) override {
        said.push_back(prompt);
        return std::nullopt;
    }
    std::vector<std::string> said;
    std::vector<std::string> asked;
};

}  // namespace

std::string MoveVerdict::line() const {
    switch (kind) {
        case VerdictKind::Allowed: return "可调";
        case VerdictKind::AskFirst: {
            std::string out = "需确认：";
            for (std::size_t i = 0; i < questions.size(); ++i) out += (i ? "；" : "") + questions[i];
            return out;
        }
        // A refusal, or any kind value not listed, falls through to the reason line below.
        case VerdictKind::Refused: break;
    }
    return "不可调：" + reason;
}

std::string VerdictExplanation(const MoveVerdict& v) {
    if (v.allowed()) return "这节课可以调到这里";
    if (v.refused()) return "不能调到这里：" + v.reason;
    std::string out = "需确认：";
    for (std::size_t i = 0; i < v.questions.size(); ++i) out += (i ? "\n" : "") + v.questions[i];
    return out;
}

// On success, messages the edit merely told are dropped; only its questions are kept. With no
// questions the verdict is Allowed, otherwise AskFirst.
MoveVerdict ProbeEdit(const SchoolModel& m, const std::function<bool(SchoolModel&, Prompter&)>& edit) {
    SchoolModel copy = m;
    ProbingPrompter probe;
    MoveVerdict v;
    if (!edit(copy, probe)) {
        v.kind = VerdictKind::Refused;
        // If the edit refused without saying anything, a fixed reason is used so the verdict is
        // never empty.
        v.reason = probe.said.empty() ? std::string(kMoveRefusedNoReason) : probe.said.front();
        return v;
    }
    v.questions = std::move(probe.asked);
    v.kind = v.questions.empty() ? VerdictKind::Allowed : VerdictKind::AskFirst;
    return v;
}

MoveVerdict ClassMoveVerdict(const SchoolModel& m, std::string_view className, EditCell from, EditCell to,
                             const RuleContext& rules) {
    // The lambda captures by reference, which holds because ProbeEdit calls it before returning.
    return ProbeEdit(
        m, [&](SchoolModel& copy, Prompter& p) { return ApplyClassClick(copy, className, from, to, p, rules); });
}

MoveVerdict TeacherMoveVerdict(const SchoolModel& m, std::string_view teacherName, DayPeriod from, DayPeriod to,
                               const RuleContext& rules) {
    return ProbeEdit(
        m, [&](SchoolModel& copy, Prompter& p) { return ApplyTeacherClick(copy, teacherName, from, to, p, rules); });
}

}  // namespace kestrin
