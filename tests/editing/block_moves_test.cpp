// A block moved by hand: a gesture on one class's block cell (or on a
// teaching class's lesson in the teacher view) moves the block in every
// class of the grade and every teacher of the block as one step, the grade's
// lessons at the target taking the old slot; nothing is ever split, a
// refusal changes nothing, the view's verdict is what the click does, and
// the invariants, the electives check and the conflict check hold after
// every edit, undo and redo.
#include "editing/block_moves.h"

#include "editing/class_edit_session.h"
#include "editing/move_verdict.h"
#include "editing/pin_lessons.h"
#include "editing/teacher_edit_session.h"
#include "model/cell_text.h"
#include "reports/conflict_check.h"
#include "reports/electives_check.h"
#include "reports/invariant_check.h"
#include "reports/reference_check.h"
#include "rules/timetable_state.h"
#include "scheduler/block_lessons.h"
#include "scheduler/clear_timetables.h"
#include "scheduler/electives_generator.h"
#include "scheduler/input_check.h"
#include "scheduler/run_fixture.h"
#include "scheduler/scheduling_run.h"
#include "scheduler/school_generator.h"

#include <gtest/gtest.h>

#include <memory>

namespace kestrin {
namespace {

using testing::Snapshot;

// A scheduled school whose last grade sections 240 students into blocks.
SchoolModel scheduledElectiveSchool() {
    // Two grades of six classes. Electives are added for 240 students, and the last grade is split
    // into blocks.
    SchoolShape shape;
    shape.grades = 2;
    shape.classesPerGrade = 6;
    SchoolModel model = GenerateSchool(shape);
    AddElectiveStudents(model, 240, 3);
    testing::RunFixture f(std::move(model));
    std::string report;
    // Sectioning fills the electives' blocks and teaching classes before the input check and the
    // run.
    SectionIfNeeded(f.m, report);
    EXPECT_TRUE(CheckSchedulingInput(f.m, f.prompter, "docs/help"));
    // The timetables are cleared before the blocks are laid, so the blocks take their slots first
    // and the scheduling run fills the rest around them.
    ClearTimetables(f.m);
    EXPECT_TRUE(LayElectiveBlocks(f.m).problems.empty());
    RunScheduling(*f.run, f.progress);
    return std::move(f.m);
}

// The school is built and scheduled once per test binary. Each BlockEditing copies it, so no test
// sees another's edits.
const SchoolModel& scheduledOnce() {
    static const SchoolModel m = scheduledElectiveSchool();
    return m;
}

// One line per block: its name, then each slot as day-period, in stored order, so a change of a
// block's slots shows up in picture().
std::string blocksText(const SchoolModel& m) {
    std::string out;
    for (const auto& b : m.electives.blocks) {
        out += b.name;
        for (const auto& [d, p] : b.slots) out += " " + std::to_string(d) + "-" + std::to_string(p);
        out += "\n";
    }
    return out;
}

// Shared state for a hand edit of the first block, seen from the first class of the elective
// grade.
struct BlockEditing {
    // The members are initialised in declaration order, so `m` is copied before the slot
    // conditions and invariant findings are taken from it. `baseline` holds the findings of the
    // scheduled school, and later checks expect the same list, not an empty one.
    BlockEditing()
        : m(scheduledOnce()), conditions(CaptureSlotConditions(m)), baseline(CheckInvariants(m, &conditions)) {
        // The history is attached before a class is selected, so every step the view makes can be
        // undone.
        classView.attachHistory(history);
        classView.selectClass(gradeClass().name);
    }
    SchoolClass& gradeClass() { return *ElectiveGradeClasses(m).front(); }
    const ElectiveBlock& block() const { return m.electives.blocks.front(); }
    DayPeriod blockSlot() const { return {block().slots.front().first, block().slots.front().second}; }
    bool isBlockSlot(DayPeriod s) const {
        for (const auto& b : m.electives.blocks)
            for (const auto& [d, p] : b.slots)
                if (d == s.day && p == s.period) return true;
        return false;
    }
    // The first slot of the week whose verdict for the block passes (or is refused).
    std::optional<DayPeriod> target(bool refused) {
        for (int d = 1; d <= m.info.daysPerWeek; ++d)
            for (int p = m.info.firstRegularPeriod(); p <= m.info.lastRegularPeriod(); ++p) {
                const DayPeriod to{d, p};
                if (isBlockSlot(to)) continue;
                const MoveVerdict v =
                    ClassMoveVerdict(m, gradeClass().name, EditCell::slot(blockSlot().day, blockSlot().period),
                                     EditCell::slot(d, p), classView.rules());
                if (v.refused() == refused) return to;
            }
        return std::nullopt;
    }
    // Everything a move may change: the timetables and the blocks' slots.
    std::string picture() const { return Snapshot(m) + blocksText(m); }
    // Only the yes/no questions, the ones a move asks before it runs.
    std::vector<std::string> asked() const {
        std::vector<std::string> out;
        for (const auto& e : prompter.log)
            if (e.kind == "yesno") out.push_back(e.text);
        return out;
    }
    // After any edit: the same invariant findings as when scheduled, no student taking two
    // electives at once, an empty clash list and no bad references.
    void expectSound(const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(CheckInvariants(m, &conditions), baseline);
        const ElectivesCheck check = CheckElectives(m);
        EXPECT_EQ(check.studentClashes, 0);
        EXPECT_TRUE(check.ok()) << check.problems.front();
        EXPECT_EQ(CheckConflicts(m, false, nullptr).clashes, "");
        const std::vector<std::string> references = CheckReferences(m);
        EXPECT_TRUE(references.empty()) << "a teaching class's lesson is a valid reference: " << references.front();
    }
    // The block stands at `at` in every class of the grade and every teacher of the block.
    void expectBlockAt(const ElectiveBlock& b, DayPeriod at, bool there) {
        for (SchoolClass* c : ElectiveGradeClasses(m))
            EXPECT_EQ(c->timetable.at(at.day, at.period) == ":" + b.name, there) << c->name;
        for (const auto& t : m.electives.teachingClasses) {
            if (t.block != b.name) continue;
            EXPECT_EQ(m.FindTeacher(t.teacher)->timetable.at(at.day, at.period) == t.name + ":" + t.course, there)
                << t.teacher;
        }
    }

