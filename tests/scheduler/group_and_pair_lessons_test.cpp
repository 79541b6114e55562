// Synchronised courses, merged classes, odd/even-week pairs and double periods.
#include "model/cell_ops.h"
#include "scheduler/double_periods.h"
#include "scheduler/group_phases.h"
#include "scheduler/odd_even.h"
#include "scheduler/run_fixture.h"
#include "scheduler/run_marks.h"
#include "support/school_builder.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::FilledSlots;
using testing::RunFixture;
using testing::SchoolBuilder;

// Appends a sync row after the last used one, writing each member as a class cell followed by a
// course cell, starting at column 1; the row count is raised only after the cells are written. On
// an empty table, two members fill row 1, columns 1 to 4.
void addSyncRow(SchoolModel& m, std::initializer_list<std::pair<std::string, std::string>> members) {
    const int row = m.syncGroups.rowCount() + 1;
    int col = 1;
    for (const auto& [cls, course] : members) {
        m.syncGroups.at(row, col++) = cls;
        m.syncGroups.at(row, col++) = course;
    }
    m.syncGroups.setRowCount(row);
}

// The test expects the three lessons on the same slots in both classes and in the second teacher's
// timetable, with each class cell naming its own teacher, and with those slots reserved for the
// second class and the first teacher.
TEST(SyncGroupsTest, EachLessonTakesTheSameSlotInEveryClassWithItsOwnTeacher) {
    SchoolModel m = SchoolBuilder()
                        .grade("初一", 2)
                        .course("初一", "体育", 3, 0)
                        .teach("初一(1)班", "体育", "甲")
                        .teach("初一(2)班", "体育", "乙")
                        .build();
    addSyncRow(m, {{"初一(1)班", "体育"}, {"初一(2)班", "体育"}});
    RunFixture f(std::move(m));
    ScheduleSyncGroups(*f.run);
    const SchoolClass& a = *f.m.FindClass("初一(1)班");
    const SchoolClass& b = *f.m.FindClass("初一(2)班");
    // FilledSlots gives each filled cell as a day-period string, so equal vectors mean equal
    // slots.
    const std::vector<std::string> slots = FilledSlots(a.timetable);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(FilledSlots(b.timetable), slots);
    EXPECT_EQ(FilledSlots(f.m.FindTeacher("乙")->timetable), slots);
    for (int d = 1; d <= 5; ++d)
        for (int p = 1; p <= 7; ++p) {
            if (a.timetable.at(d, p).empty()) continue;
            EXPECT_EQ(a.timetable.at(d, p), "甲:体育");
            EXPECT_EQ(b.timetable.at(d, p), "乙:体育");
            EXPECT_EQ(b.slotState.at(d, p), kSlotReserved);
            EXPECT_EQ(f.m.FindTeacher("甲")->slotState.at(d, p), kSlotReserved);
        }
    // The second class also counts all 3 lessons as placed.
    EXPECT_EQ(FindCourseHours(b, "体育")->placed, 3);
}

// The second class already has a lesson at Monday's first period, so syncing stops there with one
// prompt; the first class in the row still gets both of its lessons, while the second keeps only
// its own.
TEST(SyncGroupsTest, AClassWithALessonAlreadyPlacedEndsTheGroup) {
    SchoolModel m = SchoolBuilder()
                        .grade("初一", 2)
                        .course("初一", "体育", 2, 0)
                        .teach("初一(1)班", "体育", "甲")
                        .teach("初一(2)班", "体育", "乙")
                        .lesson("初一(2)班", 1, 1, "体育")
                        .build();
    addSyncRow(m, {{"初一(1)班", "体育"}, {"初一(2)班", "体育"}});
    RunFixture f(std::move(m));
    ScheduleSyncGroups(*f.run);
    ASSERT_EQ(f.prompter.log.size(), 1u);
    EXPECT_EQ(f.prompter.log[0].text,
              "在对课程进行同步编排时发现班级：初一(2)班-课程：体育已经排了1.000000节课，导致无法进行课程同步编排，"
              "请核实修正后再排课");
    EXPECT_EQ(f.m.FindClass("初一(1)班")->timetable.countFilled(), 2) << "the first class is synced alone";
    EXPECT_EQ(f.m.FindClass("初一(2)班")->timetable.countFilled(), 1);
}

