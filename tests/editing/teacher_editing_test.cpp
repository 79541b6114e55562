// The teacher view's editing session: a lesson moved to a free slot of the
// teacher with the class timetable following, every refusal with its text,
// the targets of a selection, undo through the class view's history; and
// the substitution of a class course's teacher.
#include "editing/teacher_edit_session.h"
#include "editing/teacher_substitution.h"

#include "model/cell_ops.h"
#include "rules/counting.h"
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
using testing::TeacherEditing;
using testing::TimetableDisagreement;
using testing::TwoClassSchoolBuilder;

// Appends after the last row: an empty table gives row 1. The row count is raised only after the
// three columns are filled.
void addMergedRow(SchoolModel& m, const char* teacher, const char* course, const char* className) {
    const int row = m.mergedGroups.rowCount() + 1;
    m.mergedGroups.at(row, 0) = teacher;
    m.mergedGroups.at(row, 1) = course;
    m.mergedGroups.at(row, 2) = className;
    m.mergedGroups.setRowCount(row);
}

// One click pair in the teacher view. answers are queued for yes/no prompts, and texts is every
// message expected, in order.
struct MoveCase {
    const char* name;
    std::function<void(SchoolModel&)> setup;
    const char* teacher;
    DayPeriod from, to;
    std::vector<bool> answers;
    bool moved;
    std::vector<std::string> texts;  // every text shown, in order
    bool ignoreLimits = false;       // the class page's "忽略课时限制和课程质量"
};

