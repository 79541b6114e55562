// The one verdict on a move: on generated schools (merged groups, doubles,
// odd/even courses, synchronised courses, rooms, blocks, exclusions, fixed
// lessons), for random selections and targets in both views, what the view
// shows (highlight, tooltip, why) is what the click then does; and after
// every action of random edit scripts the invariant check holds.
#include "editing/move_verdict.h"
#include "editing/class_edit_session.h"
#include "editing/teacher_edit_session.h"

#include "reports/invariant_check.h"
#include "rules/timetable_state.h"
#include "support/school_generator.h"

#include <gtest/gtest.h>

#include <random>

namespace kestrin {
namespace {

using testing::Snapshot;

// Answers every question with the answer given and keeps what it was told and asked.
class LoggingPrompter final : public Prompter {
public:
    // Plain messages and OK/Cancel texts both go to `said`, and OK/Cancel always returns true.
    // Yes/No texts go to `asked` and return `yes`. Text requests give no answer.
    void inform(const std::string& text, const std::string&) override { said.push_back(text); }
    bool askYesNo(const std::string& text, const std::string&) override {
        asked.push_back(text);
        return yes;
    }
    bool askOkCancel(const std::string& text, const std::string&) override {
        said.push_back(text);
        return true;
    }
    std::optional<std::string> askText(const std::string&) override { return std::nullopt; }
    // The tests clear both logs before a click, so only that click's messages are compared with
    // the verdict.
    void clear() {
        said.clear();
        asked.clear();
    }
    bool yes = true;
    std::vector<std::string> said, asked;
};

// Two grades of three classes each. The same seed gives the same school every run.
SchoolModel generated(unsigned seed) {
    testing::SchoolShape shape;
    shape.grades = 2;
    shape.classesPerGrade = 3;
    shape.seed = seed;
    return testing::GenerateSchool(shape);
}

// What the view showed for the cell agrees with what the click did.
void expectClickMatches(const MoveVerdict& v, ClickOutcome outcome, const LoggingPrompter& p, bool modelChanged,
                        const std::string& where) {
    // A refusal must not report Changed or alter the model, and the first thing it says is the
    // verdict's reason. An allowed move must report Changed after asking exactly the verdict's
    // questions, in the same order.
    SCOPED_TRACE(where + " verdict " + v.line());
    if (v.refused()) {
        EXPECT_NE(outcome, ClickOutcome::Changed);
        EXPECT_FALSE(modelChanged);
        ASSERT_FALSE(p.said.empty()) << "a refusal says why";
        EXPECT_EQ(p.said.front(), v.reason);
    } else {
        EXPECT_EQ(outcome, ClickOutcome::Changed);
        EXPECT_EQ(p.asked, v.questions);
    }
}

TEST(MoveVerdict, ClassViewShowsWhatTheClickDoes) {
    // The random generator is seeded with the school's seed, so each run replays the same clicks.
    for (const unsigned seed : {1u, 7u}) {
        SchoolModel m = generated(seed);
        LoggingPrompter prompter;
        ClassEditSession view(m, prompter);
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        std::vector<std::string> classes;
        for (const SchoolClass& c : m.classes) classes.push_back(c.name);
        // Each step is compared with the invariant messages from before any edit, not with an
        // empty list. This means edits may add no new findings while the findings already present
        // remain.
        const SlotConditions conditions = CaptureSlotConditions(m);
        const std::vector<std::string> baseline = CheckInvariants(m, &conditions);
        int checked = 0, changed = 0, asked = 0;
        for (int i = 0; i < 120; ++i) {
            // About one step in eight first undoes the last change, and one in four turns limit
            // checks off.
            if (pick(8) == 0) view.undo();
            view.setIgnoreLimits(pick(4) == 0);
            view.selectClass(classes[pick(static_cast<int>(classes.size()))]);
            // About one first click in five picks pending row 1 to 3; the others pick a random day
            // and period.
            const EditCell first = pick(5) == 0
                                       ? EditCell::pending(1 + pick(3))
                                       : EditCell::slot(1 + pick(m.info.daysPerWeek), 1 + pick(m.info.periodsPerDay));
            prompter.clear();
            // Only a click that selects a lesson goes on to a move.
            if (view.clickCell(first) != ClickOutcome::Selected) continue;
            const EditCell target = pick(6) == 0
                                        ? EditCell::pending(1 + pick(view.pendingRows()))
                                        : EditCell::slot(1 + pick(m.info.daysPerWeek), 1 + pick(m.info.periodsPerDay));
            if (target == first) continue;
            const MoveVerdict* shown = view.verdictAt(target);
            ASSERT_NE(shown, nullptr);
            // A copy is kept so the comparison after the click uses what was shown before it.
            const MoveVerdict v = *shown;
            // The highlight, the tooltip and "为什么不能排到这里？" say the same.
            EXPECT_EQ(view.isTarget(target), v.allowed());
            EXPECT_EQ(view.asksAt(target), v.asks());
            EXPECT_EQ(view.why(target), v.refused() ? v.reason : "");
            const std::string before = Snapshot(m);
            prompter.clear();
            // Every question is answered yes, so an allowed move, with or without questions, has
            // to change the model.
            prompter.yes = true;
            const ClickOutcome outcome = view.clickCell(target);
            expectClickMatches(v, outcome, prompter, Snapshot(m) != before,
                               "seed " + std::to_string(seed) + " step " + std::to_string(i));
            ++checked;
            changed += outcome == ClickOutcome::Changed;
            asked += v.asks();
            EXPECT_EQ(CheckInvariants(m, &conditions), baseline) << "seed " << seed << " step " << i;
        }
        // The lower bounds show the random run made moves, made changes and asked questions,
        // rather than skipping every step.
        EXPECT_GT(checked, 40);
        EXPECT_GT(changed, 5);
        EXPECT_GT(asked, 0);
    }
}

TEST(MoveVerdict, AQuestionAnsweredNoChangesNothing) {
    SchoolModel m = generated(3);
    LoggingPrompter prompter;
    ClassEditSession view(m, prompter);
    int found = 0;
    for (const SchoolClass& c : m.classes) {
        view.selectClass(c.name);
        // The search stops after five moves that ask a question are found.
        for (int d = 1; d <= m.info.daysPerWeek && found < 5; ++d)
            for (int p = 1; p <= m.info.periodsPerDay && found < 5; ++p) {
                if (view.clickCell(EditCell::slot(d, p)) != ClickOutcome::Selected) continue;
                std::optional<EditCell> asking;
                for (int d2 = 1; d2 <= m.info.daysPerWeek && !asking; ++d2)
                    for (int p2 = 1; p2 <= m.info.periodsPerDay && !asking; ++p2)
                        if (view.asksAt(EditCell::slot(d2, p2))) asking = EditCell::slot(d2, p2);
                // If no slot asks, the selection is cancelled so the next click starts a new
                // selection instead of moving.
                if (!asking) {
                    view.cancel();
                    continue;
                }
                const std::string before = Snapshot(m);
                prompter.clear();
                prompter.yes = false;
                EXPECT_EQ(view.clickCell(*asking), ClickOutcome::Refused);
                EXPECT_EQ(Snapshot(m), before);
                // With no as the answer, the click is refused and the model is unchanged.
                EXPECT_EQ(prompter.asked.size(), 1u) << "no answers yes: the first question ends the move";
                ++found;
            }
    }
    EXPECT_GT(found, 0);
}

TEST(MoveVerdict, TeacherViewShowsWhatTheClickDoes) {
    SchoolModel m = generated(5);
    LoggingPrompter prompter;
    ClassEditSession classView(m, prompter);
    // Teacher-view commands are pushed into the class view's history, and the teacher view uses
    // the class view's rules. Undo therefore goes through the class view.
    TeacherEditSession view(
        m, prompter, [&](std::unique_ptr<EditCommand> c) { classView.pushCommand(std::move(c)); }, &classView.rules());
    std::mt19937 rng(5);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<std::string> teachers;
    for (const Teacher& t : m.teachers) teachers.push_back(t.name);
    const SlotConditions conditions = CaptureSlotConditions(m);
    const std::vector<std::string> baseline = CheckInvariants(m, &conditions);
    int checked = 0, changed = 0;
    for (int i = 0; i < 300; ++i) {
        view.selectTeacher(teachers[pick(static_cast<int>(teachers.size()))]);
        prompter.clear();
        if (view.click(1 + pick(m.info.daysPerWeek), 1 + pick(m.info.periodsPerDay)) != ClickOutcome::Selected)
            continue;
        const DayPeriod to{1 + pick(m.info.daysPerWeek), 1 + pick(m.info.periodsPerDay)};
        // The target must differ from the teacher view's first click.
        if (to == *view.firstClick()) continue;
        const MoveVerdict v = *view.verdictAt(to);
        EXPECT_EQ(view.isTarget(to), v.allowed());
        EXPECT_EQ(view.why(to.day, to.period), v.refused() ? v.reason : "");
        const std::string before = Snapshot(m);
        prompter.clear();
        const ClickOutcome outcome = view.click(to.day, to.period);
        expectClickMatches(v, outcome, prompter, Snapshot(m) != before, "step " + std::to_string(i));
        ++checked;
        changed += outcome == ClickOutcome::Changed;
        // About one step in five undoes through the class view the move the teacher view just
        // pushed.
        if (pick(5) == 0) classView.undo();
        EXPECT_EQ(CheckInvariants(m, &conditions), baseline) << "step " << i;
    }
    EXPECT_GT(checked, 30);
    EXPECT_GT(changed, 3);
}

}  // namespace
}  // namespace kestrin