// A merged row holds the teacher in column 0, the course in column 1 and the classes from column 2
// on; all three classes must share the same two slots with the one teacher.
TEST(MergedGroupsTest, OneTeacherCellNamesEveryClass) {
    SchoolModel m = SchoolBuilder().grade("一年级", 3).course("一年级", "体育", 2, 0).build();
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "一年级(" + std::to_string(i) + ")班";
        FindCourseHours(*m.FindClass(name), "体育")->teacher = "张强";
        m.mergedGroups.at(1, 1 + i) = name;
    }
    m.mergedGroups.at(1, 0) = "张强";
    m.mergedGroups.at(1, 1) = "体育";
    m.mergedGroups.setRowCount(1);
    RunFixture f(std::move(m));
    ScheduleMergedGroups(*f.run);
    const Teacher* t = f.m.FindTeacher("张强");
    ASSERT_NE(t, nullptr) << "a teacher named only by the group is created";
    const std::vector<std::string> slots = FilledSlots(t->timetable);
    ASSERT_EQ(slots.size(), 2u);
    for (const SchoolClass& c : f.m.classes) {
        EXPECT_EQ(FilledSlots(c.timetable), slots);
        EXPECT_EQ(FindCourseHours(c, "体育")->placed, 2);
    }
    // Slot strings read as day-period: the first character is a one-digit day, and the period
    // starts at index 2, after the dash.
    const int d = slots[0][0] - '0', p = std::stoi(slots[0].substr(2));
    // The teacher's cell joins the class names with dashes before the course, while each class
    // cell names only the teacher and the course.
    EXPECT_EQ(t->timetable.at(d, p), "一年级(1)班-一年级(2)班-一年级(3)班:体育");
    EXPECT_EQ(f.m.FindClass("一年级(3)班")->timetable.at(d, p), "张强:体育");
}

// Builds one class with half-hour 音乐(单周) and 美术(双周) courses, each taught by the given teacher,
// plus teacher 丙, who has no lessons.
SchoolModel pairSchool(const std::string& oddTeacher, const std::string& evenTeacher) {
    return SchoolBuilder()
        .grade("初一", 1)
        .entry("初一(1)班", "音乐(单周)", 0.5, 0)
        .teach("初一(1)班", "音乐(单周)", oddTeacher)
        .entry("初一(1)班", "美术(双周)", 0.5, 0)
        .teach("初一(1)班", "美术(双周)", evenTeacher)
        .teacher("丙")
        .build();
}

// With one teacher for both weeks, the pair becomes one fixed lesson: the cell lists the even-week
// course first, is copied to the fixed lessons and fixes the slot for both class and teacher, and
// the half-hour course counts 1 placed lesson.
TEST(OddEvenPairsTest, OneTeacherMakesAFixedLesson) {
    RunFixture f(pairSchool("甲", "甲"));
    ScheduleOddEvenPairs(*f.run);
    SchoolClass& c = *f.m.FindClass("初一(1)班");
    const std::vector<std::string> slots = FilledSlots(c.timetable);
    ASSERT_EQ(slots.size(), 1u);
    const int d = slots[0][0] - '0', p = std::stoi(slots[0].substr(2));
    EXPECT_EQ(c.timetable.at(d, p), "甲-美术(双周):甲-音乐(单周)");
    EXPECT_EQ(c.fixedLessons.at(d, p), c.timetable.at(d, p));
    EXPECT_EQ(f.m.FindTeacher("甲")->timetable.at(d, p), "初一(1)班-美术(双周):初一(1)班-音乐(单周)");
    EXPECT_EQ(c.slotState.at(d, p), kSlotFixed);
    EXPECT_EQ(f.m.FindTeacher("甲")->slotState.at(d, p), kSlotFixed);
    EXPECT_EQ(FindCourseHours(c, "音乐(单周)")->placed, 1);
    EXPECT_FALSE(FindOddEvenPair(c).complete()) << "the pair is done";
}

