/*
 * Tests the rules for lessons that span more than one class cell: merged lessons, where one
 * teacher cell serves several classes at once; odd/even-week pair lessons, whose two halves go to
 * two teachers; and the pending area, where lessons wait between placements. Each test builds a
 * fresh School from GroupSchool and calls the rule functions through a ScriptedPrompter. The
 * prompter's queued answers decide any questions, and its log records every message shown. After
 * each change, TimetableDisagreement must return an empty string, meaning the class and teacher
 * timetables still match. For a refused operation, Snapshot is taken before and after, so the
 * whole model must be left unchanged.
 */
#include "editing/pending_column.h"
#include "model/cell_ops.h"
#include "rules/exchange_fixture.h"
#include "rules/merged_lessons.h"
#include "rules/pair_lessons.h"
#include "rules/pending_transfer.h"
#include "rules/timetable_state.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

#include <functional>

namespace kestrin {
namespace {

using testing::OpenAllRules;
using testing::SchoolBuilder;
using testing::ScriptedPrompter;
using testing::Snapshot;
using testing::TimetableDisagreement;

const char* const kA = "初一(1)班";
const char* const kB = "初一(2)班";
const char* const kC = "初一(3)班";
// The teacher's single cell for the merged lesson: the three member class names joined by '-',
// then ':' and the course. Each class cell shows the plain "teacher:course" form instead.
const char* const kGroupCell = "初一(1)班-初一(2)班-初一(3)班:体育";
// A pair cell holds two "teacher-course" halves, odd week first, separated by ':'. kPairB swaps
// the teachers of kPairA, so classes 1 and 2 together give each teacher one odd-week half and one
// even-week half.
const char* const kPairA = "周杰-音乐(单周):吴敏-美术(双周)";
const char* const kPairB = "吴敏-音乐(单周):周杰-美术(双周)";

// Three classes of 初一 with 王芳's 语文; 孙丽 teaches 体育 to all three at
// once (merged row 1); classes 1 and 2 alternate 音乐(单周) and 美术(双周)
// between 周杰 and 吴敏.
SchoolModel GroupSchool() {
    SchoolBuilder b;
    b.grade("初一", 3).course("初一", "语文", 5).course("初一", "体育", 2, 0);
    for (const char* c : {kA, kB, kC}) b.teach(c, "语文", "王芳").teach(c, "体育", "孙丽");
    // Only classes 1 and 2 get the week-kind entries, so a pair placed in class 3 has no entries
    // to count against and is refused.
    for (const char* c : {kA, kB}) b.entry(c, "音乐(单周)", 0.5f, 0).entry(c, "美术(双周)", 0.5f, 0);
    b.teach(kA, "音乐(单周)", "周杰").teach(kA, "美术(双周)", "吴敏");
    b.teach(kB, "音乐(单周)", "吴敏").teach(kB, "美术(双周)", "周杰");
    SchoolModel m = b.build();
    OpenAllRules(m);
    // Merged row 1 gives the teacher in column 0, the course in column 1 and the member classes in
    // columns 2 to 4. setRowCount makes the row count 1, so functions that walk rows 1..rowCount
    // see this row.
    m.mergedGroups.at(1, 0) = "孙丽";
    m.mergedGroups.at(1, 1) = "体育";
    m.mergedGroups.at(1, 2) = kA;
    m.mergedGroups.at(1, 3) = kB;
    m.mergedGroups.at(1, 4) = kC;
    m.mergedGroups.setRowCount(1);
    return m;
}

// Each School starts from its own GroupSchool model. The lookups dereference without a null check,
// so every name passed in must exist in that model.
struct School {
    SchoolModel m = GroupSchool();
    SchoolClass& cls(const char* name) { return *m.FindClass(name); }
    Teacher& teacher(const char* name) { return *m.FindTeacher(name); }
    CourseHours& entry(const char* c, const char* course) { return *FindCourseHours(cls(c), course); }
    // Writes a plain lesson straight into both timetables, bypassing every rule: the class gets
    // "teacher:course" and the teacher gets "class:course". The entry's placed count is not
    // touched, which is why a later test sets it by hand.
    void lesson(const char* c, int day, int period, const char* course) {
        const std::string& t = entry(c, course).teacher;
        cls(c).timetable.put(day, period, t + ":" + course);
        teacher(t.c_str()).timetable.put(day, period, std::string(c) + ":" + course);
    }
};

// The lesson is first placed at 1-1. A 语文 lesson in class 2 at 1-2 then forces the move to 1-2 to
// swap that lesson back into 1-1 for class 2 only.
TEST(MergedLessons, MoveLeaveAndReturnInAllClassesWithOneTeacherCell) {
    School s;
    ScriptedPrompter p;
    ASSERT_TRUE(PlaceMergedLesson(s.m, 1, 1, 1, true, true, p));
    EXPECT_EQ(s.teacher("孙丽").timetable.at(1, 1), kGroupCell);
    s.lesson(kB, 1, 2, "语文");

    ASSERT_TRUE(MoveMergedLesson(s.m, 1, {1, 1}, {1, 2}, p));
    for (const char* c : {kA, kB, kC}) EXPECT_EQ(s.cls(c).timetable.at(1, 2), "孙丽:体育") << c;
    EXPECT_EQ(s.cls(kB).timetable.at(1, 1), "王芳:语文") << "the lesson at the target swaps back";
    EXPECT_EQ(TimetableDisagreement(s.m), "");

    // One queued yes is enough, because the whole group is asked a single question, not one per
    // class.
    p.answer(true);
    // Starting from class 1, the move still empties 1-2 in all three classes and puts the lesson
    // into pending row 1 of each.
    ASSERT_TRUE(MoveToPending(s.m, s.cls(kA), 1, 2, 1, p));
    ASSERT_EQ(p.log.size(), 1u) << "one question for the whole group";
    EXPECT_EQ(p.log[0].title, "是否继续操作？");
    EXPECT_EQ(
        p.log[0].text,
        "您即将移入待排课区域的课程(班级：初一(1)班 星期：1第2节 课程：体育)为合班课，将这节课移入待排课区域将同时移入"
        "如下班级(初一(1)班 初一(2)班 初一(3)班)的这节课到待排课区域，是否继续？");
    for (const char* c : {kA, kB, kC}) {
        EXPECT_EQ(s.cls(c).timetable.at(1, 2), "") << c;
        EXPECT_EQ(GetPending(s.cls(c), 1), "孙丽:体育") << c;
        EXPECT_EQ(PendingCount(s.cls(c)), 1) << c;
    }
    // The group shares one teacher cell, so clearing it leaves the teacher with no lessons at all,
    // not two left over.
    EXPECT_EQ(s.teacher("孙丽").timetable.count(), 0);

    p.answer(true);
    // Starting from class 3's pending row, the lesson lands at 3-4 in every class and leaves every
    // pending area, rebuilding the one combined teacher cell.
    ASSERT_TRUE(MovePendingIn(s.m, s.cls(kC), 1, 3, 4, p));
    for (const char* c : {kA, kB, kC}) {
        EXPECT_EQ(s.cls(c).timetable.at(3, 4), "孙丽:体育") << c;
        EXPECT_EQ(PendingCount(s.cls(c)), 0) << c;
    }
    EXPECT_EQ(s.teacher("孙丽").timetable.at(3, 4), kGroupCell);
    EXPECT_EQ(s.teacher("孙丽").timetable.count(), 1);
    EXPECT_EQ(TimetableDisagreement(s.m), "");
}

TEST(MergedLessons, AMoveOneClassCannotMakeChangesNothing) {
    School s;
    ScriptedPrompter p;
    ASSERT_TRUE(PlaceMergedLesson(s.m, 1, 1, 1, false, true, p));
    // Only class 2 is blocked at the target, yet the whole group move is refused, and the one
    // message names that class and both slots.
    s.cls(kB).slotState.at(2, 2) = kSlotBlocked;
    const std::string before = Snapshot(s.m);
    EXPECT_FALSE(MoveMergedLesson(s.m, 1, {1, 1}, {2, 2}, p));
    EXPECT_EQ(Snapshot(s.m), before);
    ASSERT_EQ(p.log.size(), 1u);
    EXPECT_EQ(p.log[0].text, "初一(2)班不能将课程从1-1调整到2-2,原因是：初一(2)班当前节次：2-2已经设定为不排课");
}

TEST(MergedLessons, AFixedPlacementLocksEveryClassAndLeavingUnlocksTheTeacher) {
    School s;
    ScriptedPrompter p;
    // With both flags false, the lesson is marked in each class's fixedLessons, in each class's
    // slotState and in the teacher's slotState.
    ASSERT_TRUE(PlaceMergedLesson(s.m, 1, 2, 3, false, false, p));
    for (const char* c : {kA, kB, kC}) {
        EXPECT_EQ(s.cls(c).fixedLessons.at(2, 3), "孙丽:体育") << c;
        EXPECT_EQ(s.cls(c).slotState.at(2, 3), kSlotFixed) << c;
    }
    EXPECT_EQ(s.teacher("孙丽").slotState.at(2, 3), kSlotFixed);
    // Sending the fixed lesson to pending clears the fixed entry in every class and returns the
    // teacher's slot to free.
    ASSERT_TRUE(MergedToPending(s.m, 1, 2, 3, p));
    for (const char* c : {kA, kB, kC}) EXPECT_EQ(s.cls(c).fixedLessons.at(2, 3), "") << c;
    EXPECT_EQ(s.teacher("孙丽").slotState.at(2, 3), kSlotFree);
    EXPECT_EQ(TimetableDisagreement(s.m), "");
}

// In each case the move starts from class 1's cell at 1-1. In the merged case the full pending
// area belongs to class 3, so the refusal must come from checking every member class, not just the
// one clicked.
TEST(PendingArea, AFullPendingAreaRefusesATransferWithoutLosingAnything) {
    struct Case {
        const char* name;
        const char* fullClass;
        std::function<void(School&)> arrange;
    };
    const Case cases[] = {
        {"plain lesson", kA, [](School& s) { s.lesson(kA, 1, 1, "语文"); }},
        {"pair lesson", kA, [](School& s) { ASSERT_TRUE(PlacePairLesson(s.m, s.cls(kA), 1, 1, kPairA, false)); }},
        {"merged lesson, another class full", kC,
         [](School& s) {
             ScriptedPrompter quiet;
             ASSERT_TRUE(PlaceMergedLesson(s.m, 1, 1, 1, false, true, quiet));
         }},
    };
    for (const Case& c : cases) {
        School s;
        c.arrange(s);
        // AddPending returns false once the area is full, so this loop fills every remaining
        // pending slot.
        while (AddPending(s.cls(c.fullClass), "王芳:语文")) {}
        const std::string before = Snapshot(s.m);
        ScriptedPrompter p;
        p.answer(true);
        // A row past the last buffer cell: the room check, not the cell test, refuses.
        EXPECT_FALSE(MoveToPending(s.m, s.cls(kA), 1, 1, kPendingSlots + 1, p)) << c.name;
        EXPECT_EQ(Snapshot(s.m), before) << c.name;
        ASSERT_FALSE(p.log.empty()) << c.name;
        // The message must both say the pending area is full and name the class whose area is
        // full.
        EXPECT_NE(p.log.back().text.find("待排课区已满"), std::string::npos) << c.name;
        EXPECT_NE(p.log.back().text.find(c.fullClass), std::string::npos) << c.name;
    }
}

TEST(PairLessons, TeachersOfTwoClassesHoldBothWeeksInOneCell) {
    School s;
    ASSERT_TRUE(PlacePairLesson(s.m, s.cls(kA), 1, 1, kPairA, false));
    ASSERT_TRUE(PlacePairLesson(s.m, s.cls(kB), 1, 1, kPairB, false));
    // Each teacher's cell joins the halves taught at that slot: the odd-week half from one class
    // and the even-week half from the other, each prefixed by its class.
    EXPECT_EQ(s.teacher("周杰").timetable.at(1, 1), "初一(1)班-音乐(单周):初一(2)班-美术(双周)");
    EXPECT_EQ(s.teacher("吴敏").timetable.at(1, 1), "初一(2)班-音乐(单周):初一(1)班-美术(双周)");
    // Placing a pair counts one placed lesson on each half's entry; here it is class 2's even-week
    // entry.
    EXPECT_EQ(s.entry(kB, "美术(双周)").placed, 1);
    EXPECT_EQ(TimetableDisagreement(s.m), "");

    EXPECT_FALSE(PlacePairLesson(s.m, s.cls(kC), 1, 1, kPairA, false)) << "no entries in 初一(3)班";
    // Resets the model, because the failed class 3 attempt above must not carry over into the next
    // check.
    s.m = GroupSchool();
    ASSERT_TRUE(PlacePairLesson(s.m, s.cls(kA), 1, 1, kPairA, false));
    const std::string once = Snapshot(s.m);
    // The same text as kPairA would give one teacher two odd-week halves in the same cell, so the
    // pair is refused and the model stays as it was.
    EXPECT_FALSE(PlacePairLesson(s.m, s.cls(kB), 1, 1, "周杰-音乐(单周):吴敏-美术(双周)", false))
        << "周杰 would give two odd-week lessons at once";
    EXPECT_EQ(Snapshot(s.m), once);

    ScriptedPrompter p;
    ASSERT_TRUE(PlacePairLesson(s.m, s.cls(kB), 1, 1, kPairB, false));
    // Only class 1's pair leaves. Each teacher cell keeps class 2's half, which falls back to the
    // plain "class:course" form.
    ASSERT_TRUE(PairToPending(s.m, s.cls(kA), 1, 1, p));
    EXPECT_EQ(s.teacher("周杰").timetable.at(1, 1), "初一(2)班:美术(双周)") << "the other class's half stays, plain";
    EXPECT_EQ(s.teacher("吴敏").timetable.at(1, 1), "初一(2)班:音乐(单周)");
    EXPECT_EQ(s.entry(kA, "音乐(单周)").placed, 0);
    // After the pair leaves, the test expects the freed slot of class 1's odd-week entry to read
    // kGradeGood.
    EXPECT_EQ(s.entry(kA, "音乐(单周)").slotGrade.at(1, 1), kGradeGood);
    EXPECT_EQ(TimetableDisagreement(s.m), "");
}

TEST(PairLessons, APairPlacedFromThePendingAreaIsAnOrdinaryLesson) {
    School s;
    AddPending(s.cls(kA), kPairA);
    ScriptedPrompter p;
    // Pending row 1 of class 1 is placed at 2-2. A pair coming from the pending area is placed
    // unfixed, so no slot state changes.
    ASSERT_TRUE(MovePendingIn(s.m, s.cls(kA), 1, 2, 2, p));
    EXPECT_EQ(s.cls(kA).timetable.at(2, 2), kPairA);
    EXPECT_EQ(s.cls(kA).fixedLessons.at(2, 2), "") << "only a fixed pair enters the fixed lessons";
    EXPECT_EQ(s.cls(kA).slotState.at(2, 2), kSlotFree);
    EXPECT_EQ(s.teacher("周杰").slotState.at(2, 2), kSlotFree);
    EXPECT_EQ(PendingCount(s.cls(kA)), 0);

    ASSERT_TRUE(MoveToPending(s.m, s.cls(kA), 2, 2, 1, p));
    EXPECT_EQ(GetPending(s.cls(kA), 1), kPairA);
    EXPECT_EQ(s.teacher("周杰").timetable.count(), 0);
    // Moving an unfixed pair back to pending asks nothing and shows no message.
    EXPECT_TRUE(p.log.empty());

    // With the last flag true the pair is fixed: the class cell and both teachers' cells become
    // kSlotFixed.
    ASSERT_TRUE(PlacePairLesson(s.m, s.cls(kA), 3, 1, kPairA, true));
    EXPECT_EQ(s.cls(kA).fixedLessons.at(3, 1), kPairA);
    for (const int state :
         {s.cls(kA).slotState.at(3, 1), s.teacher("周杰").slotState.at(3, 1), s.teacher("吴敏").slotState.at(3, 1)})
        EXPECT_EQ(state, kSlotFixed);

    // A never grade on only the even-week half is enough to refuse the whole pair, and the message
    // names both courses.
    s.entry(kA, "美术(双周)").slotGrade.at(4, 1) = kGradeNever;
    const std::string before = Snapshot(s.m);
    EXPECT_FALSE(MovePendingIn(s.m, s.cls(kA), 1, 4, 1, p));
    EXPECT_EQ(Snapshot(s.m), before);
    ASSERT_EQ(p.log.size(), 1u);
    EXPECT_EQ(p.log[0].text, "课程：音乐(单周)或美术(双周)的星期：4,节次：1限制排课");
}

// Each case adds one obstacle at 2-3 for class 1's pending 语文 lesson. Each refusal must show
// exactly one okcancel message and leave the model unchanged.
TEST(PendingArea, APlainLessonComesInOnlyWhereClassTeacherAndCourseAllow) {
    struct Case {
        const char* name;
        std::function<void(School&)> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"teacher busy", [](School& s) { s.lesson(kB, 2, 3, "语文"); },
         "教师王芳在星期2第3节有课，缓冲区中的课程不能移动到该节课"},
        {"teacher blocked", [](School& s) { s.teacher("王芳").slotState.at(2, 3) = kSlotBlocked; },
         "教师王芳在星期2第3节限制排课，不能移动到该节课"},
        {"excluded teacher busy",
         [](School& s) {
             // Makes 体育's teacher the excluded teacher of the 语文 teacher and gives that teacher a
             // lesson at 2-3, written into both timetables so they still agree.
             s.teacher("王芳").excludedTeacher = "孙丽";
             s.teacher("孙丽").timetable.put(2, 3, "初一(3)班:体育");
             s.cls(kC).timetable.put(2, 3, "孙丽:体育");
         },
         "教师的互斥教师孙丽在星期2第3节有课，不能移动到该节课"},
        {"class busy", [](School& s) { s.lesson(kA, 2, 3, "体育"); },
         "班级初一(1)班在星期2第3节有课，缓冲区中的课程不能移动到该节课"},
        {"class blocked", [](School& s) { s.cls(kA).slotState.at(2, 3) = kSlotBlocked; },
         "班级初一(1)班在星期2第3节限制排课，不能移动到该节课"},
        {"course never", [](School& s) { s.entry(kA, "语文").slotGrade.at(2, 3) = kGradeNever; },
         "课程：语文在星期2第3节限制排课，不能移动到该节课"},
    };
    for (const Case& c : cases) {
        School s;
        AddPending(s.cls(kA), "王芳:语文");
        c.arrange(s);
        const std::string before = Snapshot(s.m);
        ScriptedPrompter p;
        EXPECT_FALSE(MovePendingIn(s.m, s.cls(kA), 1, 2, 3, p)) << c.name;
        EXPECT_EQ(Snapshot(s.m), before) << c.name;
        ASSERT_EQ(p.log.size(), 1u) << c.name;
        EXPECT_EQ(p.log[0].kind, "okcancel") << c.name;
        EXPECT_EQ(p.log[0].title, "砚川提醒") << c.name;
        EXPECT_EQ(p.log[0].text, c.message) << c.name;
    }
    School s;
    AddPending(s.cls(kA), "王芳:语文");
    // Unlike ConfirmCourseSlot, which asks about a worst grade, moving in from pending takes a
    // worst slot silently and raises the placed count.
    s.entry(kA, "语文").slotGrade.at(2, 3) = kGradeWorst;
    ScriptedPrompter p;
    ASSERT_TRUE(MovePendingIn(s.m, s.cls(kA), 1, 2, 3, p)) << "a worst slot is taken without a question";
    EXPECT_TRUE(p.log.empty());
    EXPECT_EQ(s.entry(kA, "语文").placed, 1);
    EXPECT_EQ(s.teacher("王芳").timetable.at(2, 3), "初一(1)班:语文");
}

TEST(PendingArea, APlainLessonLeavesForAnEmptyPendingRowUnlessItsTeacherIsLocked) {
    School s;
    s.lesson(kA, 1, 1, "语文");
    // lesson() leaves counts alone, so placed is set here to check that the transfer brings it
    // back to 0.
    s.entry(kA, "语文").placed = 1;
    AddPending(s.cls(kA), "孙丽:体育");
    ScriptedPrompter p;
    // Pending row 1 already holds 体育, so the move is refused. A locked teacher is then refused
    // even with an empty row, and the two messages come in that order.
    EXPECT_FALSE(MoveToPending(s.m, s.cls(kA), 1, 1, 1, p));
    s.teacher("王芳").locked = 1;
    EXPECT_FALSE(MoveToPending(s.m, s.cls(kA), 1, 1, 2, p));
    EXPECT_EQ(p.texts(),
              (std::vector<std::string>{"当前缓冲区中已经存在内容，请更换其他缓冲区", "教师：王芳已锁定，无法调课"}));
    s.teacher("王芳").locked = 0;
    ASSERT_TRUE(MoveToPending(s.m, s.cls(kA), 1, 1, 2, p));
    EXPECT_EQ(s.cls(kA).timetable.at(1, 1), "");
    EXPECT_EQ(s.teacher("王芳").timetable.at(1, 1), "");
    EXPECT_EQ(s.entry(kA, "语文").placed, 0);
    EXPECT_EQ(testing::LessonsOf(s.cls(kA)), (std::vector<std::string>{"孙丽:体育", "王芳:语文"}));
}

// The third argument is a pending slot: class 1 has 语文 in slot 1, the pair in slot 2 and the
// merged 体育 in slot 3, and every class holds a 体育 copy.
TEST(PendingArea, PlacingAPendingLessonTakesTheRightRoute) {
    School s;
    ScriptedPrompter p;
    AddPending(s.cls(kA), "王芳:语文");
    AddPending(s.cls(kA), kPairA);
    for (const char* c : {kA, kB, kC}) AddPending(s.cls(c), "孙丽:体育");
    s.lesson(kB, 1, 1, "语文");
    const std::string before = Snapshot(s.m);
    EXPECT_FALSE(PlacePendingLesson(s.m, s.cls(kA), 5, 1, 2, p)) << "an empty pending slot";
    // The 语文 teacher already teaches class 2 at 1-1, so placing 语文 there is refused rather than
    // overwriting that lesson.
    EXPECT_FALSE(PlacePendingLesson(s.m, s.cls(kA), 1, 1, 1, p)) << "王芳 is taken: nothing is overwritten";
    EXPECT_EQ(Snapshot(s.m), before);
    EXPECT_TRUE(PlacePendingLesson(s.m, s.cls(kA), 1, 1, 2, p));
    EXPECT_TRUE(PlacePendingLesson(s.m, s.cls(kA), 2, 1, 3, p));
    // Placing the merged lesson from class 1 also takes the 体育 copy out of the pending areas of
    // classes 2 and 3, and fills 1-4 in each of them.
    EXPECT_TRUE(PlacePendingLesson(s.m, s.cls(kA), 3, 1, 4, p));
    for (const char* c : {kA, kB, kC}) EXPECT_EQ(PendingCount(s.cls(c)), 0) << c;
    EXPECT_EQ(s.cls(kC).timetable.at(1, 4), "孙丽:体育");
    EXPECT_EQ(s.cls(kA).timetable.at(1, 3), kPairA);
    EXPECT_EQ(TimetableDisagreement(s.m), "");
}

}  // namespace
}  // namespace kestrin