TEST(TeacherMoves, MovesAndRefusalsWithTheirTexts) {
    // Every refusal ends with this text after its specific reason.
    const std::string failed = "此次调课没有成功";
    const std::vector<MoveCase> cases = {
        {"to a slot free for teacher and class", {}, "王芳", {1, 1}, {4, 4}, {}, true, {}},
        {"swaps the class lesson and moves its teacher", {}, "王芳", {1, 1}, {2, 1}, {}, true, {}},
        {"the teacher has a lesson at the target", {}, "张伟", {1, 2}, {1, 3}, {}, false, {failed}},
        {"the same cell twice", {}, "王芳", {1, 1}, {1, 1}, {}, false, {failed}},
        {"teacher blocked at the target",
         [](SchoolModel& m) { m.FindTeacher("王芳")->slotState.at(4, 4) = kSlotBlocked; },
         "王芳",
         {1, 1},
         {4, 4},
         {},
         false,
         {"教师：王芳星期：4第4节限制排课，不能参与排课", failed}},
        {"class blocked at the target",
         [](SchoolModel& m) { m.FindClass("初一(1)班")->slotState.at(4, 4) = kSlotBlocked; },
         "王芳",
         {1, 1},
         {4, 4},
         {},
         false,
         {"初一(1)班在星期4第4节限制排课，不能调课", failed}},
        {"the other teacher locked",
         [](SchoolModel& m) { m.FindTeacher("李娜")->locked = 1; },
         "王芳",
         {1, 1},
         {2, 1},
         {},
         false,
         {"教师李娜已经被锁定，不能参与调课", failed}},
        {"the other teacher busy at the source",
         [](SchoolModel& m) { SetTeacherCell(*m.FindTeacher("李娜"), 1, 1, "初一(2)班:英语"); },
         "王芳",
         {1, 1},
         {2, 1},
         {},
         false,
         {"教师李娜源节次：星期1--第1节有课，不可调课，请核查！", failed}},
        {"the other teacher blocked at the source",
         [](SchoolModel& m) { m.FindTeacher("李娜")->slotState.at(1, 1) = kSlotBlocked; },
         "王芳",
         {1, 1},
         {2, 1},
         {},
         false,
         {"教师李娜源节次：星期1--第1节限制排课，不可调课，请核查！", failed}},
        {"a class lesson without teacher at the target",
         [](SchoolModel& m) { m.FindClass("初一(1)班")->timetable.put(4, 4, "班会"); },
         "王芳",
         {1, 1},
         {4, 4},
         {},
         false,
         {"在目标节次中没有找到教师，请核查", failed}},
        {"a class lesson of an unknown teacher at the target",
         [](SchoolModel& m) { m.FindClass("初一(1)班")->timetable.put(4, 4, "无名:班会"); },
         "王芳",
         {1, 1},
         {4, 4},
         {},
         false,
         {"在班级的目标节次中没有找到教师，请核查", failed}},
        {"day maximum within the same day: the lesson is already counted, nothing is asked",
         [](SchoolModel& m) { m.FindTeacher("王芳")->maxPerDay[0] = 1; },
         "王芳",
         {1, 1},
         {1, 4},
         {},
         true,
         {}},
        {"day maximum on another day, answered no",
         [](SchoolModel& m) { m.FindTeacher("王芳")->maxPerDay[1] = 0; },
         "王芳",
         {1, 1},
         {2, 4},
         {false},
         false,
         {"教师：王芳在星期：2上的排课次数超过最大次数限制,继续调课请点击是，取消排课请点击否（要忽略该提示请勾选["
          "忽略课时限制和课程质量]复选框）",
          failed}},
        {"day maximum while limits are ignored",
         [](SchoolModel& m) { m.FindTeacher("王芳")->maxPerDay[0] = 1; },
         "王芳",
         {1, 1},
         {1, 4},
         {},
         true,
         {},
         true},
        {"period maximum, answered no",
         [](SchoolModel& m) { m.FindTeacher("王芳")->maxPerPeriod[3] = 0; },
         "王芳",
         {1, 1},
         {4, 4},
         {false},
         false,
         {"教师：王芳在节次：4上的排课次数超过最大次数限制,继续调课请点击是，取消排课请点击否（要忽略该提示请勾选["
          "忽略课时限制和课程质量]复选框）",
          failed}},
        {"an odd/even lesson goes to the class view",
         [](SchoolModel& m) {
             // The class holds an odd/even pair at day 3 period 2, and 王芳's cell there names one
             // half of it.
             m.FindClass("初一(1)班")->timetable.put(3, 2, "王芳-音乐(单周):李娜-美术(双周)");
             SetTeacherCell(*m.FindTeacher("王芳"), 3, 2, "初一(1)班:音乐(单周)");
         },
         "王芳",
         {3, 2},
         {4, 4},
         {},
         false,
         {"教师课表中暂不支持单双周调课，请到班级课表中调整", failed}},
        {"a merged lesson goes to the class view",
         [](SchoolModel& m) { addMergedRow(m, "王芳", "语文", "初一(1)班"); },
         "王芳",
         {1, 1},
         {4, 4},
         {},
         false,
         {"教师课表中暂不支持合班课调课，请到班级课表中调整", failed}},
        {"the class lesson at the target is merged",
         [](SchoolModel& m) { addMergedRow(m, "李娜", "英语", "初一(1)班"); },
         "王芳",
         {1, 1},
         {2, 1},
         {},
         false,
         {"班级：初一(1)班,星期：2,节次：1，的课表:李娜:英语是合班课，教师课表中暂不支持合班课调课，请到班级课表中调整",
          failed}},
        {"the class lesson at the target is an odd/even pair",
         [](SchoolModel& m) { m.FindClass("初一(1)班")->timetable.put(4, 4, "李娜-音乐(单周):赵强-美术(双周)"); },
         "王芳",
         {1, 1},
         {4, 4},
         {},
         false,
         {"班级：初一(1)班,星期：4,节次：4，的课表:李娜-音乐(单周):赵强-美术(双周)"
          "是单双周课，教师课表中暂不支持单双周课调课，请到班级课表中调整",
          failed}},
    };
    // Each case starts from a fresh school, so setups never leak between cases.
    for (const MoveCase& k : cases) {
        SchoolBuilder b = TwoClassSchoolBuilder();
        TeacherEditing e(OpenedSchool(b));
        if (k.setup) k.setup(e.m);
        e.session.setIgnoreLimits(k.ignoreLimits);
        // Answers are queued before the clicks that ask for them.
        for (bool a : k.answers) e.prompter.answer(a);
        const std::string before = Snapshot(e.m);
        e.view.selectTeacher(k.teacher);
        // The first click must select before the target click can be judged.
        ASSERT_EQ(e.view.click(k.from.day, k.from.period), ClickOutcome::Selected) << k.name;
        const ClickOutcome out = e.view.click(k.to.day, k.to.period);
        EXPECT_EQ(out, k.moved ? ClickOutcome::Changed : ClickOutcome::Refused) << k.name;
        EXPECT_EQ(e.prompter.texts(), k.texts) << k.name;
        // The click count returns to 0 whether the move was made or refused.
        EXPECT_EQ(e.view.clickCount(), 0) << k.name;
        if (k.moved) {
            EXPECT_EQ(TimetableDisagreement(e.m), "") << k.name;
            // The teacher's target cell is the class name followed by the course part of the class
            // cell at the same slot.
            EXPECT_EQ(e.teacher(k.teacher).timetable.at(k.to.day, k.to.period),
                      std::string("初一(1)班:") + std::string(CoursePart(e.cls().timetable.at(k.to.day, k.to.period))))
                << k.name;
            // A move is recorded as exactly one undo step.
            EXPECT_EQ(e.session.undoCount(), 1) << k.name;
        } else {
            EXPECT_EQ(Snapshot(e.m), before) << k.name;
        }
    }
}

