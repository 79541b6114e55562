// The input check before a run, and clearing the timetables.
#include "scheduler/input_check.h"
#include "model/cell_ops.h"
#include "scheduler/clear_timetables.h"
#include "scheduler/run_fixture.h"
#include "support/school_builder.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

#include <functional>

namespace kestrin {
namespace {

using testing::SchoolBuilder;
using testing::ScriptedPrompter;

SchoolModel twoCourseSchool(const std::string& main, float mainHours, const std::string& minor, float minorHours) {
    return SchoolBuilder()
        .grade("初一", 1)
        .entry("初一(1)班", main, mainHours)
        .teach("初一(1)班", main, "王芳")
        .entry("初一(1)班", minor, minorHours, 0)
        .teach("初一(1)班", minor, "李明")
        .build();
}

// Each case builds a fresh school and runs the check with a scripted prompter. The check must fail
// exactly when a message is expected. The last logged prompt must then equal that message, which
// shows the check stops at the first problem it reports. A passing case must log nothing at all.
TEST(CheckSchedulingInputTest, RefusesWithTheFirstFailingMessage) {
    struct Case {
        const char* name;
        std::function<SchoolModel()> make;
        std::string message;  // empty: the check passes
    };
    // Outcomes the cases pin down: 2.5 weekly hours is refused for a main course but passes for a
    // minor one. A name holding both 单周 and 双周 is refused. A marked name needs exactly 0.5 hours,
    // but a marker at the very start of the name (单周活动) is not treated as one.
    const Case cases[] = {
        {"no grade", [] { return SchoolModel{}; }, "没有年级数据，系统无法排课，请核查!"},
        {"main 2.5", [] { return twoCourseSchool("语文", 2.5, "美术", 1); },
         "初一(1)班语文课程周课时（2.5）不规范，假如想排单双周课请访问:/opt/kestrin/help/dszk.html"},
        {"minor 2.5", [] { return twoCourseSchool("语文", 2, "美术", 2.5); }, ""},
        {"both markers", [] { return twoCourseSchool("语文", 2, "音乐单周双周", 0.5); },
         "初一(1)班音乐单周双周课程名称同时含单周双周，课程名称不规范，假如想排单双周课请访问:/opt/kestrin/help/"
         "dszk.html"},
        {"marker, one hour", [] { return twoCourseSchool("语文", 2, "音乐(单周)", 1); },
         "初一(1)班音乐(单周)为单双周，但是周课时不为0.5，无法继续排课请修改。假如想排单双周课请访问:/opt/kestrin/help/"
         "dszk.html"},
        {"marker first", [] { return twoCourseSchool("语文", 2, "单周活动", 1); }, ""},
        {"no teacher",
         [] {
             // The teacher is cleared after building, so every other part of the school stays
             // valid and only the missing teacher can trip the check.
             SchoolModel m = twoCourseSchool("语文", 2, "美术", 1);
             FindCourseHours(*m.FindClass("初一(1)班"), "美术")->teacher.clear();
             return m;
         },
         "班级：初一(1)班--课程：美术没有设置任课教师，无法完成排课，请前往教师任课窗口设置完毕任课教师后继续！"},
        {"no main", [] { return SchoolBuilder().grade("初一", 1).entry("初一(1)班", "美术", 1, 0).build(); },
         "班级：初一(1)班 没有设置主科，无法排课！"},
        {"fewer teachers",
         [] {
             // Three classes share a single teacher, so the distinct teacher count (1) is below
             // the class count (3).
             return SchoolBuilder()
                 .grade("初一", 3)
                 .course("初一", "语文", 2)
                 .teach("初一(1)班", "语文", "王芳")
                 .teach("初一(2)班", "语文", "王芳")
                 .teach("初一(3)班", "语文", "王芳")
                 .build();
         },
         "教师数量少于班级数量，系统无法排课，请核查!"},
        {"all zero hours", [] { return twoCourseSchool("语文", 0, "美术", 0); }, ""},
    };
    for (const Case& k : cases) {
        SchoolModel m = k.make();
        ScriptedPrompter p;
        // The help prefix is joined directly with the page name. For example, "/opt/kestrin/help/"
        // + "dszk.html" gives the link in the expected messages.
        const bool ok = CheckSchedulingInput(m, p, "/opt/kestrin/help/");
        EXPECT_EQ(ok, k.message.empty()) << k.name;
        if (!k.message.empty()) {
            // ASSERT inside the loop returns from the whole test, so a missing prompt ends all
            // later cases too.
            ASSERT_FALSE(p.log.empty()) << k.name;
            EXPECT_EQ(p.log.back().text, k.message) << k.name;
        } else {
            EXPECT_TRUE(p.log.empty()) << k.name;
        }
    }
}

// 30 + 4 = 34 lessons against 28 open periods: day 1's seven periods are blocked, leaving 35 − 7 =
// 28. The check only warns and still returns true, logging exactly one prompt.
TEST(CheckSchedulingInputTest, CapacityWarningDoesNotStopTheRun) {
    SchoolModel m = twoCourseSchool("语文", 30, "美术", 4);
    SchoolClass& c = *m.FindClass("初一(1)班");
    for (int p = 1; p <= 7; ++p) c.slotState.at(1, p) = kSlotBlocked;
    ScriptedPrompter p;
    EXPECT_TRUE(CheckSchedulingInput(m, p, "docs/help"));
    ASSERT_EQ(p.log.size(), 1u);
    EXPECT_EQ(
        p.log[0].text,
        "班级：初一(1)班的可排课节数：28节，无法安排这个班级的所有科目：34节，也许是这个班级不排课节数太多导致的。"
        "请核查清楚后再执行相应操作。");
}

// Every slot is graded worst and no day maximum is allowed. The check is expected to regenerate
// both, leaving at least one weekday slot graded above zero and a positive first-day maximum.
TEST(CheckSchedulingInputTest, GeneratesMissingGradesAndMaxima) {
    SchoolModel m = twoCourseSchool("语文", 5, "美术", 1);
    CourseHours& e = *FindCourseHours(*m.FindClass("初一(1)班"), "语文");
    e.slotGrade.fill(kGradeWorst);
    e.maxPerDay.fill(0);
    ScriptedPrompter p;
    ASSERT_TRUE(CheckSchedulingInput(m, p, "docs/help"));
    bool good = false;
    for (int d = 1; d <= 5; ++d)
        for (int q = 1; q <= 7; ++q) good = good || e.slotGrade.at(d, q) > 0;
    EXPECT_TRUE(good);
    EXPECT_GT(e.maxPerDay[0], 0);
}

// After clearing, class 1 keeps exactly its four fixed cells. Each fixed 语文 lesson is counted in
// its own band: early, day-time or evening. The reserved mark goes back to free. The teacher loses
// a fixed mark that has no matching fixed lesson. Class 2 loses its ordinary lesson, its pending
// entry and its placed count.
TEST(ClearTimetablesTest, KeepsFixedLessonsAndCountsThemInTheirBand) {
    SchoolModel m = SchoolBuilder()
                        .calendar(5, 1, 4, 3, 1)
                        .grade("初一", 2)
                        .course("初一", "语文", 5)
                        .teach("初一(1)班", "语文", "王芳")
                        .teach("初一(2)班", "语文", "王芳")
                        .fixedLesson("初一(1)班", 1, 1, "语文")  // early band
                        .fixedLesson("初一(1)班", 2, 3, "语文")  // day time
                        .fixedLesson("初一(1)班", 3, 9, "语文")  // evening
                        .lesson("初一(2)班", 4, 4, "语文")
                        .pending("初一(2)班", "王芳:语文")
                        .build();
    SchoolClass& a = *m.FindClass("初一(1)班");
    // A fixed odd/even pair whose course names carry no brackets.
    a.minorCourses.pushBack(CourseHours{.course = "音乐单周", .weeklyHours = 0.5f, .teacher = "王芳"});
    a.minorCourses.pushBack(CourseHours{.course = "美术双周", .weeklyHours = 0.5f, .teacher = "王芳"});
    // A fixed pair cell lists both halves as "teacher-course" joined by a colon. Clearing counts
    // it as one placed lesson of 音乐单周.
    a.fixedLessons.put(5, 5, "王芳-美术双周:王芳-音乐单周");
    a.slotState.at(2, 6) = kSlotReserved;
    Teacher& t = *m.FindTeacher("王芳");
    t.timetable.put(5, 6, "初一(2)班:语文");  // a stale fixed mark without a fixed lesson
    t.slotState.at(5, 6) = kSlotFixed;
    ClearTimetables(m);

    EXPECT_EQ(testing::FilledSlots(a.timetable), (std::vector<std::string>{"1-1", "2-3", "3-9", "5-5"}));
    EXPECT_EQ(a.timetable.count(), 4);
    const CourseHours& e = *FindCourseHours(a, "语文");
    EXPECT_EQ(e.earlyPlaced, 1);
    EXPECT_EQ(e.placed, 1);
    EXPECT_EQ(e.eveningPlaced, 1);
    EXPECT_EQ(FindCourseHours(a, "音乐单周")->placed, 1);
    EXPECT_EQ(a.slotState.at(2, 3), kSlotFixed);
    EXPECT_EQ(a.slotState.at(2, 6), kSlotFree);
    // The teacher's timetable gets back the three single fixed lessons but not the pair cell at
    // 5-5.
    EXPECT_EQ(testing::FilledSlots(t.timetable), (std::vector<std::string>{"1-1", "2-3", "3-9"}));
    EXPECT_EQ(t.slotState.at(2, 3), kSlotFixed);
    EXPECT_EQ(t.slotState.at(5, 6), kSlotFree);
    const SchoolClass& b = *m.FindClass("初一(2)班");
    EXPECT_EQ(b.timetable.count(), 0);
    EXPECT_EQ(PendingCount(b), 0);
    EXPECT_EQ(FindCourseHours(b, "语文")->placed, 0);
}

}  // namespace
}  // namespace kestrin
