// The class view's editing session: clicks, the second-click dispatch with
// every refusal and its text, the pending column, group lessons, undo and
// the automatic placement of pending lessons.
#include "editing/class_edit_session.h"

#include "model/cell_ops.h"
#include "reports/conflict_check.h"
#include "rules/timetable_state.h"
#include "support/editing_fixture.h"
#include "support/school_builder.h"
#include "support/scripted_prompter.h"
#include "support/two_class_school.h"

#include <gtest/gtest.h>

#include <functional>

namespace kestrin {
namespace {

using testing::OpenedSchool;
using testing::SchoolBuilder;
using testing::ScriptedPrompter;
using testing::Snapshot;
using testing::TimetableDisagreement;
using testing::TwoClassSchoolBuilder;

// Each call builds and opens the two-class school again, so every case starts from the same
// untouched timetables. The swap test depends on this: it compares its state after undo against a
// second, fresh call.
SchoolModel smallSchool() {
    SchoolBuilder b = TwoClassSchoolBuilder();
    return OpenedSchool(b);
}

// The class view with 初一(1)班 selected.
struct Editing : testing::ClassEditing {
    // Selecting the class here is what lets click() act. A session built without selectClass
    // answers Ignored and asks for a class first, as the second session in ClicksThatSelectNothing
    // shows.
    explicit Editing(SchoolModel model) : ClassEditing(std::move(model)) { session.selectClass("初一(1)班"); }
};

// One row of the move table. The setup edits the model before the session is built over it, then
// the two cells are clicked in the order from, to.
struct MoveCase {
    const char* name;
    std::function<void(SchoolModel&)> setup;
    DayPeriod from, to;
    // Replies queued on the scripted prompter for yes/no questions, in the order they are asked;
    // only the two worst-grade cases that are answered queue one.
    std::vector<bool> answers;
    // True means the second click must return Changed; false means Refused, and the model must
    // then match the snapshot taken before the clicks.
    bool moved;
    std::string text;           // the last text shown ("" when none)
    bool ignoreLimits = false;  // the page's "忽略课时限制和课程质量"
};

TEST(ClassEditSession, MovesAndSwapsPassOrTellTheRuleThatRefuses) {
    // Both answered worst-grade cases expect the same last text, because the question is logged
    // whether the reply is yes or no. With limits ignored, no question is logged and the move goes
    // through.
    const std::vector<MoveCase> cases = {
        {"to an empty cell", [](SchoolModel&) {}, {1, 1}, {1, 4}, {}, true, ""},
        {"swap with another lesson", [](SchoolModel&) {}, {1, 1}, {2, 1}, {}, true, ""},
        {"own teacher busy in another class",
         [](SchoolModel&) {},
         {1, 2},
         {1, 3},
         {},
         false,
         "教师：张伟在星期：1第3节有课,不可调课"},
        {"teacher blocked at the target",
         [](SchoolModel& m) { m.FindTeacher("王芳")->slotState.at(4, 2) = kSlotBlocked; },
         {1, 1},
         {4, 2},
         {},
         false,
         "教师：王芳在星期：4第2节限制排课，不可调课"},
        {"own teacher locked",
         [](SchoolModel& m) { m.FindTeacher("王芳")->locked = 1; },
         {1, 1},
         {1, 5},
         {},
         false,
         "教师：王芳已锁定,不能参与调课"},
        {"other teacher locked",
         [](SchoolModel& m) { m.FindTeacher("李娜")->locked = 1; },
         {1, 1},
         {2, 1},
         {},
         false,
         "教师：李娜已锁定,不能参与调课"},
        {"fixed lesson at the target",
         [](SchoolModel& m) { m.FindClass("初一(1)班")->fixedLessons.put(2, 1, "李娜:英语"); },
         {1, 1},
         {2, 1},
         {},
         false,
         "班级：初一(1)班在星期：2第1节是固定课，不可调课"},
        {"worst grade, answered no",
         [](SchoolModel& m) { FindCourseHours(*m.FindClass("初一(1)班"), "语文")->slotGrade.at(1, 6) = kGradeWorst; },
         {1, 1},
         {1, 6},
         {false},
         false,
         "课程：语文在星期：1第6节不排课或者排课质量最差，继续调课请点击是，取消调课点击否（要忽略该提示请勾选["
         "忽略课时限制和课程质量]复选框）"},
        {"worst grade, answered yes",
         [](SchoolModel& m) { FindCourseHours(*m.FindClass("初一(1)班"), "语文")->slotGrade.at(1, 6) = kGradeWorst; },
         {1, 1},
         {1, 6},
         {true},
         true,
         "课程：语文在星期：1第6节不排课或者排课质量最差，继续调课请点击是，取消调课点击否（要忽略该提示请勾选["
         "忽略课时限制和课程质量]复选框）"},
        {"worst grade with limits ignored",
         [](SchoolModel& m) { FindCourseHours(*m.FindClass("初一(1)班"), "语文")->slotGrade.at(1, 6) = kGradeWorst; },
         {1, 1},
         {1, 6},
         {},
         true,
         "",
         true},
    };
    // Each case gets a new model, so a teacher locked or a grade worsened by one setup cannot leak
    // into the next case.
    for (const MoveCase& k : cases) {
        SCOPED_TRACE(k.name);
        SchoolModel m = smallSchool();
        k.setup(m);
        Editing e(std::move(m));
        // This is set before any click, so the worst-grade question is skipped when the flag is
        // on.
        e.session.setIgnoreLimits(k.ignoreLimits);
        for (bool a : k.answers) e.prompter.answer(a);
        // The snapshot is taken before the first click, so a refused move can be shown to leave
        // every timetable exactly as it was.
        const std::string before = Snapshot(e.m);
        // The source cell's text is kept so that, after a move, the target cell can be checked to
        // hold the same lesson.
        const std::string moving = e.cell(k.from.day, k.from.period);
        // The first click only selects; nothing changes until the second click.
        EXPECT_EQ(e.session.click(k.from.day, k.from.period), ClickOutcome::Selected);
        const ClickOutcome out = e.session.click(k.to.day, k.to.period);
        EXPECT_EQ(out, k.moved ? ClickOutcome::Changed : ClickOutcome::Refused);
        // This compares the last text the prompter showed, or "" when it showed nothing, so the
        // cases that pass silently are checked too.
        EXPECT_EQ(e.prompter.log.empty() ? "" : e.prompter.log.back().text, k.text);
        // After Changed and after Refused alike, the selection is dropped and the click count is
        // back to zero.
        EXPECT_EQ(e.session.clickCount(), 0);
        EXPECT_EQ(TimetableDisagreement(e.m), "");
        if (k.moved) {
            EXPECT_EQ(e.cell(k.to.day, k.to.period), moving);
            // The undo button shows the number of undo records; one accepted move makes it 1.
            EXPECT_EQ(e.session.undoButtonText(), "撤销(1)");
        } else {
            EXPECT_EQ(Snapshot(e.m), before);
            // A refused move must not push an undo record.
            EXPECT_EQ(e.session.undoCount(), 0);
        }
    }
}

TEST(ClassEditSession, ASwapMovesBothTeachersAndIsOneUndoStep) {
    Editing e(smallSchool());
    e.session.click(1, 1);
    EXPECT_EQ(e.session.click(2, 1), ClickOutcome::Changed);
    // A swap rewrites both class cells and also both teachers' timetables, each at the slot the
    // other lesson left.
    EXPECT_EQ(e.cell(1, 1), "李娜:英语");
    EXPECT_EQ(e.cell(2, 1), "王芳:语文");
    EXPECT_EQ(e.teacher("王芳").timetable.at(2, 1), "初一(1)班:语文");
    EXPECT_EQ(e.teacher("王芳").timetable.at(1, 1), "");
    EXPECT_EQ(e.teacher("李娜").timetable.at(1, 1), "初一(1)班:英语");
    // The history record's text names the class and both cells as day,period pairs joined by a
    // dash.
    EXPECT_EQ(e.session.history().top()->text(), "初一(1)班:1,1-2,1");
    // takeAnimation hands out the pending animation once, carrying only the course names of the
    // two cells. The next call returns an empty optional.
    const std::optional<MoveAnimation> shown = e.session.takeAnimation();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->fromText, "语文");
    EXPECT_EQ(shown->toText, "英语");
    EXPECT_FALSE(e.session.takeAnimation());