// With two teachers, the class cell lists the odd-week course first and each teacher cell names
// only its own course. The slot is marked as a pair rather than fixed, and ReleaseRunMarks returns
// it to free for both class and teacher.
TEST(OddEvenPairsTest, TwoTeachersMarkThePairUntilTheRunEnds) {
    RunFixture f(pairSchool("甲", "乙"));
    ScheduleOddEvenPairs(*f.run);
    const SchoolClass& c = *f.m.FindClass("初一(1)班");
    const std::vector<std::string> slots = FilledSlots(c.timetable);
    ASSERT_EQ(slots.size(), 1u);
    const int d = slots[0][0] - '0', p = std::stoi(slots[0].substr(2));
    EXPECT_EQ(c.timetable.at(d, p), "甲-音乐(单周):乙-美术(双周)");
    EXPECT_EQ(f.m.FindTeacher("甲")->timetable.at(d, p), "初一(1)班:音乐(单周)");
    EXPECT_EQ(f.m.FindTeacher("乙")->timetable.at(d, p), "初一(1)班:美术(双周)");
    EXPECT_EQ(c.slotState.at(d, p), kSlotOddEvenPair);
    EXPECT_TRUE(c.fixedLessons.at(d, p).empty());
    ReleaseRunMarks(*f.run, false);
    EXPECT_EQ(c.slotState.at(d, p), kSlotFree);
    EXPECT_EQ(f.m.FindTeacher("乙")->slotState.at(d, p), kSlotFree);
}

// An unknown teacher name leaves the class empty and adds exactly one run note, which names the
// class.
TEST(OddEvenPairsTest, PairWithAMissingTeacherIsPassedOverAndReported) {
    SchoolModel m = pairSchool("甲", "乙");
    FindCourseHours(*m.FindClass("初一(1)班"), "美术(双周)")->teacher = "无此人";
    RunFixture f(std::move(m));
    ScheduleOddEvenPairs(*f.run);
    EXPECT_EQ(f.m.FindClass("初一(1)班")->timetable.countFilled(), 0);
    ASSERT_EQ(f.run->notes.size(), 1u);
    EXPECT_NE(f.run->notes[0].find("初一(1)班"), std::string::npos);
}

TEST(OddEvenPairsTest, TeacherCellJoinsTheOtherWeekGivenElsewhere) {
    // 甲 teaches the odd week in (1)班 and the even week in (2)班 at one slot.
    SchoolModel m = SchoolBuilder()
                        .grade("初一", 2)
                        .entry("初一(1)班", "音乐(单周)", 0.5, 0)
                        .teach("初一(1)班", "音乐(单周)", "甲")
                        .entry("初一(1)班", "美术(双周)", 0.5, 0)
                        .teach("初一(1)班", "美术(双周)", "乙")
                        .entry("初一(2)班", "美术(单周)", 0.5, 0)
                        .teach("初一(2)班", "美术(单周)", "乙")
                        .entry("初一(2)班", "音乐(双周)", 0.5, 0)
                        .teach("初一(2)班", "音乐(双周)", "甲")
                        .build();
    RunFixture f(std::move(m));
    ScheduleOddEvenPairs(*f.run);
    const SchoolClass& a = *f.m.FindClass("初一(1)班");
    const std::vector<std::string> slots = FilledSlots(a.timetable);
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(FilledSlots(f.m.FindClass("初一(2)班")->timetable), slots) << "the preferred slot";
    const int d = slots[0][0] - '0', p = std::stoi(slots[0].substr(2));
    // Both class-course entries of teacher 甲 share one cell, so the teacher ends up with a single
    // entry rather than two.
    EXPECT_EQ(f.m.FindTeacher("甲")->timetable.at(d, p), "初一(1)班-音乐(单周):初一(2)班-音乐(双周)");
    EXPECT_EQ(f.m.FindTeacher("甲")->timetable.count(), 1);
}

