/*
 * Turns the second click of the class or teacher timetable view into one model edit.
 * ApplyClassClick wraps classClick in GuardDoublesAndSync and explainedRefusal. classClick sends
 * elective blocks to MoveBlock and refuses two pairs. It hands two week cells to clickDays (pairs,
 * merged groups, plain moves) and handles pending transfers itself. ApplyTeacherClick runs
 * teacherClick under the same guard, reports a general failure on any refusal and checks conflicts
 * after a move. NoticingPrompter is what lets explainedRefusal tell a refusal that was already
 * explained from a silent one.
 */
#include "editing/click_moves.h"

#include "common/text_format.h"
#include "editing/block_moves.h"
#include "editing/class_moves.h"
#include "editing/pending_column.h"
#include "editing/structure_guard.h"
#include "editing/teacher_moves.h"
#include "editing/timetable_display.h"
#include "model/cell_ops.h"
#include "model/cell_text.h"
#include "reports/conflict_check.h"
#include "rules/counting.h"
#include "rules/merged_lessons.h"
#include "rules/pending_area.h"
#include "rules/pending_transfer.h"

namespace kestrin {

namespace {

constexpr const char* kContinueTitle = "是否继续操作？";

// Passes everything on and notes whether the user was told or asked anything.
class NoticingPrompter final : public Prompter {
public:
    explicit NoticingPrompter(Prompter& inner) : inner_(inner) {}
    // Every override sets spoke_ before forwarding, so any message or question counts as an
    // explanation, whatever the user answered.
    void inform(const std::string& text, const std::string& title) override {
        spoke_ = true;
        inner_.inform(text, title);
    }
    bool askYesNo(const std::string& text, const std::string& title) override {
        spoke_ = true;
        return inner_.askYesNo(text, title);
    }
    bool askOkCancel(const std::string& text, const std::string& title) override {
        spoke_ = true;
        return inner_.askOkCancel(text, title);
    }
    std::optional<std::string> askText(const std::string& prompt) override {
        spoke_ = true;
        return inner_.askText(prompt);
    }
    bool spoke() const { return spoke_; }

private:
    Prompter& inner_;
    bool spoke_ = false;
};

// Runs `edit`; a refusal nobody explained is explained in general words.
template <typename Edit>
bool explainedRefusal(Prompter& prompter, Edit&& edit) {
    NoticingPrompter noticing(prompter);
    // The edit only sees the noticing wrapper, so all its messages are counted; the general reason
    // below goes straight to the outer prompter.
    const bool done = edit(noticing);
    // A refusal that follows any message, even a yes/no question the user declined, gets no
    // general reason on top.
    if (!done && !noticing.spoke()) prompter.inform(kMoveRefusedNoReason, kReminderTitle);
    return done;
}

// A pending cell reads its row of the pending area; any other cell reads the class timetable at
// its day and period.
std::string cellOf(const SchoolClass& c, EditCell cell) {
    return cell.isPending() ? PendingAtRow(c, cell.pendingRow) : c.timetable.at(cell.day, cell.period);
}

// A merged lesson goes with its whole group, after the question.
bool moveMerged(SchoolModel& m, const SchoolClass& c, int row, DayPeriod merged, DayPeriod other,
                const std::string& course, Prompter& prompter) {
    const std::string question = Format(
        "您即将调整的课程(班级：%s 星期：%d第%d节 "
        "课程：%s)为合班课，调整该节课将同时调整如下班级(%s)的这节课的课程到相应位置，是否继续？",
        c.name.c_str(), merged.day, merged.period, course.c_str(), MergedGroupNames(m, row).c_str());
    if (!prompter.askYesNo(question, kContinueTitle)) return false;
    return MoveMergedLesson(m, row, merged, other, prompter);
}

// Two cells of the week: a pair, a merged lesson, or a plain move or swap.
bool clickDays(SchoolModel& m, SchoolClass& c, EditCell a, EditCell b, Prompter& prompter, const RuleContext& rules) {
    const std::string textA = cellOf(c, a);
    const std::string textB = cellOf(c, b);
    if (IsPairText(textA) || IsPairText(textB)) {
        // The pair is always the source, whichever cell was clicked first; two pairs never reach
        // here because classClick refuses them.
        const bool pairFirst = IsPairText(textA);
        const DayPeriod source = (pairFirst ? a : b).dayPeriod();
        const DayPeriod target = (pairFirst ? b : a).dayPeriod();
        return SwapPairLesson(m, c.name, source, target, prompter);
    }
    const std::string courseA(CoursePart(textA));
    const std::string courseB(CoursePart(textB));
    // FindMergedGroup gives 0 for no group; an empty cell skips the lookup and counts as not
    // merged.
    const int rowA = textA.empty() ? 0 : FindMergedGroup(m, c.name, courseA);
    const int rowB = textB.empty() ? 0 : FindMergedGroup(m, c.name, courseB);
    if (rowA != 0 && rowB != 0) {
        prompter.inform(
            "两次点击都为合班课，排课软件暂支持最多一个合班课调课，您可以通过移动一节课到待排课区的方式来调整",
            kReminderTitle);
        return false;
    }
    // The merged cell is the source and the other cell the target, whatever the click order.
    if (rowA != 0) return moveMerged(m, c, rowA, a.dayPeriod(), b.dayPeriod(), courseA, prompter);
    if (rowB != 0) return moveMerged(m, c, rowB, b.dayPeriod(), a.dayPeriod(), courseB, prompter);
    if (textA.empty() && textB.empty()) {
        prompter.inform("两节都没有课", kReminderTitle);
        return false;
    }
    // With one cell empty the lesson goes from the filled cell to the empty one; with both filled,
    // `a` is the source and MoveOrSwapLesson swaps.
    const DayPeriod source = (textA.empty() ? b : a).dayPeriod();
    const DayPeriod target = (textA.empty() ? a : b).dayPeriod();
    return MoveOrSwapLesson(m, c, source, target, prompter, rules);
}

// A click on a block's lesson moves the whole block, never one class's cell
// of it; nothing when neither cell is a block's.
std::optional<bool> classBlockClick(SchoolModel& m, const SchoolClass& c, EditCell a, EditCell b, Prompter& prompter,
                                    const RuleContext& rules) {
    // Pending cells are never looked up as block cells.
    const ElectiveBlock* blockA = a.isPending() ? nullptr : BlockAtClassCell(m, c, a.dayPeriod());
    const ElectiveBlock* blockB = b.isPending() ? nullptr : BlockAtClassCell(m, c, b.dayPeriod());
    if (!blockA && !blockB) return std::nullopt;
    // A block's lesson can neither go to nor come from the pending area, so a block plus any
    // pending cell is refused.
    if (a.isPending() || b.isPending()) {
        prompter.inform(kBlockToPending, kReminderTitle);
        return false;
    }
    const std::string name = (blockA ? blockA : blockB)->name;
    return MoveBlock(m, name, (blockA ? a : b).dayPeriod(), (blockA ? b : a).dayPeriod(), prompter, rules);
}

bool classClick(SchoolModel& m, SchoolClass& c, EditCell a, EditCell b, Prompter& prompter, const RuleContext& rules) {
    // A value means a block was involved and its verdict is final; no value lets the click go on
    // to the other cases.
    if (const std::optional<bool> block = classBlockClick(m, c, a, b, prompter, rules)) return *block;
    const std::string textA = cellOf(c, a);
    const std::string textB = cellOf(c, b);
    if (IsPairText(textA) && IsPairText(textB)) {
        prompter.inform("暂不支持两个单双周互调", kReminderTitle);
        return false;
    }
    // Of the four pending combinations, only both cells pending falls through to the final
    // refusal.
    if (!a.isPending() && !b.isPending()) return clickDays(m, c, a, b, prompter, rules);
    if (a.isPending() && !b.isPending()) return MovePendingIn(m, c, a.pendingRow, b.day, b.period, prompter);
    if (!a.isPending() && b.isPending()) {
        if (textA.empty()) {
            prompter.inform("空的节次没有课可以放入待排课", kReminderTitle);
            return false;
        }
        return MoveToPending(m, c, a.day, a.period, b.pendingRow, prompter);
    }
    prompter.inform(kPendingToPending, kReminderTitle);
    return false;
}

// The teacher view's own refusals (pairs and merged lessons go to the class
// view), then the move itself.
bool teacherClick(SchoolModel& m, std::string_view teacherName, DayPeriod from, DayPeriod to, Prompter& prompter,
                  const RuleContext& rules) {
    const Teacher* t = m.FindTeacher(teacherName);
    if (!t) return false;
    const std::string a = t->timetable.at(from.day, from.period);
    const std::string b = t->timetable.at(to.day, to.period);
    // A teaching class's lesson moves with its whole block.
    const ElectiveBlock* blockA = BlockAtTeacherCell(m, *t, from);
    // blockB is looked up only when `from` has no block, so a block at `from` wins and is the
    // source.
    const ElectiveBlock* blockB = blockA ? nullptr : BlockAtTeacherCell(m, *t, to);
    if (blockA || blockB) {
        const std::string name = (blockA ? blockA : blockB)->name;
        return MoveBlock(m, name, blockA ? from : to, blockA ? to : from, prompter, rules);
    }
    // Exactly one cell must hold a lesson. Two lessons or two free slots are refused without a
    // message here, leaving ApplyTeacherClick's failure text.
    if (a.empty() == b.empty()) return false;
    if (HasOddEvenMarker(a) || HasOddEvenMarker(b)) {
        prompter.inform(kTeacherNoPairMoves, kReminderTitle);
        return false;
    }
    // The class comes from whichever cell holds the lesson; no class found refuses silently here.
    const std::string className = ClassOfTeacherCell(m, a.empty() ? b : a);
    if (className.empty()) return false;
    if (FindMergedGroup(m, className, CoursePart(a)) != 0 || FindMergedGroup(m, className, CoursePart(b)) != 0) {
        prompter.inform(kTeacherNoMergedMoves, kReminderTitle);
        return false;
    }
    return MoveTeacherLesson(m, teacherName, from, to, prompter, rules);
}

}  // namespace

bool ApplyClassClick(SchoolModel& m, std::string_view className, EditCell a, EditCell b, Prompter& prompter,
                     const RuleContext& rules) {
    SchoolClass* c = m.FindClass(className);
    // An unknown class or the same cell clicked twice returns before explainedRefusal, so no
    // reason is given.
    if (!c || a == b) return false;
    // explainedRefusal sits outside GuardDoublesAndSync, so messages from the guard also count as
    // reasons.
    return explainedRefusal(prompter, [&](Prompter& p) {
        return GuardDoublesAndSync(m, p, [&](Prompter& q) { return classClick(m, *c, a, b, q, rules); });
    });
}

bool ApplyTeacherClick(SchoolModel& m, std::string_view teacherName, DayPeriod from, DayPeriod to, Prompter& prompter,
                       const RuleContext& rules) {
    const bool moved =
        GuardDoublesAndSync(m, prompter, [&](Prompter& p) { return teacherClick(m, teacherName, from, to, p, rules); });
    // Every refusal ends with kTeacherMoveFailed, even one a check already explained.
    if (!moved) {
        prompter.inform(kTeacherMoveFailed, kReminderTitle);
        return false;
    }
    // CheckConflicts runs only after a completed move.
    CheckConflicts(m, false, nullptr);
    return true;
}

}  // namespace kestrin