    const std::string swapped = Snapshot(e.m);
    EXPECT_TRUE(e.session.undo());
    EXPECT_EQ(e.cell(1, 1), "王芳:语文");
    EXPECT_EQ(e.teacher("李娜").timetable.at(2, 1), "初一(1)班:英语");
    // Comparing with a fresh school shows that one undo restores every class and teacher cell, not
    // just the two clicked ones.
    EXPECT_EQ(Snapshot(e.m), Snapshot(smallSchool()));
    EXPECT_EQ(e.session.undoButtonText(), "撤销(0)");
    EXPECT_FALSE(e.session.undo()) << "nothing left to undo";
    // The swapped state is really gone after the undo.
    EXPECT_NE(swapped, Snapshot(e.m));
}

TEST(ClassEditSession, ClicksThatSelectNothing) {
    SchoolBuilder b = TwoClassSchoolBuilder();
    // Class 初一(1)班 is blocked at (3,1), so a click there is cancelled with a message instead of
    // selecting.
    b.blockClass("初一(1)班", 3, 1);
    SchoolModel m = OpenedSchool(b);
    Editing e(std::move(m));
    EXPECT_EQ(e.session.click(3, 1), ClickOutcome::Cancelled);
    EXPECT_EQ(e.prompter.texts().back(), "你点击的节次限制排课，不能参与调课");
    EXPECT_EQ(e.session.clickCount(), 0);
    // An empty pending row gives nothing to pick up, and nothing is said.
    EXPECT_EQ(e.session.clickPending(1), ClickOutcome::Ignored) << "an empty pending row";
    EXPECT_EQ(e.session.click(9, 1), ClickOutcome::Ignored) << "outside the week";
    EXPECT_EQ(e.session.click(1, 1), ClickOutcome::Selected);
    // Clicking the selected cell a second time drops the selection and does not move anything.
    EXPECT_EQ(e.session.click(1, 1), ClickOutcome::Cancelled) << "the same cell again drops the selection";
    e.session.click(1, 1);
    // cancel() clears the selection the previous click made.
    e.session.cancel();
    EXPECT_FALSE(e.session.firstClick());

    // This session never had selectClass called, so every click is turned away with the request to
    // choose a class.
    ClassEditSession none(e.m, e.prompter);
    EXPECT_EQ(none.click(1, 1), ClickOutcome::Ignored);
    EXPECT_EQ(e.prompter.texts().back(), "请先选择一个班级再继续！");
}

TEST(ClassEditSession, TargetsAreWhereTheLessonMayGoAndOthersSayWhy) {
    Editing e(smallSchool());
    e.session.click(1, 2);  // 张伟 数学, busy at (1,3) in 初一(2)班
    // isTarget and why() are worked out from the current selection, here (1,2). Cells that are
    // free for both teachers are targets, and why() gives "" for them.
    EXPECT_TRUE(e.session.isTarget(EditCell::slot(1, 4)));
    EXPECT_TRUE(e.session.isTarget(EditCell::slot(2, 1))) << "李娜 is free at (1,2), 张伟 at (2,1)";
    EXPECT_FALSE(e.session.isTarget(EditCell::slot(1, 3)));
    EXPECT_EQ(e.session.why(EditCell::slot(1, 3)), "教师：张伟在星期：1第3节有课,不可调课");
    EXPECT_EQ(e.session.why(EditCell::slot(1, 4)), "");
    // The pending column is a target for any selected lesson while it has room.
    EXPECT_TRUE(e.session.isTarget(EditCell::pending(1)));
    EXPECT_EQ(e.session.tooltip(EditCell::slot(1, 3)), "不能调到这里：教师：张伟在星期：1第3节有课,不可调课");

    // The colour grid is indexed [period-1][day-1]. For example, colours[1][0] is day 1, period 2
    // (the clicked cell), and colours[3][0] is the movable cell (1,4).
    const TimetableDisplay d = e.session.display();
    EXPECT_EQ(d.colours[1][0], kColourClicked);
    EXPECT_EQ(d.colours[3][0], kColourMovable);
    // pendingColours[0] is pending row 1.
    EXPECT_EQ(d.pendingColours[0], kColourMovable);
    EXPECT_NE(d.colours[2][0], kColourMovable);
    // explain() shows the same text as the tooltip, through the prompter.
    e.session.explain(EditCell::slot(1, 3));
    EXPECT_EQ(e.prompter.texts().back(), "不能调到这里：教师：张伟在星期：1第3节有课,不可调课");
}

TEST(ClassEditSession, PendingColumnTakesAndGivesBackLessons) {
    Editing e(smallSchool());
    // The class's lessons are recorded here, so after the round trip through the pending column
    // the class can be shown to hold the same lessons.
    const std::vector<std::string> lessons = testing::LessonsOf(e.cls());
    // Sending to pending empties both the class cell and the teacher's cell, then fills pending
    // row 1.
    EXPECT_EQ(e.session.sendToPending(1, 1), ClickOutcome::Changed);
    EXPECT_EQ(e.cell(1, 1), "");
    EXPECT_EQ(e.teacher("王芳").timetable.at(1, 1), "");
    EXPECT_EQ(GetPending(e.cls(), 1), "王芳:语文");
    EXPECT_EQ(e.session.undoCount(), 1) << "a transfer is a step like a move";

    // A pending row is selected like a cell, and its lesson can then be placed on any cell that
    // passes the checks.
    e.session.clickPending(1);
    EXPECT_TRUE(e.session.isTarget(EditCell::slot(5, 7)));
    // (1,2) is occupied, so it is not offered as a target for the pending lesson.
    EXPECT_FALSE(e.session.isTarget(EditCell::slot(1, 2))) << "taken";
    EXPECT_EQ(e.session.click(5, 7), ClickOutcome::Changed);
    EXPECT_EQ(e.cell(5, 7), "王芳:语文");
    EXPECT_EQ(e.teacher("王芳").timetable.at(5, 7), "初一(1)班:语文");
    EXPECT_EQ(testing::LessonsOf(e.cls()), lessons);
    EXPECT_EQ(TimetableDisagreement(e.m), "");

    // A full pending area refuses and keeps the lesson where it is.
    for (int i = 1; i <= kPendingSlots; ++i) AddPending(e.cls(), "赵强:语文");
    const std::string before = Snapshot(e.m);
    e.session.click(1, 2);
    // The pending rows were just filled, so moving the selected lesson into them is refused and
    // the model stays as snapshotted.
    EXPECT_EQ(e.session.clickPending(kPendingSlots), ClickOutcome::Refused);
    EXPECT_EQ(Snapshot(e.m), before);
}

TEST(ClassEditSession, GroupLessonsMoveAsOneUnit) {
    SchoolBuilder b;
    b.calendar(5, 0, 4, 3, 0)
        .grade("初一", 2)
        .course("初一", "体育", 2)
        .course("初一", "音乐(单周)", 0.5f)
        .course("初一", "美术(双周)", 0.5f)
        .teach("初一(1)班", "音乐(单周)", "周敏")
        .teach("初一(1)班", "美术(双周)", "吴刚")
        .teach("初一(1)班", "体育", "孙亮")
        .teach("初一(2)班", "体育", "孙亮");
    SchoolModel m = OpenedSchool(b);
    // The merged group is written straight into the table: in row 1, the teacher, the course and
    // the two classes fill columns 0 to 3.
    m.mergedGroups.setRowCount(1);
    const char* row[] = {"孙亮", "体育", "初一(1)班", "初一(2)班"};
    for (int col = 0; col < 4; ++col) m.mergedGroups.at(1, col) = row[col];
    Editing e(std::move(m));
    // The lesson is placed directly in both classes. The teacher's cell joins the class names with
    // '-', which is how a merged lesson appears in a teacher's timetable.
    for (const char* name : {"初一(1)班", "初一(2)班"}) {
        e.cls(name).timetable.put(1, 1, "孙亮:体育");
    }
    e.teacher("孙亮").timetable.put(1, 1, "初一(1)班-初一(2)班:体育");
    // The pending pair puts two teacher-course parts in one cell, separated by ':'.
    AddPending(e.cls(), "周敏-音乐(单周):吴刚-美术(双周)");

    // One yes is queued for the question that asks whether to move the merged lesson in every
    // class of its group.
    e.prompter.answer(true);
    e.session.click(1, 1);
    EXPECT_EQ(e.session.click(2, 2), ClickOutcome::Changed);
    EXPECT_EQ(
        e.prompter.texts().front(),
        "您即将调整的课程(班级：初一(1)班 星期：1第1节 课程：体育)为合班课，调整该节课将同时调整如下班级(初一(1)班 "
        "初一(2)班)的这节课的课程到相应位置，是否继续？");
    EXPECT_EQ(e.cell(2, 2, "初一(2)班"), "孙亮:体育");
    EXPECT_EQ(e.teacher("孙亮").timetable.at(2, 2), "初一(1)班-初一(2)班:体育");

    // Placing the pair from the pending column writes an entry into each of its two teachers'
    // timetables.
    e.session.clickPending(1);
    EXPECT_EQ(e.session.click(3, 3), ClickOutcome::Changed);
    EXPECT_EQ(e.teacher("周敏").timetable.at(3, 3), "初一(1)班:音乐(单周)");
    e.session.click(3, 3);
    EXPECT_EQ(e.session.click(4, 4), ClickOutcome::Changed) << "the pair moves to an empty cell";
    EXPECT_EQ(e.cell(4, 4), "周敏-音乐(单周):吴刚-美术(双周)");
    EXPECT_EQ(e.teacher("吴刚").timetable.at(4, 4), "初一(1)班:美术(双周)");
    EXPECT_EQ(e.teacher("吴刚").timetable.at(3, 3), "");
    EXPECT_EQ(TimetableDisagreement(e.m), "");
    EXPECT_EQ(e.session.undoCount(), 3) << "the merged move, the pair out of the pending column, the pair move";

    EXPECT_TRUE(e.session.undo());
    EXPECT_TRUE(e.session.undo());
    EXPECT_TRUE(e.session.undo());
    EXPECT_EQ(GetPending(e.cls(), 1), "周敏-音乐(单周):吴刚-美术(双周)") << "back in the pending column";
    // Undoing the merged move puts the lesson back at (1,1) in 初一(2)班 as well.
    EXPECT_EQ(e.cell(1, 1, "初一(2)班"), "孙亮:体育") << "the merged move is undone in every class";
    EXPECT_EQ(TimetableDisagreement(e.m), "");
    // Both group lessons back to the pending areas, then placed automatically.
    e.prompter.answer(true);  // the merged lesson leaves every class of its group
    EXPECT_EQ(e.session.sendToPending(1, 1), ClickOutcome::Changed);
    // The merged lesson goes to the pending area of both classes. 初一(1)班 holds 2 because the pair
    // is back there after the undos.
    EXPECT_EQ(PendingCount(e.cls("初一(2)班")), 1);
    EXPECT_EQ(PendingCount(e.cls()), 2);
    e.prompter.answer(true);
    // Three pending entries across both classes are all placed, yet 2 is returned. So the merged
    // lesson, pending in two classes, is counted once.
    EXPECT_EQ(e.session.placePendingLessons(), 2);
    EXPECT_EQ(PendingCount(e.cls()) + PendingCount(e.cls("初一(2)班")), 0);
    EXPECT_EQ(TimetableDisagreement(e.m), "");
    EXPECT_EQ(CheckConflicts(e.m, false, nullptr).result, kNoConflicts);
}

TEST(ClassEditSession, UndoKeepsARecordThatWouldDisplaceALessonGivenMeanwhile) {
    Editing e(smallSchool());
    e.session.click(1, 1);
    e.session.click(2, 1);  // 王芳 to (2,1), 李娜 to (1,1)
    // Meanwhile 王芳 gets a lesson of 初一(2)班 at (1,1), where the undo would put her back.
    e.cls("初一(2)班").timetable.put(1, 1, "王芳:语文");
    e.teacher("王芳").timetable.put(1, 1, "初一(2)班:语文");
    const std::string before = Snapshot(e.m);
    // The undo is refused as a whole: the model is unchanged and the record stays, so the count is
    // still 1.
    EXPECT_FALSE(e.session.undo());
    EXPECT_EQ(Snapshot(e.m), before);
    EXPECT_EQ(e.session.undoButtonText(), "撤销(1)");
    EXPECT_EQ(
        e.prompter.texts().back(),
        "不能撤销初一(1)班(1:1----2:1)：教师：王芳在星期1第1节后来排了别的课（初一(2)班:语文），撤销会把这节课挤掉；"
        "请先把这节课调开再撤销。这条撤销记录保留。");
}

TEST(ClassEditSession, TheHistoryKeepsTheNewest127Moves) {
    Editing e(smallSchool());
    // The lesson moves back and forth between (1,1) and (1,4), 130 times. Only the newest 127 are
    // kept, so undoing them all stops after move 3 (i=2), which left the lesson at (1,4).
    for (int i = 0; i < 130; ++i) {
        e.session.click(1, i % 2 == 0 ? 1 : 4);
        ASSERT_EQ(e.session.click(1, i % 2 == 0 ? 4 : 1), ClickOutcome::Changed) << i;
    }
    EXPECT_EQ(e.session.undoButtonText(), "撤销(127)");
    // Undo until the history is empty.
    while (e.session.undo()) {}
    EXPECT_EQ(e.session.undoCount(), 0);
    EXPECT_EQ(e.cell(1, 4), "王芳:语文") << "the three oldest moves are forgotten, not the newest";
}

TEST(ClassEditSession, PlacingPendingLessons) {
    Editing e(smallSchool());
    e.prompter.answer(true);
    EXPECT_EQ(e.session.placePendingLessons(), 0);
    // Even with nothing pending, the question is asked and a count of 0 is reported.
    EXPECT_EQ(e.prompter.texts(), (std::vector<std::string>{kPlacePendingQuestion, "成功放入待排课0节"}));
    // This time no reply is queued, and the result is std::nullopt, which is distinct from 0
    // placed.
    EXPECT_EQ(e.session.placePendingLessons(), std::nullopt) << "declined";

    e.session.sendToPending(1, 2);  // 张伟 数学
    // 张伟's first free open slot of 初一(1)班 is (1,2) again.
    e.teacher("张伟").slotState.at(1, 2) = kSlotBlocked;
    e.prompter.answer(true);
    EXPECT_EQ(e.session.placePendingLessons(), 1);
    // To place the pending lesson, the placement shifts 张伟's 初一(2)班 lesson away from (1,3). That
    // leaves (1,3) empty in 初一(2)班.
    EXPECT_EQ(e.cell(1, 3), "张伟:数学") << "his lesson of 初一(2)班 at (1,3) was shifted";
    EXPECT_EQ(e.teacher("张伟").timetable.at(1, 3), "初一(1)班:数学");
    EXPECT_EQ(e.cell(1, 3, "初一(2)班"), "");
    EXPECT_EQ(PendingCount(e.cls()), 0);
    EXPECT_EQ(TimetableDisagreement(e.m), "");
    EXPECT_EQ(e.session.undoCount(), 2) << "the transfer and the whole placement, one step each";
    EXPECT_TRUE(e.session.undo());
    EXPECT_EQ(GetPending(e.cls(), 1), "张伟:数学");
    // One undo reverses the whole placement, including the shifted lesson in the other class.
    EXPECT_EQ(e.cell(1, 3, "初一(2)班"), "张伟:数学");
}

}  // namespace
}  // namespace kestrin