// Because teacher 甲 is blocked at Monday period 1, the first slot pair open to both teachers
// starts at period 2, and the double fills Monday periods 2 and 3.
TEST(OddEvenDoublesTest, FirstSlotPairOpenToBothTeachersOrThePending) {
    // Pairs of one-hour odd/even courses with a double period each.
    auto school = [] {
        SchoolModel m = SchoolBuilder()
                            .grade("初一", 1)
                            .entry("初一(1)班", "音乐(单周)", 1, 0)
                            .teach("初一(1)班", "音乐(单周)", "甲")
                            .entry("初一(1)班", "美术(双周)", 1, 0)
                            .teach("初一(1)班", "美术(双周)", "乙")
                            .build();
        SchoolClass& c = *m.FindClass("初一(1)班");
        // Each entry asks for one double period.
        c.forEachEntry([](CourseHours& e) { e.consecutive = 1; });
        // The odd-week teacher is not free at Monday's first period.
        m.FindTeacher("甲")->slotState.at(1, 1) = kSlotBlocked;
        return m;
    };
    {
        RunFixture f(school());
        ScheduleOddEvenDoubles(*f.run);
        const SchoolClass& c = *f.m.FindClass("初一(1)班");
        EXPECT_EQ(FilledSlots(c.timetable), (std::vector<std::string>{"1-2", "1-3"}));
        EXPECT_EQ(c.timetable.at(1, 2), "甲-音乐(单周):乙-美术(双周)");
        EXPECT_EQ(c.slotState.at(1, 3), kSlotDoublePeriod);
        EXPECT_EQ(f.m.FindTeacher("乙")->timetable.at(1, 3), "初一(1)班:美术(双周)");
        EXPECT_EQ(f.m.FindTeacher("甲")->slotState.at(1, 2), kSlotDoublePeriod);
        // The one-hour course counts both halves of the double, 2 placed, against 1 double.
        EXPECT_EQ(FindCourseHours(c, "音乐(单周)")->placed, 2);
        EXPECT_EQ(FindCourseHours(c, "美术(双周)")->consecutivePlaced, 1);
    }
    {
        SchoolModel m = school();
        // With the odd-week teacher blocked all week, no pair is open, so nothing is placed and
        // both lessons go to the class's pending list, with the even-week course written first.
        m.FindTeacher("甲")->slotState.fill(kSlotBlocked);
        RunFixture f(std::move(m));
        ScheduleOddEvenDoubles(*f.run);
        const SchoolClass& c = *f.m.FindClass("初一(1)班");
        EXPECT_EQ(c.timetable.countFilled(), 0);
        EXPECT_EQ(PendingCount(c), 2);
        EXPECT_EQ(c.pending[1], "乙-美术(双周):甲-音乐(单周)");
    }
}

// One class with a single main course and one teacher; consecutive is set on the built entry after
// building.
SchoolModel doubleSchool(int weekly, int consecutive) {
    SchoolModel m =
        SchoolBuilder().grade("初一", 1).course("初一", "语文", weekly).teach("初一(1)班", "语文", "王芳").build();
    FindCourseHours(*m.FindClass("初一(1)班"), "语文")->consecutive = consecutive;
    return m;
}

TEST(DoublePeriodsTest, NeverAcrossTheMorningEndTheSecondPeriodOrAfterTheSameCourse) {
    RunFixture f(doubleSchool(5, 1));
    SchoolClass& c = *f.m.FindClass("初一(1)班");
    CourseHours& e = *FindCourseHours(c, "语文");
    // Every grade good and limits of 7 leave only the placement rules to exclude starts.
    e.slotGrade.fill(kGradeGood);
    e.maxPerDay.fill(7);
    e.maxPerPeriod.fill(7);
    f.m.options.concentrateMode = ConcentrateMode::PreferTogether;  // neither concentrated nor dispersed
    SetClassCell(c, 2, 4, "王芳:语文");                             // a lesson on Tuesday's fourth period
    SetTeacherCell(*f.m.FindTeacher("王芳"), 2, 4, "初一(1)班:语文");
    // Candidate starts are marked in the run's grid by day and by the first period of the pair.
    CollectDoubleCandidates(*f.run, c, e);
    std::vector<int> monday, tuesday;
    for (int s = 1; s <= 7; ++s) {
        if (f.run->grid.at(1, s)) monday.push_back(s);
        if (f.run->grid.at(2, s)) tuesday.push_back(s);
    }
    // On Monday, period 2 is excluded, a start at 4 would cross the morning end, and 7 has no
    // period after it.
    EXPECT_EQ(monday, (std::vector<int>{1, 3, 5, 6})) << "not at 2, 4, nor past the day's end";
    EXPECT_EQ(tuesday, (std::vector<int>{1, 6})) << "3 reaches the lesson, 5 follows it";
}

