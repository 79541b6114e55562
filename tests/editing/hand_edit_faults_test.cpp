// The hand-edit faults officers met, each as the smallest script that
// showed it, with the verdict the view now gives and the invariant check
// clean afterwards; and pinning a lesson where it stands.
#include "editing/class_edit_session.h"
#include "editing/fixed_lessons.h"
#include "editing/pin_lessons.h"
#include "editing/teacher_edit_session.h"
#include "editing/teacher_substitution.h"

#include "reports/invariant_check.h"
#include "rules/counting.h"
#include "scheduler/clear_timetables.h"
#include "scheduler/scheduling_run.h"
#include "rules/exchange_fixture.h"
#include "rules/timetable_state.h"
#include "support/school_builder.h"
#include "support/scripted_prompter.h"
#include "support/two_class_school.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace kestrin {
namespace {

using testing::SchoolBuilder;
using testing::ScriptedPrompter;

// The two-class school with 音乐 (陈静, one lesson a week) at (4,7) in
// 初一(1)班, every rule open.
SchoolModel school() {
    // The 音乐 lesson at (4,7) is the only one for its course, which the first fault case relies on.
    SchoolBuilder b = testing::TwoClassSchoolBuilder();
    b.course("初一", "音乐", 1)
        .teach("初一(1)班", "音乐", "陈静")
        .teach("初一(2)班", "音乐", "陈静")
        .lesson("初一(1)班", 4, 7, "音乐");
    SchoolModel m = b.build();
    testing::OpenAllRules(m);
    return m;
}

// The invariant findings an edit brought in: the small schools here are
// not complete timetables, so what was there before does not count.
struct Invariants {
    // The slot conditions are captured once, and added() reruns the check against those same
    // conditions; conditions is declared before before, so it exists when before's initialiser
    // takes its address.
    explicit Invariants(const SchoolModel& m)
        : conditions(CaptureSlotConditions(m)), before(CheckInvariants(m, &conditions)) {}
    // A finding counts as added only if it is absent from the findings recorded at construction,
    // compared as whole strings.
    std::vector<std::string> added(const SchoolModel& m) const {
        std::vector<std::string> out;
        for (const std::string& f : CheckInvariants(m, &conditions))
            if (std::find(before.begin(), before.end(), f) == before.end()) out.push_back(f);
        return out;
    }
    SlotConditions conditions;
    std::vector<std::string> before;
};

// The class defaults to 初一(1)班, and the lookup is dereferenced without a check.
CourseHours& entry(SchoolModel& m, const char* course, const char* cls = "初一(1)班") {
    return *FindCourseHours(*m.FindClass(cls), course);
}

struct FaultCase {
    const char* name;
    std::function<void(SchoolModel&)> setup;
    // Selects a lesson in one view and names the target: returns the verdict shown there.
    std::function<MoveVerdict(ClassEditSession&, TeacherEditSession&)> select;
    std::string expected;  // the verdict line, or its start
};

// 英语 of 初一(1)班 (李娜) in the first `lessons` periods of Tuesday, set to
// `doubles` double periods a week.
std::function<void(SchoolModel&)> doubles(int lessons, int doubles) {
    // The lambda captures by value because it outlives this call. The loop writes periods 2
    // through `lessons`: doubles(2,1) writes only (2,2), while doubles(3,1) also writes (2,3).
    return [=](SchoolModel& m) {
        for (int p = 2; p <= lessons; ++p) {
            m.FindClass("初一(1)班")->timetable.put(2, p, "李娜:英语");
            m.FindTeacher("李娜")->timetable.put(2, p, "初一(1)班:英语");
        }
        // consecutive is the number of double periods a week that the move checks compare against.
        entry(m, "英语").consecutive = doubles;
    };
}

// 语文 of both classes synchronised, both at Monday period 1.
void syncedChinese(SchoolModel& m) {
    // The lesson moves from (3,3) to (1,1) in both the class table and 赵强's table, so the two
    // tables still agree.
    m.FindClass("初一(2)班")->timetable.move(3, 3, 1, 1);
    m.FindTeacher("赵强")->timetable.move(3, 3, 1, 1);
    // Row 1 holds class, course, class, course in columns 1 to 4, and setRowCount(1) makes that
    // row count.
    m.syncGroups.at(1, 1) = "初一(1)班";
    m.syncGroups.at(1, 2) = "语文";
    m.syncGroups.at(1, 3) = "初一(2)班";
    m.syncGroups.at(1, 4) = "语文";
    m.syncGroups.setRowCount(1);
}

TEST(HandEditFaults, TheVerdictTellsTheTruthAndTheClickFollowsIt) {
    // The target is only queried with verdictAt and never clicked, so the verdict is read without
    // changing the model.
    auto classView = [](const char* cls, DayPeriod from, EditCell to) {
        return [=](ClassEditSession& s, TeacherEditSession&) {
            s.selectClass(cls);
            s.click(from.day, from.period);
            return *s.verdictAt(to);
        };
    };
    auto teacherView = [](const char* who, DayPeriod from, DayPeriod to) {
        return [=](ClassEditSession&, TeacherEditSession& s) {
            s.selectTeacher(who);
            s.click(from.day, from.period);
            return *s.verdictAt(to);
        };
    };
    const std::vector<FaultCase> cases = {
        {"the only lesson of a course keeps its period: the period maximum is not counted twice",
         [](SchoolModel& m) { entry(m, "音乐").maxPerPeriod.fill(1); },
         classView("初一(1)班", {4, 7}, EditCell::slot(3, 7)), "可调"},
        {"a lesson moving within its day: the day maximum is not counted twice",
         [](SchoolModel& m) { entry(m, "数学").maxPerDay.fill(1); },
         classView("初一(1)班", {1, 2}, EditCell::slot(1, 5)), "可调"},
        {"the teacher blocked at the target: no highlight, the click's own reason",
         [](SchoolModel& m) { m.FindTeacher("王芳")->slotState.at(3, 5) = kSlotBlocked; },
         classView("初一(1)班", {1, 1}, EditCell::slot(3, 5)), "不可调：教师：王芳在星期：3第5节限制排课，不可调课"},
        {"the teacher view refuses a slot where the excluded colleague teaches",
         [](SchoolModel& m) { m.FindTeacher("王芳")->excludedTeacher = "赵强"; }, teacherView("王芳", {1, 1}, {3, 3}),
         "不可调：教师：王芳的互斥教师赵强在星期：3第3节有课,不可调课"},
        {"the teacher view asks before a 最差 slot",
         [](SchoolModel& m) { entry(m, "语文").slotGrade.at(2, 4) = kGradeWorst; }, teacherView("王芳", {1, 1}, {2, 4}),
         "需确认：课程：语文在星期：2第4节不排课或者排课质量最差"},
        {"the teacher view asks past a course's daily maximum",
         [](SchoolModel& m) {
             entry(m, "数学").maxPerDay.fill(1);
             m.FindClass("初一(1)班")->timetable.put(2, 3, "张伟:数学");
             m.FindTeacher("张伟")->timetable.put(2, 3, "初一(1)班:数学");
         },
         teacherView("张伟", {1, 2}, {2, 2}), "需确认：课程：数学在星期：2上排课次数超过当天能排的最大次数"},
        {"a public room at capacity says why",
         [](SchoolModel& m) {
             entry(m, "音乐").capacity = 1;
             entry(m, "音乐", "初一(2)班").capacity = 1;
             m.FindClass("初一(2)班")->timetable.put(3, 6, "陈静:音乐");
             m.FindTeacher("陈静")->timetable.put(3, 6, "初一(2)班:音乐");
             PublicRoom room;
             room.name = "音乐室";
             room.capacity = 1;
             room.classes = {"初一(1)班", "初一(2)班"};
             room.courses = {"音乐"};
             m.rooms.pushBack(room);
         },
         classView("初一(1)班", {4, 7}, EditCell::slot(3, 6)), "不可调："},
        {"a move that splits a double period asks first", doubles(2, 1),
         classView("初一(1)班", {2, 2}, EditCell::slot(4, 4)),
         "需确认：班级：初一(1)班的课程：英语设定每周1次连堂，这次调课会拆开连堂（调课后只有0次连堂）"},
        {"near miss: the third lesson of a double leaves the double whole", doubles(3, 1),
         classView("初一(1)班", {2, 3}, EditCell::slot(4, 4)), "可调"},
        {"near miss: a course with no double period set moves freely", doubles(2, 0),
         classView("初一(1)班", {2, 2}, EditCell::slot(4, 4)), "可调"},
        {"the teacher view asks before splitting a double period", doubles(2, 1), teacherView("李娜", {2, 2}, {4, 4}),
         "需确认：班级：初一(1)班的课程：英语设定每周1次连堂"},
        {"a move that pulls a synchronised course away asks first", syncedChinese,
         classView("初一(1)班", {1, 1}, EditCell::slot(4, 4)),
         "需确认：课程同步：班级：初一(2)班的课程：语文在星期：1第1节将不再与同组班级同时上课"},
        {"the teacher view asks before pulling a synchronised course away", syncedChinese,
         teacherView("赵强", {1, 1}, {4, 5}), "需确认：课程同步：班级：初一(2)班的课程：语文在星期：4第5节"},
        {"near miss: another course of a synchronised class moves freely", syncedChinese,
         classView("初一(2)班", {1, 3}, EditCell::slot(4, 4)), "可调"},
        {"a fixed lesson cannot be selected", [](SchoolModel&) {},
         [](ClassEditSession& s, TeacherEditSession&) {
             // The click on the pinned lesson is cancelled; (1,1) is selected instead, and the
             // pinned (1,2) is then refused as a target.
             s.selectClass("初一(1)班");
             EXPECT_TRUE(s.pin(1, 2));
             EXPECT_EQ(s.click(1, 2), ClickOutcome::Cancelled);
             s.click(1, 1);
             return *s.verdictAt(EditCell::slot(1, 2));
         },
         "不可调：班级：初一(1)班在星期：1第2节限制排课，不可调课"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        SchoolModel m = school();
        c.setup(m);
        // The invariants are captured after setup, so findings that the setup itself causes are
        // not counted against the edit.
        const Invariants invariants(m);
        ScriptedPrompter prompter;
        // Four yes answers are queued so that any question a selection raises does not stop the
        // case.
        for (int i = 0; i < 4; ++i) prompter.answer(true);
        ClassEditSession classView(m, prompter);
        // The teacher view borrows the class view's rules through a pointer; classView is declared
        // first, so it is destroyed after teacherView.
        TeacherEditSession teacherView(m, prompter, {}, &classView.rules());
        const MoveVerdict v = c.select(classView, teacherView);
        EXPECT_EQ(v.line().substr(0, c.expected.size()), c.expected) << v.line();
        // A verdict that does not allow the move must either ask a question or carry a reason.
        EXPECT_TRUE(v.allowed() ? true : v.asks() || !v.reason.empty());
        EXPECT_EQ(invariants.added(m), std::vector<std::string>{});
    }
}

// A school with odd/even courses: 王芳 音乐单周 and 李娜 美术双周 in 初一(1)班.
SchoolModel pairSchool() {
    // Both courses get good grades and day and period maxima of kMaxUsablePeriods, so only the
    // blocks set by each case can refuse the pair.
    SchoolModel m = school();
    SchoolClass& c = *m.FindClass("初一(1)班");
    for (const char* course : {"音乐单周", "美术双周"}) {
        CourseHours e;
        e.course = course;
        e.weeklyHours = 0.5f;
        e.teacher = std::string(course) == "音乐单周" ? "王芳" : "李娜";
        e.slotGrade.fill(kGradeGood);
        e.maxPerDay.fill(kMaxUsablePeriods);
        e.maxPerPeriod.fill(kMaxUsablePeriods);
        c.minorCourses.pushBack(e);
    }
    // Pending slot 1 holds the pair in the joined teacher-course:teacher-course form, with no
    // brackets in the course names.
    c.pending[1] = "王芳-音乐单周:李娜-美术双周";
    return m;
}

TEST(HandEditFaults, APairFromPendingRespectsBlocksAndGoingBackKeepsThem) {
    struct Block {
        const char* name;
        std::function<void(SchoolModel&)> block;
        std::string reason;
    };
    const std::vector<Block> blocks = {
        {"class blocked", [](SchoolModel& m) { m.FindClass("初一(1)班")->slotState.at(1, 3) = kSlotBlocked; },
         "班级初一(1)班在星期1第3节限制排课，不能移动到该节课"},
        {"teacher blocked", [](SchoolModel& m) { m.FindTeacher("李娜")->slotState.at(1, 3) = kSlotBlocked; },
         "教师李娜在星期1第3节限制排课，不能移动到该节课"},
    };
    for (const Block& b : blocks) {
        SCOPED_TRACE(b.name);
        SchoolModel m = pairSchool();
        b.block(m);
        ScriptedPrompter prompter;
        ClassEditSession view(m, prompter);
        view.selectClass("初一(1)班");
        ASSERT_EQ(view.clickPending(1), ClickOutcome::Selected);
        EXPECT_EQ(view.verdictAt(EditCell::slot(1, 3))->line(), "不可调：" + b.reason);
        EXPECT_EQ(view.click(1, 3), ClickOutcome::Refused);
        // The logged text is the reason on its own, without the 不可调： that the verdict line puts in
        // front of it.
        EXPECT_EQ(prompter.log.back().text, b.reason);
    }
    // In and out again: a block the teacher has elsewhere is untouched, and
    // the pair's own slot returns to free.
    SchoolModel m = pairSchool();
    // This block lies away from the pair's slot, so a move in and back out must leave it as
    // kSlotBlocked.
    m.FindTeacher("王芳")->slotState.at(5, 7) = kSlotBlocked;
    const Invariants invariants(m);
    ScriptedPrompter prompter;
    ClassEditSession view(m, prompter);
    view.selectClass("初一(1)班");
    view.clickPending(1);
    ASSERT_EQ(view.click(1, 3), ClickOutcome::Changed);
    EXPECT_EQ(invariants.added(m), std::vector<std::string>{});
    // Clicking (1,3) selects the placed pair, and clicking pending slot 1 returns it there.
    view.click(1, 3);
    ASSERT_EQ(view.clickPending(1), ClickOutcome::Changed);
    EXPECT_EQ(m.FindTeacher("王芳")->slotState.at(5, 7), kSlotBlocked);
    EXPECT_EQ(invariants.added(m), std::vector<std::string>{});
}

TEST(HandEditFaults, FixingACourseWithALessonInPendingTakesThatLesson) {
    SchoolModel m = school();
    // With 2 lessons a week, the one at (4,7) and the one in pending slot 1 make up the full
    // count.
    entry(m, "音乐").weeklyHours = 2;
    m.FindClass("初一(1)班")->pending[1] = "陈静:音乐";
    const Invariants invariants(m);
    ScriptedPrompter prompter;
    // Fixing at (2,5) takes the pending lesson instead of adding a third, which is why pending
    // slot 1 empties.
    ASSERT_TRUE(FixLesson(m, "初一(1)班", 2, 5, "音乐", prompter));
    EXPECT_EQ(m.FindClass("初一(1)班")->pending[1], "");
    EXPECT_EQ(invariants.added(m), std::vector<std::string>{});
    // Full now: a third lesson is refused.
    EXPECT_FALSE(FixLesson(m, "初一(1)班", 3, 5, "音乐", prompter));
    EXPECT_EQ(prompter.log.back().text, "初一(1)班中的音乐在上下午已经排满，不可在排");
}

TEST(HandEditFaults, AQuestionOnADoublePeriodAnsweredNoLeavesTheWeekAsItWas) {
    // Only one answer is queued; no must give Refused and leave the snapshot unchanged, while yes
    // must give Changed and alter it.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        SchoolModel m = school();
        doubles(2, 1)(m);
        const std::string before = testing::Snapshot(m);
        const Invariants invariants(m);
        ScriptedPrompter prompter;
        prompter.answer(yes);
        ClassEditSession view(m, prompter);
        view.selectClass("初一(1)班");
        view.click(2, 2);
        EXPECT_EQ(view.click(4, 4), yes ? ClickOutcome::Changed : ClickOutcome::Refused);
        EXPECT_EQ(testing::Snapshot(m) == before, !yes);
        EXPECT_EQ(invariants.added(m), std::vector<std::string>{});
    }
}

TEST(HandEditFaults, SubstitutionOntoTheNewTeachersBlockedSlotIsRefusedWithItsReason) {
    struct Case {
        DayPeriod block;
        bool done;
    };
    for (const Case& c : {Case{{1, 1}, false}, Case{{1, 5}, true}}) {
        SCOPED_TRACE(c.done ? "near miss: blocked where no lesson goes" : "blocked under a lesson");
        SchoolModel m = school();
        m.FindTeacher("赵强")->slotState.at(c.block.day, c.block.period) = kSlotBlocked;
        const std::string before = testing::Snapshot(m);
        const Invariants invariants(m);
        ScriptedPrompter prompter;
        EXPECT_EQ(SubstituteInClass(m, "初一(1)班", "语文", "赵强", prompter), c.done);
        if (!c.done) {
            EXPECT_EQ(testing::Snapshot(m), before);
            // Comparing rfind at position 0 with 0 checks that the text starts with the given
            // reason.
            EXPECT_EQ(prompter.log.back().text.rfind("教师：赵强在星期1第1节;限制排课", 0), 0u)
                << prompter.log.back().text;
        }
        EXPECT_EQ(invariants.added(m), std::vector<std::string>{});
    }
}

TEST(HandEditFaults, ALessonIsPinnedWhereItStandsAndReleased) {
    SchoolModel m = school();
    const Invariants invariants(m);
    ScriptedPrompter prompter;
    // The fixed-lesson page accepts the lesson already at the slot.
    ASSERT_TRUE(FixLesson(m, "初一(1)班", 1, 2, "数学", prompter));
    const SchoolClass& c = *m.FindClass("初一(1)班");
    EXPECT_TRUE(IsPinned(c, 1, 2));
    EXPECT_EQ(m.FindTeacher("张伟")->slotState.at(1, 2), kSlotFixed);
    EXPECT_EQ(invariants.added(m), std::vector<std::string>{});

    ClassEditSession view(m, prompter);
    view.selectClass("初一(1)班");
    EXPECT_EQ(view.click(1, 2), ClickOutcome::Cancelled);
    // Both views refuse a pinned cell with the same FixedLessonClickText.
    EXPECT_EQ(prompter.log.back().text, FixedLessonClickText(c, 1, 2));
    TeacherEditSession teacherView(m, prompter, {}, &view.rules());
    teacherView.selectTeacher("张伟");
    EXPECT_EQ(teacherView.click(1, 2), ClickOutcome::Cancelled);
    EXPECT_EQ(prompter.log.back().text, FixedLessonClickText(c, 1, 2));
    ASSERT_TRUE(view.unpin(1, 2));
    EXPECT_FALSE(IsPinned(c, 1, 2));
    EXPECT_EQ(view.click(1, 2), ClickOutcome::Selected);
    view.cancel();
    // Pin and unpin are undo steps.
    ASSERT_TRUE(view.pin(1, 1));
    ASSERT_TRUE(view.undo());
    EXPECT_FALSE(IsPinned(c, 1, 1));
    EXPECT_EQ(m.FindTeacher("王芳")->slotState.at(1, 1), kSlotFree);
    EXPECT_EQ(invariants.added(m), std::vector<std::string>{});

    // A pinned lesson stays where it is through 自动排课: emptied timetables,
    // then a run.
    ASSERT_TRUE(view.pin(1, 1));
    const std::string pinned = c.timetable.at(1, 1);
    ClearTimetables(m);
    struct QuietProgress final : ProgressSink {
        void post(int, std::optional<std::string>) override {}
    } progress;
    const SystemClock clock;
    SchedulingSettings settings;
    // A fixed seed is set for the run.
    settings.seed = 1;
    SchedulingRun run(m, prompter, clock, settings);
    RunScheduling(run, progress);
    // More placed lessons than fixed ones shows that the run filled other slots around the pin.
    EXPECT_GT(TallyLessons(m).placed, TallyLessons(m).fixed) << "the run placed lessons around the pin";
    EXPECT_TRUE(IsPinned(c, 1, 1));
    EXPECT_EQ(c.timetable.at(1, 1), pinned);
    // The pinned cell was 王芳's 语文, so her teacher cell must also hold it after the run.
    EXPECT_EQ(m.FindTeacher("王芳")->timetable.at(1, 1), "初一(1)班:语文");
    EXPECT_EQ(invariants.added(m), std::vector<std::string>{});
}

}  // namespace
}  // namespace kestrin