    SchoolModel m;
    SlotConditions conditions;
    std::vector<std::string> baseline;
    testing::ScriptedPrompter prompter;
    ProjectHistory history;
    // Declared after `m` and `prompter`, so both exist when the view is built.
    ClassEditSession classView{m, prompter};
};

TEST(BlockMoves, TheWholeBlockMovesAsOneStepAndComesBackOnUndo) {
    BlockEditing x;
    x.expectSound("scheduled");
    const DayPeriod from = x.blockSlot();
    const std::optional<DayPeriod> to = x.target(false);
    ASSERT_TRUE(to) << "a slot the block can go to";
    const MoveVerdict v = ClassMoveVerdict(x.m, x.gradeClass().name, EditCell::slot(from.day, from.period),
                                           EditCell::slot(to->day, to->period), x.classView.rules());
    // A move of a whole block asks at least one question, and one of its questions names the block
    // slot.
    ASSERT_TRUE(v.asks()) << "moving a whole block is never silent: " << v.line();
    EXPECT_NE(v.questions.front().find("走班时段"), std::string::npos);

    // What the lessons at the target were: they take the block's old slot.
    std::vector<std::string> displaced;
    for (SchoolClass* c : ElectiveGradeClasses(x.m)) displaced.push_back(c->timetable.at(to->day, to->period));
    const std::string before = x.picture();
    // One yes is queued per question before the clicks. The first click picks the block cell, and
    // the second names the target.
    for (std::size_t i = 0; i < v.questions.size(); ++i) x.prompter.answer(true);
    x.classView.click(from.day, from.period);
    ASSERT_EQ(x.classView.click(to->day, to->period), ClickOutcome::Changed);
    EXPECT_EQ(x.asked(), v.questions) << "the click asks what the verdict showed";

    const ElectiveBlock& b = x.block();
    x.expectBlockAt(b, *to, true);
    x.expectBlockAt(b, from, false);
    std::size_t i = 0;
    // ElectiveGradeClasses is read in the same order as when `displaced` was filled, so each
    // class's old target lesson should now sit in the block's old slot.
    for (SchoolClass* c : ElectiveGradeClasses(x.m)) EXPECT_EQ(c->timetable.at(from.day, from.period), displaced[i++]);
    EXPECT_NE(std::find(b.slots.begin(), b.slots.end(), std::pair{to->day, to->period}), b.slots.end());
    x.expectSound("moved");
    const std::string after = x.picture();

    // One step, although every class and teacher of the block changed, so a single undo and redo
    // must restore or repeat it all.
    EXPECT_EQ(x.history.undoCount(), 1) << "one step";
    ASSERT_TRUE(x.history.undo(x.m).done);
    EXPECT_EQ(x.picture(), before) << "undo restores every class, teacher and the block's slots";
    x.expectSound("undone");
    ASSERT_TRUE(x.history.redo(x.m).done);
    EXPECT_EQ(x.picture(), after);
    x.expectSound("redone");
}

TEST(BlockMoves, RefusalsSayWhyAndChangeNothing) {
    BlockEditing x;
    const DayPeriod from = x.blockSlot();
    const ElectiveBlock& other = x.m.electives.blocks.back();
    ASSERT_NE(&other, &x.block());
    const DayPeriod otherSlot{other.slots.front().first, other.slots.front().second};
    // An empty slot of one class of the grade, blocked from now on.
    std::optional<DayPeriod> free;
    for (int d = 1; d <= x.m.info.daysPerWeek && !free; ++d)
        for (int p = x.m.info.firstRegularPeriod(); p <= x.m.info.lastRegularPeriod() && !free; ++p)
            if (x.gradeClass().timetable.at(d, p).empty() && x.gradeClass().slotState.at(d, p) == kSlotFree)
                free = DayPeriod{d, p};
    ASSERT_TRUE(free) << "the scheduled class has an empty slot";
    x.gradeClass().slotState.at(free->day, free->period) = kSlotBlocked;
    x.conditions = CaptureSlotConditions(x.m);

    struct Case {
        const char* name;
        EditCell target;
        const char* reasonPart;
    } const cases[] = {
        {"another block's slot", EditCell::slot(otherSlot.day, otherSlot.period), "两个走班时段不能对调"},
        {"a slot one class keeps blocked", EditCell::slot(free->day, free->period), "限制排课"},
        {"the pending column", EditCell::pending(1), kBlockToPending},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = x.picture();
        const MoveVerdict v = ClassMoveVerdict(x.m, x.gradeClass().name, EditCell::slot(from.day, from.period),
                                               c.target, x.classView.rules());
        ASSERT_TRUE(v.refused()) << v.line();
        EXPECT_NE(v.reason.find(c.reasonPart), std::string::npos) << v.reason;
        // The log is cleared, so its first entry is what this click said.
        x.prompter.log.clear();
        x.classView.click(from.day, from.period);
        // Anything but Changed counts, since only the picture and the message are checked.
        EXPECT_NE(x.classView.clickCell(c.target), ClickOutcome::Changed);
        EXPECT_EQ(x.picture(), before);
        ASSERT_FALSE(x.prompter.log.empty());
        EXPECT_EQ(x.prompter.log.front().text, v.reason) << "the click says what the verdict said";
    }

    // A "no" to the question leaves the block where it was.
    const std::optional<DayPeriod> to = x.target(false);
    ASSERT_TRUE(to);
    const std::string before = x.picture();
    // A queued no turns the question into a refusal, and the block stays put.
    x.prompter.answer(false);
    x.classView.click(from.day, from.period);
    EXPECT_EQ(x.classView.click(to->day, to->period), ClickOutcome::Refused);
    EXPECT_EQ(x.picture(), before);

    // Releasing one class's block cell would split the block.
    EXPECT_FALSE(x.classView.unpin(from.day, from.period));
    EXPECT_EQ(x.picture(), before);
    x.expectSound("after the refusals");
}

TEST(BlockMoves, TheTeacherViewMovesTheSameBlockWithTheSameVerdict) {
    BlockEditing x;
    // The teacher view shares the prompter, pushes its steps into the same history and uses the
    // class view's rules, so its verdict can be compared line for line.
    TeacherEditSession teacherView{
        x.m, x.prompter, [&](std::unique_ptr<EditCommand> c) { x.history.push(std::move(c)); }, &x.classView.rules()};
    const TeachingClass* tc = nullptr;
    // Takes the last teaching class of the block that has a teacher.
    for (const auto& t : x.m.electives.teachingClasses)
        if (t.block == x.block().name && !t.teacher.empty()) tc = &t;
    ASSERT_NE(tc, nullptr);
    const DayPeriod from = x.blockSlot();
    const std::optional<DayPeriod> to = x.target(false);
    ASSERT_TRUE(to);
    const MoveVerdict byClass = ClassMoveVerdict(x.m, x.gradeClass().name, EditCell::slot(from.day, from.period),
                                                 EditCell::slot(to->day, to->period), x.classView.rules());
    const MoveVerdict byTeacher = TeacherMoveVerdict(x.m, tc->teacher, from, *to, x.classView.rules());
    // Both views give the same verdict line for the same block move.
    EXPECT_EQ(byTeacher.line(), byClass.line());

    teacherView.selectTeacher(tc->teacher);
    for (std::size_t i = 0; i < byTeacher.questions.size(); ++i) x.prompter.answer(true);
    teacherView.click(from.day, from.period);
    ASSERT_EQ(teacherView.click(to->day, to->period), ClickOutcome::Changed);
    x.expectBlockAt(x.block(), *to, true);
    x.expectSound("moved in the teacher view");
    // A move made in the teacher view is still one undoable step.
    EXPECT_EQ(x.history.undoCount(), 1);
}

}  // namespace
}  // namespace kestrin