TEST(DoublePeriodsTest, ADrawAtMondayFifthIsDrawnAgain) {
    // Two candidate starts: Monday 5 and Tuesday 5. Find a seed whose first
    // draw falls on Monday and whose second falls on Tuesday.
    std::uint32_t seed = 1;
    for (;; ++seed) {
        RunRandom r;
        r.seed(seed);
        if (r.next() % 2 == 0 && r.next() % 2 == 1) break;
    }
    RunFixture f(doubleSchool(4, 1), seed);
    SchoolClass& c = *f.m.FindClass("初一(1)班");
    CourseHours& e = *FindCourseHours(c, "语文");
    // Only Monday and Tuesday periods 5 and 6 are allowed, so each of those days has a single
    // candidate start, at period 5.
    e.slotGrade.fill(kGradeNever);
    for (const int d : {1, 2})
        for (const int p : {5, 6}) e.slotGrade.at(d, p) = kGradeGood;
    f.run->reseed();
    ScheduleDoublePeriods(*f.run);
    // The second draw lands on Tuesday, giving the double at periods 5 and 6 there, with 2 placed
    // hours and 1 double counted.
    EXPECT_EQ(FilledSlots(c.timetable), (std::vector<std::string>{"2-5", "2-6"}));
    EXPECT_EQ(c.slotState.at(2, 5), kSlotDoublePeriod);
    EXPECT_EQ(f.m.FindTeacher("王芳")->slotState.at(2, 6), kSlotDoublePeriod);
    EXPECT_EQ(e.placed, 2);
    EXPECT_EQ(e.consecutivePlaced, 1);
}

TEST(RecomputeDailyLimitsTest, DaysWithADoubleTakeNothingMore) {
    struct Case {
        int weekly, consecutive;
        std::vector<int> doubleDays;
        std::vector<int> expected;  // Monday..Friday
    };
    // 5 hours, one double on Monday: 3 lessons over 4 days → 1 a day.
    // 15 hours, five doubles (two on Thursday): no day is left without one,
    // so the 5 remaining lessons are the limit of the day without a double.
    for (const Case& k : {Case{5, 1, {1}, {2, 1, 1, 1, 1}}, Case{15, 5, {1, 2, 3, 4, 4}, {2, 2, 2, 4, 5}}}) {
        RunFixture f(doubleSchool(k.weekly, k.consecutive));
        SchoolClass& c = *f.m.FindClass("初一(1)班");
        CourseHours& e = *FindCourseHours(c, "语文");
        for (const int d : k.doubleDays) {
            // A second double on the same day goes to periods 3 and 4, since 1 and 2 are already
            // taken.
            const int first = c.timetable.at(d, 1).empty() ? 1 : 3;
            SetClassCell(c, d, first, "王芳:语文");
            SetClassCell(c, d, first + 1, "王芳:语文");
        }
        // The cells are written directly, so the count of doubles is set by hand to match them.
        e.consecutivePlaced = static_cast<int>(k.doubleDays.size());
        RecomputeDailyLimits(*f.run);
        // Only Monday to Friday are compared.
        EXPECT_EQ(std::vector<int>(e.maxPerDay.begin(), e.maxPerDay.begin() + 5), k.expected) << k.weekly;
    }
}

}  // namespace
}  // namespace kestrin