TEST(TeacherMoves, SwapMovesTheOtherTeacherAndUndoesThroughTheClassHistory) {
    TeacherEditing e(OpenedSchool(TwoClassSchoolBuilder()));
    const std::string before = Snapshot(e.m);
    e.view.selectTeacher("王芳");
    e.view.click(1, 1);
    // The first click asks for the lesson's class to be shown. takeClassToShow hands that request
    // over.
    EXPECT_EQ(e.view.takeClassToShow(), std::optional<std::string>("初一(1)班"));
    // The target holds 李娜's 英语, so the two lessons swap and 李娜's cell moves from day 2 to day 1
    // with her lesson.
    ASSERT_EQ(e.view.click(2, 1), ClickOutcome::Changed);
    EXPECT_EQ(e.cls().timetable.at(2, 1), "王芳:语文");
    EXPECT_EQ(e.cls().timetable.at(1, 1), "李娜:英语");
    EXPECT_EQ(e.teacher("李娜").timetable.at(1, 1), "初一(1)班:英语");
    EXPECT_EQ(e.teacher("李娜").timetable.at(2, 1), "");
    const auto animation = e.view.takeAnimation();
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->fromText, "语文");
    // The step text is the class, then "day,period-day,period" for source and target.
    EXPECT_EQ(e.session.history().top()->text(), "初一(1)班:1,1-2,1");
    // Undo restores the whole model snapshot, including 李娜's moved cell.
    EXPECT_TRUE(e.session.undo());
    EXPECT_EQ(Snapshot(e.m), before);
}

TEST(TeacherMoves, ClicksThatSelectNothing) {
    TeacherEditing e(OpenedSchool(TwoClassSchoolBuilder()));
    e.view.selectTeacher("王芳");
    // An empty cell is ignored and not counted as a first click.
    EXPECT_EQ(e.view.click(3, 3), ClickOutcome::Ignored) << "an empty cell";
    EXPECT_EQ(e.view.clickCount(), 0);

    e.teacher("王芳").slotState.at(1, 1) = kSlotBlocked;
    // A blocked cell cancels the click with a message and keeps no selection.
    EXPECT_EQ(e.view.click(1, 1), ClickOutcome::Cancelled);
    EXPECT_EQ(e.prompter.texts(), std::vector<std::string>{"你点击的节次限制排课，不能参与排课"});
    EXPECT_FALSE(e.view.firstClick());

    // The log is cleared so only the next message is compared.
    e.prompter.log.clear();
    e.teacher("王芳").locked = 1;
    EXPECT_EQ(e.view.click(1, 1), ClickOutcome::Ignored);
    EXPECT_EQ(e.prompter.texts(), std::vector<std::string>{"教师王芳课表已经锁定，无法调课"});
    EXPECT_EQ(e.view.clickCount(), 0) << "a click on a locked teacher is not counted";
}

TEST(TeacherMoves, TargetsAreFreeSlotsWhereBothClassLessonsFit) {
    SchoolBuilder b = TwoClassSchoolBuilder();
    // 初一(2)班 gets 英语 at 1,1, so 李娜 already teaches at the source slot.
    b.lesson("初一(2)班", 1, 1, "英语");  // 李娜 busy at the source
    TeacherEditing e(OpenedSchool(b));
    e.teacher("王芳").slotState.at(5, 1) = kSlotBlocked;
    e.view.selectTeacher("王芳");
    ASSERT_EQ(e.view.click(1, 1), ClickOutcome::Selected);
    EXPECT_TRUE(e.view.isTarget({4, 4})) << "free for teacher and class";
    EXPECT_TRUE(e.view.isTarget({1, 2})) << "张伟 is free at the source";
    EXPECT_FALSE(e.view.isTarget({5, 1})) << "the teacher is blocked";
    EXPECT_FALSE(e.view.isTarget({2, 1})) << "李娜 is busy at the source";
    EXPECT_FALSE(e.view.isTarget({1, 1})) << "the selected lesson";
    // A slot that is not a target has a non-empty reason.
    EXPECT_NE(e.view.why(2, 1), "");
    const TimetableDisplay d = e.view.display();
    // Colours are indexed [day-1][period-1]: [0][0] is the selected 1,1 and [3][3] is the free
    // 4,4.
    EXPECT_EQ(d.colours[0][0], kColourTeacherClicked);
    EXPECT_EQ(d.colours[3][3], kColourMovable);
}

