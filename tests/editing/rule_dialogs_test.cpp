// The three rule windows' checks and writes: placement grades clicked,
// set in a batch and reset; course and teacher maxima chosen, reset and
// checked on closing; and a scheduling run that keeps to maxima changed
// there.
#include "editing/rule_dialogs/course_maxima.h"
#include "editing/rule_dialogs/placement_grades.h"
#include "editing/rule_dialogs/teacher_maxima.h"
#include "model/cell_ops.h"
#include "scheduler/clear_timetables.h"
#include "scheduler/default_rules.h"
#include "scheduler/input_check.h"
#include "scheduler/run_fixture.h"
#include "scheduler/scheduling_run.h"
#include "support/school_builder.h"

#include <gtest/gtest.h>

#include <functional>

namespace kestrin {
namespace {

using testing::RunFixture;
using testing::SchoolBuilder;
using testing::ScriptedPrompter;

// Two classes of 初一 and one of 初二; 初一(1)班 also has evening reading.
SchoolModel Fixture() {
    // 初一 has two classes and 初二 one. 王芳 teaches 语文 in both 初一 classes, and 张伟 teaches 数学 and 阅读 in
    // 初一(1)班. 李娜 teaches 初二's 语文, while 初一(2)班's 数学 and 美术 have no teacher.
    return SchoolBuilder()
        .calendar(5, 0, 4, 3, 1)
        .grade("初一", 2)
        .grade("初二", 1)
        .course("初一", "语文", 5)
        .course("初一", "数学", 4)
        .course("初一", "美术", 1, 0)
        .course("初二", "语文", 6)
        .entry("初一(1)班", "阅读", 0)
        .hours("初一(1)班", "阅读", 2, 0)
        .teach("初一(1)班", "语文", "王芳")
        .teach("初一(2)班", "语文", "王芳")
        .teach("初一(1)班", "数学", "张伟")
        .teach("初一(1)班", "阅读", "张伟")
        .teach("初二(1)班", "语文", "李娜")
        .build();
}

// Dereferences without a check, so the class and the course entry must exist.
CourseHours& Entry(SchoolModel& m, const char* cls, const char* course) {
    return *FindCourseHours(*m.FindClass(cls), course);
}

// Every grade and quality of every entry, to show that a refusal wrote nothing.
std::vector<int> AllGrades(const SchoolModel& m) {
    // For each entry, all its grade cells and then all its quality cells are flattened in order.
    // Two results are equal only if no cell changed.
    std::vector<int> out;
    for (const SchoolClass& c : m.classes)
        c.forEachEntry([&](const CourseHours& e) {
            for (const auto& row : e.slotGrade.cells) out.insert(out.end(), row.begin(), row.end());
            for (const auto& row : e.slotQuality.cells) out.insert(out.end(), row.begin(), row.end());
        });
    return out;
}

// Returns -1 when the name is not in the list.
int RowOf(const CheckList& list, const std::string& name) {
    for (int i = 0; i < static_cast<int>(list.rows().size()); ++i)
        if (list.name(i) == name) return i;
    return -1;
}

TEST(PlacementGrades, OpensOnTheFirstClassWithItsCoursesThatHaveHours) {
    SchoolModel m = Fixture();
    ScriptedPrompter p;
    PlacementGradeSession s(m, p);
    // One row per grade, with "所有年级" last.
    EXPECT_EQ(s.gradeRows(), (std::vector<std::string>{"初一", "初二", "所有年级"}));
    EXPECT_EQ(s.classes().tickedNames(), (std::vector<std::string>{"初一(1)班", "初一(2)班", "初二(1)班"}));
    // 阅读 has evening hours only and is listed; an entry without hours is not.
    FindCourseHours(*m.FindClass("初一(2)班"), "数学")->weeklyHours = 0;
    EXPECT_EQ(s.courses().tickedNames(), (std::vector<std::string>{"语文", "数学", "阅读", "美术"}));
    // Name first, then the hour columns, each printed with one decimal place.
    EXPECT_EQ(s.courses().rows()[2].cells, (std::vector<std::string>{"阅读", "0.0", "2.0", "0.0"}));
    EXPECT_EQ(s.shownCourse(), "语文");
    // The default word for day 1 period 1 of the shown course is 适合.
    EXPECT_EQ(s.cellWord(1, 1), "适合");
    s.clickClass(1);  // 初一(2)班: unticked, its courses listed
    EXPECT_EQ(s.courses().tickedNames(), (std::vector<std::string>{"语文", "美术"}));
    EXPECT_EQ(s.shownClass(), "初一(2)班");
    EXPECT_EQ(s.shownCourse(), "美术") << "the last course of the list is shown";
    EXPECT_TRUE(s.showsEveningHours());
    EXPECT_FALSE(s.showsEarlyHours());
}

TEST(PlacementGrades, FourClicksOnACellReturnItToItsFirstWordInEveryTickedClassAndCourse) {
    SchoolModel m = Fixture();
    ScriptedPrompter p;
    PlacementGradeSession s(m, p);
    // These three class clicks leave 初一(1)班 and 初一(2)班 ticked, with 初一(1)班 shown again.
    s.clickClass(RowOf(s.classes(), "初二(1)班"));  // unticked
    s.clickClass(RowOf(s.classes(), "初一(1)班"));  // unticked, then ticked again below
    s.clickClass(RowOf(s.classes(), "初一(1)班"));
    s.clickCourse(RowOf(s.courses(), "数学"));  // unticked
    ASSERT_EQ(s.courses().tickedNames(), (std::vector<std::string>{"语文", "阅读", "美术"}));
    // Values outside the ticked set, kept to show later that the clicks never reach them.
    const int untouched = Entry(m, "初二(1)班", "语文").slotGrade.at(2, 3);
    const int mathBefore = Entry(m, "初一(1)班", "数学").slotGrade.at(2, 3);
    s.clickCourse(RowOf(s.courses(), "语文"));
    s.clickCourse(RowOf(s.courses(), "语文"));  // ticked again, and shown
    const std::string first = s.cellWord(2, 3);
    ASSERT_EQ(first, "适合");
    const struct {
        const char* word;
        int value;
    } steps[] = {{"不排", -1}, {"最差", 0}, {"一般", 1}, {"适合", 2}};
    for (const auto& step : steps) {
        // One click writes the same value as both grade and quality into every ticked class's
        // ticked courses. 阅读 exists only in 初一(1)班, so it is checked there alone.
        ASSERT_TRUE(s.clickCell(2, 3));
        EXPECT_EQ(s.cellWord(2, 3), step.word);
        for (const char* cls : {"初一(1)班", "初一(2)班"})
            for (const char* course : {"语文", "美术"}) {
                EXPECT_EQ(Entry(m, cls, course).slotGrade.at(2, 3), step.value) << cls << course;
                EXPECT_EQ(Entry(m, cls, course).slotQuality.at(2, 3), step.value) << cls << course;
            }
        EXPECT_EQ(Entry(m, "初一(1)班", "阅读").slotGrade.at(2, 3), step.value);
    }
    EXPECT_EQ(s.cellWord(2, 3), first);
    EXPECT_EQ(Entry(m, "初二(1)班", "语文").slotGrade.at(2, 3), untouched) << "unticked class";
    EXPECT_EQ(Entry(m, "初一(1)班", "数学").slotGrade.at(2, 3), mathBefore) << "unticked course";
    // Cell clicks show no message.
    EXPECT_TRUE(p.log.empty());
}

TEST(PlacementGrades, WithoutATickedClassOrCourseAClickAndABatchChangeNothing) {
    const struct {
        const char* name;
        std::function<void(PlacementGradeSession&)> untick;
        const char* message;
    } cases[] = {
        {"no class", [](PlacementGradeSession& s) { s.clickClassHeader(); }, kFeatureNoClass},
        {"no course",
         [](PlacementGradeSession& s) {
             // Two header clicks are needed here to leave no course ticked.
             s.clickCourseHeader();
             s.clickCourseHeader();
         },
         kFeatureNoCourse},
        // A grade's catalogue is listed with no course ticked.
        {"grade catalogue", [](PlacementGradeSession& s) { s.clickGrade(0); }, kFeatureNoCourse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SchoolModel m = Fixture();
        ScriptedPrompter p;
        PlacementGradeSession s(m, p);
        c.untick(s);
        const std::vector<int> before = AllGrades(m);
        // A cell click and a batch are both refused, and each shows the same message, hence two
        // texts.
        EXPECT_FALSE(s.clickCell(1, 1));
        EXPECT_FALSE(s.batch(0, 0, 0));
        EXPECT_EQ(AllGrades(m), before);
        EXPECT_EQ(p.texts(), (std::vector<std::string>{c.message, c.message}));
    }
}

TEST(PlacementGrades, AGradeRowListsItsCatalogueAndClasses) {
    SchoolModel m = Fixture();
    ScriptedPrompter p;
    PlacementGradeSession s(m, p);
    // Row 1 is 初二. Only its class is ticked, and the course list becomes the grade catalogue with
    // 语文 at 6 hours, none of it ticked.
    s.clickGrade(1);
    EXPECT_EQ(s.classes().tickedNames(), (std::vector<std::string>{"初二(1)班"}));
    ASSERT_EQ(s.courses().rows().size(), 1u);
    EXPECT_EQ(s.courses().rows()[0].cells[1], "6");
    EXPECT_FALSE(s.courses().anyTicked());
    // Row 2 is "所有年级", which ticks all three classes.
    s.clickGrade(2);  // "所有年级"
    EXPECT_EQ(s.classes().tickedNames().size(), 3u);
}

TEST(PlacementGrades, BatchSetsTheChosenDaysAndPeriodsButNotTheQuality) {
    SchoolModel m = Fixture();
    ScriptedPrompter p;
    PlacementGradeSession s(m, p);
    const int saturday = Entry(m, "初一(1)班", "语文").slotGrade.at(6, 3);
    const int fourth = Entry(m, "初一(1)班", "语文").slotGrade.at(1, 4);
    ASSERT_EQ(s.dayChoices().front(), "所有天");
    // Period choice 3 is "第3节", so a period index matches the period number.
    ASSERT_EQ(s.periodChoices()[3], "第3节");
    ASSERT_TRUE(s.batch(0, 3, 0));  // 所有天, 第3节, 不排
    for (const char* course : {"语文", "数学", "美术"})
        for (int d = 1; d <= 5; ++d) {
            // The grade becomes kGradeNever and the quality ends as kQualityNotSet on each of the
            // five school days.
            EXPECT_EQ(Entry(m, "初一(1)班", course).slotGrade.at(d, 3), kGradeNever) << course << d;
            EXPECT_EQ(Entry(m, "初一(1)班", course).slotQuality.at(d, 3), kQualityNotSet) << course << d;
        }
    EXPECT_EQ(Entry(m, "初一(2)班", "语文").slotGrade.at(1, 3), kGradeNever)
        << "the course list is 初一(1)班's, and 初一(2)班 has 语文 too";
    EXPECT_EQ(Entry(m, "初一(1)班", "语文").slotGrade.at(6, 3), saturday) << "Saturday is not a school day";
    EXPECT_EQ(Entry(m, "初一(1)班", "语文").slotGrade.at(1, 4), fourth);
    // The batch covers every ticked class, so the last entry written is 初二(1)班's 语文, and that
    // entry is shown.
    EXPECT_EQ(s.shownClass() + s.shownCourse(), "初二(1)班语文") << "the last entry written is shown";
}

TEST(PlacementGrades, BatchNamesTheFirstListWithoutAChoice) {
    const struct {
        int day, period, state;
        const char* message;
    } cases[] = {{-1, -1, -1, kFeatureNoDay}, {2, -1, -1, kFeatureNoPeriod}, {2, 4, -1, kFeatureNoState}};
    for (const auto& c : cases) {
        SchoolModel m = Fixture();
        ScriptedPrompter p;
        PlacementGradeSession s(m, p);
        const std::vector<int> before = AllGrades(m);
        EXPECT_FALSE(s.batch(c.day, c.period, c.state));
        EXPECT_EQ(p.texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(AllGrades(m), before);
    }
}

TEST(PlacementGrades, ResetLaysTheDefaultGradesOnlyWhenTheUserAgrees) {
    for (const bool yes : {false, true}) {
        SchoolModel m = Fixture();
        ScriptedPrompter p;
        PlacementGradeSession s(m, p);
        // The fixture's values serve as the defaults that an agreed reset must bring back.
        const std::vector<int> defaults = AllGrades(m);
        ASSERT_TRUE(s.batch(0, 0, 0));
        const std::vector<int> changed = AllGrades(m);
        p.answer(yes);
        EXPECT_EQ(s.reset(), yes);
        // The question and its title are shown whatever the answer.
        EXPECT_EQ(p.log.back().text, kFeatureResetQuestion);
        EXPECT_EQ(p.log.back().title, "提醒");
        EXPECT_EQ(AllGrades(m), yes ? defaults : changed);
    }
}

TEST(CourseMaxima, AChosenValueGoesToEveryTickedCourseThatCanUseIt) {
    SchoolModel m = Fixture();
    ScriptedPrompter p;
    CourseMaximaSession s(m, p);
    // The title names the current class and course.
    EXPECT_EQ(s.title(), "班级：初一(1)班--课程：语文,在每天和每节课上安排的最大节数");
    // Four morning periods, three afternoon periods and one evening period, as the labels read.
    EXPECT_EQ(s.lists().labels(MaxKind::PerPeriod),
              (std::vector<std::string>{"上1", "上2", "上3", "上4", "下1", "下2", "下3", "晚1"}));
    // One per-day value for each of the five school days, each 1 by default.
    EXPECT_EQ(s.values(MaxKind::PerDay), (std::vector<std::string>{"1", "1", "1", "1", "1"}));
    s.clickClass(RowOf(s.classes(), "初一(2)班"));  // unticked
    s.clickClass(RowOf(s.classes(), "初一(1)班"));  // unticked, current
    s.clickClass(RowOf(s.classes(), "初一(1)班"));  // ticked again
    // Clicking value 2 selects the third day, and choose then writes 3 to maxPerDay[2] of every
    // ticked course.
    s.lists().clickValue(MaxKind::PerDay, 2);
    ASSERT_TRUE(s.choose(MaxKind::PerDay, 3));
    // 阅读 has evening hours only: it takes a day maximum, not a period one.
    for (const char* course : {"语文", "数学", "美术", "阅读"})
        EXPECT_EQ(Entry(m, "初一(1)班", course).maxPerDay[2], 3) << course;
    EXPECT_EQ(Entry(m, "初一(2)班", "语文").maxPerDay[2], 1) << "unticked class";
    // Kept, to show later that a period maximum never reaches 阅读.
    const int readingPeriod = Entry(m, "初一(1)班", "阅读").maxPerPeriod[1];
    s.lists().clickValue(MaxKind::PerPeriod, 1);
    ASSERT_TRUE(s.choose(MaxKind::PerPeriod, 5));
    EXPECT_EQ(Entry(m, "初一(1)班", "语文").maxPerPeriod[1], 5);
    EXPECT_EQ(Entry(m, "初一(1)班", "阅读").maxPerPeriod[1], readingPeriod);
    // 初二(1)班 was never unticked, so it is written last and its title is shown.
    EXPECT_EQ(s.title(), "班级：初二(1)班--课程：语文,在每天和每节课上安排的最大节数") << "the last entry written";
}

TEST(CourseMaxima, ChoiceWithoutACurrentRowOrEqualToTheCellChangesNothing) {
    SchoolModel m = Fixture();
    ScriptedPrompter p;
    CourseMaximaSession s(m, p);
    // No cell has been clicked yet, so kMaximaNoCell is shown.
    EXPECT_FALSE(s.choose(MaxKind::PerDay, 2));
    s.lists().clickValue(MaxKind::PerDay, 0);
    EXPECT_EQ(s.lists().openEditor(), MaxKind::PerDay);
    // The value equals the cell, so kMaximaUnchanged is shown.
    EXPECT_FALSE(s.choose(MaxKind::PerDay, 1));  // the cell shows 1
    // The per-period list has no clicked cell, so the message is kMaximaNoCell again.
    EXPECT_FALSE(s.choose(MaxKind::PerPeriod, 1));
    EXPECT_EQ(p.texts(), (std::vector<std::string>{kMaximaNoCell, kMaximaUnchanged, kMaximaNoCell}));
    EXPECT_EQ(Entry(m, "初一(1)班", "语文").maxPerDay[0], 1);
    // Any click on a list closes the open editor.
    s.clickCourse(0);
    EXPECT_FALSE(s.lists().openEditor()) << "a click on a list closes the editor";
}

TEST(CourseMaxima, ResetLaysTheDefaultsOfTheTickedClasses) {
    SchoolModel m = Fixture();
    ScriptedPrompter p;
    // Every day maximum is set to 9 before opening, so a reset to the default 1 is visible.
    for (auto& c : m.classes) c.forEachEntry([](CourseHours& e) { e.maxPerDay.fill(9); });
    CourseMaximaSession s(m, p);
    // 初二(1)班 is unticked, so the reset leaves its 9 in place.
    s.clickClass(RowOf(s.classes(), "初二(1)班"));
    s.reset();
    EXPECT_EQ(p.texts(), std::vector<std::string>{"重置完毕！"});
    EXPECT_EQ(Entry(m, "初一(2)班", "语文").maxPerDay[0], 1);
    EXPECT_EQ(Entry(m, "初二(1)班", "语文").maxPerDay[0], 9);
}

TEST(CourseMaxima, ClosingNamesTheFirstCourseWhoseMaximaCannotHoldItsHours) {
    const struct {
        const char* name;
        std::function<void(SchoolModel&)> change;
        const char* message;  // nullptr: the window may close
    } cases[] = {
        {"defaults", [](SchoolModel&) {}, nullptr},
        {"day maxima",
         [](SchoolModel& m) {
             CourseHours& math = Entry(m, "初一(2)班", "数学");
             // 数学 has 4 hours a week. Zeroing two of the five per-day 1s leaves a sum of 3, which
             // is less than 4.
             math.maxPerDay[3] = math.maxPerDay[4] = 0;
         },
         "班级：初一(2)班--课程：数学每天最大的排课数量之和:3小于课程周课时:4，将导致无法完成排课任务，请返回修改"},
        {"period maxima", [](SchoolModel& m) { Entry(m, "初二(1)班", "语文").maxPerPeriod.fill(0); },
         "班级：初二(1)班--课程：语文每节课的最大排课数量之和:0小于课程周课时:6，将导致无法完成排课任务，请返回修改"},
        {"both, the day first",
         [](SchoolModel& m) {
             // Both sums fail, but only the day check's message is shown.
             Entry(m, "初一(1)班", "语文").maxPerDay.fill(0);
             Entry(m, "初一(1)班", "语文").maxPerPeriod.fill(0);
         },
         "班级：初一(1)班--课程：语文每天最大的排课数量之和:0小于课程周课时:5，将导致无法完成排课任务，请返回修改"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SchoolModel m = Fixture();
        c.change(m);
        ScriptedPrompter p;
        CourseMaximaSession s(m, p);
        // The window may close exactly when no message was shown.
        EXPECT_EQ(s.mayClose(), c.message == nullptr);
        EXPECT_EQ(p.texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

TEST(TeacherMaxima, AChosenValueGoesToEveryTickedTeacher) {
    SchoolModel m = Fixture();
    ScriptedPrompter p;
    TeacherMaximaSession s(m, p);
    // Teachers run from the newest; 张伟's load counts the evening reading.
    ASSERT_EQ(s.teachers().rows().size(), 3u);
    // The load is 6: four 数学 hours plus the two evening 阅读 hours.
    EXPECT_EQ(s.teachers().rows()[RowOf(s.teachers(), "张伟")].cells[1], "6");
    // The title names the teacher in the first row.
    EXPECT_EQ(s.title(), "教师：" + s.teachers().name(0) + "在每天和每节课上安排的最大节数");
    s.clickTeacher(RowOf(s.teachers(), "李娜"));  // unticked
    s.lists().clickValue(MaxKind::PerDay, 4);
    // 李娜 is unticked but still shown. Choosing her own 14 is refused with kMaximaUnchanged, the
    // single text checked at 636.
    EXPECT_FALSE(s.choose(MaxKind::PerDay, 14)) << "李娜 is shown with 14 on Friday";
    ASSERT_TRUE(s.choose(MaxKind::PerDay, 2));
    EXPECT_EQ(m.FindTeacher("王芳")->maxPerDay[4], 2);
    EXPECT_EQ(m.FindTeacher("张伟")->maxPerDay[4], 2);
    // Only ticked teachers are written, so 李娜 keeps 14.
    EXPECT_EQ(m.FindTeacher("李娜")->maxPerDay[4], 14);
    EXPECT_EQ(p.texts(), std::vector<std::string>{kMaximaUnchanged});
}

TEST(TeacherMaxima, AfterResetATeacherWithEveningLessonsFailsTheCloseCheck) {
    SchoolModel m = Fixture();
    ScriptedPrompter p;
    TeacherMaximaSession s(m, p);
    // The defaults are large enough that every teacher's load fits.
    EXPECT_TRUE(s.mayClose()) << "14 a day and 7 a period hold every load";
    s.reset();
    EXPECT_EQ(p.texts(), std::vector<std::string>{"重置完毕"});
    // The reset counts 张伟's 4 weekly hours (1 a day); the check counts
    // the 2 evening hours too.
    EXPECT_FALSE(s.mayClose());
    EXPECT_EQ(p.texts().back(),
              "教师：张伟每天最大的排课数量之和:5小于教师的课时量:6，将导致无法完成排课任务，请返回修改");
}

// Maxima changed in the two windows hold in the next scheduling run.
TEST(RuleWindows, ASchedulingRunKeepsToTheChangedMaxima) {
    // 张伟 teaches 数学 in both classes, so his Friday maximum limits two classes at once.
    SchoolModel school = SchoolBuilder()
                             .grade("初一", 2)
                             .course("初一", "语文", 5)
                             .course("初一", "数学", 5)
                             .course("初一", "英语", 4)
                             .teach("初一(1)班", "语文", "王芳")
                             .teach("初一(2)班", "语文", "李娜")
                             .teach("初一(1)班", "数学", "张伟")
                             .teach("初一(2)班", "数学", "张伟")
                             .teach("初一(1)班", "英语", "陈静")
                             .teach("初一(2)班", "英语", "刘洋")
                             .build();
    ScriptedPrompter p;
    {
        // 初一(1)班 may have two lessons of 语文 on Monday and none on Wednesday.
        CourseMaximaSession s(school, p);
        // Unticking 初一(2)班, 数学 and 英语 leaves only 初一(1)班's 语文 to be written.
        s.clickClass(RowOf(s.classes(), "初一(2)班"));
        s.clickCourse(RowOf(s.courses(), "数学"));
        s.clickCourse(RowOf(s.courses(), "英语"));
        s.lists().clickValue(MaxKind::PerDay, 0);
        ASSERT_TRUE(s.choose(MaxKind::PerDay, 2));
        s.lists().clickValue(MaxKind::PerDay, 2);
        ASSERT_TRUE(s.choose(MaxKind::PerDay, 0));
        ASSERT_TRUE(s.mayClose());
    }
    {
        // 张伟 teaches at most one lesson on Friday.
        TeacherMaximaSession s(school, p);
        s.clickHeader();
        s.clickTeacher(RowOf(s.teachers(), "张伟"));
        s.lists().clickValue(MaxKind::PerDay, 4);
        ASSERT_TRUE(s.choose(MaxKind::PerDay, 1));
        ASSERT_TRUE(s.mayClose());
    }
    // Neither window showed a message. If one did, its text is printed.
    ASSERT_TRUE(p.log.empty()) << p.log.front().text;
    RunFixture f(std::move(school));
    // With this false, the run may not drop maxima when it gets stuck, so the limits below must
    // hold.
    f.run->settings.ignoreMaximaWhenStuck = false;
    ASSERT_TRUE(CheckSchedulingInput(f.m, f.prompter, "docs/help"));
    // Timetables are cleared first, so every lesson found afterwards comes from this run.
    ClearTimetables(f.m);
    RunScheduling(*f.run, f.progress);
    // Counts periods 1 to 7 on a day whose cell contains the text. ":语文" matches a class lesson of
    // 语文, and ":" matches any lesson in a teacher cell.
    auto lessonsOn = [](const TextGrid& grid, int day, const std::string& text) {
        int n = 0;
        for (int period = 1; period <= 7; ++period) n += grid.at(day, period).find(text) != std::string::npos;
        return n;
    };
    const SchoolClass& one = *f.m.FindClass("初一(1)班");
    // Every lesson was placed, so the limits were met and not dodged by leaving lessons out.
    EXPECT_EQ(PendingCount(one), 0);
    EXPECT_EQ(lessonsOn(one.timetable, 3, ":语文"), 0);
    EXPECT_LE(lessonsOn(one.timetable, 1, ":语文"), 2);
    EXPECT_LE(lessonsOn(f.m.FindTeacher("张伟")->timetable, 5, ":"), 1);
}

}  // namespace
}  // namespace kestrin