// ---- substitution -------------------------------------------------------------

TEST(Substitution, BusySubstituteListsTheClashesAndChangesNothing) {
    SchoolBuilder b = TwoClassSchoolBuilder();
    // These lessons put 赵强 in 初一(2)班 at the same slots as 初一(1)班's 数学, which gives the two clashes
    // listed.
    b.lesson("初一(1)班", 2, 2, "数学").lesson("初一(2)班", 1, 2, "语文").lesson("初一(2)班", 2, 2, "语文");
    SchoolModel m = OpenedSchool(b);
    ScriptedPrompter prompter;
    const std::string before = Snapshot(m);
    // The refusal leaves the model unchanged and 张伟 still on the course.
    EXPECT_FALSE(SubstituteInClass(m, "初一(1)班", "数学", "赵强", prompter));
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{
                                    "代课教师赵强在以下节次有课:星期1第2节;星期2第2节;，他（她）将不能代张伟教师在初一("
                                    "1)班的课程:数学，请到班级课表中将这几节课调开，然后才能继续"});
    EXPECT_EQ(Snapshot(m), before);
    EXPECT_EQ(FindCourseHours(*m.FindClass("初一(1)班"), "数学")->teacher, "张伟");
}

TEST(Substitution, FreeSubstituteTakesOverEveryLessonOfTheCourse) {
    SchoolBuilder b = TwoClassSchoolBuilder();
    // Placed, fixed and pending lessons of 语文 must all pass to the substitute.
    b.lesson("初一(1)班", 4, 1, "语文").fixedLesson("初一(1)班", 5, 1, "语文").pending("初一(1)班", "王芳:语文");
    SchoolModel m = OpenedSchool(b);
    ScriptedPrompter prompter;
    ASSERT_TRUE(SubstituteInClass(m, "初一(1)班", "语文", "赵强", prompter));
    EXPECT_EQ(prompter.texts(),
              std::vector<std::string>{"初一(1)班的课程：语文由教师：赵强代替原来的教师：王芳担任,代课成功"});
    const SchoolClass& c = *m.FindClass("初一(1)班");
    const Teacher& old = *m.FindTeacher("王芳");
    const Teacher& sub = *m.FindTeacher("赵强");
    // Each of 王芳's three placed lessons becomes 赵强's in both the class and the teacher timetables,
    // and 王芳's cells are emptied.
    for (const DayPeriod s : {DayPeriod{1, 1}, DayPeriod{4, 1}, DayPeriod{5, 1}}) {
        EXPECT_EQ(c.timetable.at(s.day, s.period), "赵强:语文");
        EXPECT_EQ(sub.timetable.at(s.day, s.period), "初一(1)班:语文");
        EXPECT_EQ(old.timetable.at(s.day, s.period), "");
    }
    EXPECT_EQ(sub.timetable.at(3, 3), "初一(2)班:语文") << "the substitute's own lesson stays";
    EXPECT_EQ(c.fixedLessons.at(5, 1), "赵强:语文");
    // The fixed slot's state moves to 赵强, and 王芳's slot becomes free.
    EXPECT_EQ(sub.slotState.at(5, 1), kSlotFixed) << "the fixed lesson's lock goes with it";
    EXPECT_EQ(old.slotState.at(5, 1), kSlotFree);
    // The pending entry now names the substitute too.
    EXPECT_EQ(GetPending(c, 1), "赵强:语文");
    EXPECT_EQ(FindCourseHours(c, "语文")->teacher, "赵强");
    EXPECT_EQ(TimetableDisagreement(m), "");
}

TEST(Substitution, MergedCourseIsRefused) {
    SchoolModel m = OpenedSchool(TwoClassSchoolBuilder());
    // A merged-group row for this course makes the substitution refused.
    addMergedRow(m, "王芳", "语文", "初一(1)班");
    ScriptedPrompter prompter;
    EXPECT_FALSE(SubstituteInClass(m, "初一(1)班", "语文", "赵强", prompter));
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{
                                    "班级：初一(1)班-课程：语文为合班课，不可更换合班课的教师，需要更换请先点课表编排--"
                                    "-清空课表并点击条件设置--合班设置，删除相应的合班课设置后再继续"});
}

}  // namespace
}  // namespace kestrin
