/*
 * Checks the default grades and limits that the scheduler gives each class's courses and its
 * teachers, using small schools built with SchoolBuilder. Grades are checked per slot over the day
 * band of regular periods, with the early and evening bands checked separately. Limits are checked
 * per weekday and per period, with 0-based indexes, so period p sits at index p-1. dayBandCounts
 * turns a course's grade grid into a tally that the band tests compare as a whole.
 */
#include "scheduler/default_rules.h"
#include "support/school_builder.h"

#include <gtest/gtest.h>

#include <map>

namespace kestrin {
namespace {

using testing::SchoolBuilder;

// Grades of the day band, counted by value.
std::map<int, int> dayBandCounts(const CourseHours& e, const SchoolInfo& i) {
    // Keys are grade values and values are the number of slots holding them; each regular period
    // of each day is visited once, so a five-day, seven-period week tallies 35 slots.
    std::map<int, int> counts;
    for (int p = i.firstRegularPeriod(); p <= i.lastRegularPeriod(); ++p)
        for (int d = 1; d <= i.daysPerWeek; ++d) ++counts[e.slotGrade.at(d, p)];
    return counts;
}

TEST(DefaultGrades, WorkedExampleOfAFiveDaySevenPeriodWeek) {
    // Main courses of 20 weekly hours: count = 20 + 5*7/5 = 27.
    SchoolModel m = SchoolBuilder()
                        .grade("初一", 1)
                        .course("初一", "语文", 6)
                        .course("初一", "数学", 6)
                        .course("初一", "英语", 8)
                        .course("初一", "音乐", 1, 0)
                        .build();
    const SchoolClass& c = m.classes[0];
    const CourseHours& main = *FindCourseHours(c, "语文");
    // The three counts add up to the 35 slots of the band: 27 good, 5 fair and 3 worst.
    EXPECT_EQ(dayBandCounts(main, m.info), (std::map<int, int>{{kGradeWorst, 3}, {kGradeFair, 5}, {kGradeGood, 27}}));
    // The good band covers period 5 on every day and reaches into period 6 as far as Tuesday; the
    // fair band then runs to Tuesday of period 7, leaving 3 worst slots.
    for (int d = 1; d <= 5; ++d) EXPECT_EQ(main.slotGrade.at(d, 5), kGradeGood);
    EXPECT_EQ(main.slotGrade.at(2, 6), kGradeGood);
    EXPECT_EQ(main.slotGrade.at(3, 6), kGradeFair);
    EXPECT_EQ(main.slotGrade.at(2, 7), kGradeFair);
    EXPECT_EQ(main.slotGrade.at(3, 7), kGradeWorst);
    // Grading leaves slot quality unset, even in a worst slot.
    EXPECT_EQ(main.slotQuality.at(3, 7), kQualityNotSet);

    // With main courses present, the minor course is worst through period 4 and good from period 5
    // to the end of the day.
    const CourseHours& minor = *FindCourseHours(c, "音乐");
    for (int d = 1; d <= 5; ++d) {
        for (int p = 1; p <= 4; ++p) EXPECT_EQ(minor.slotGrade.at(d, p), kGradeWorst) << d << "," << p;
        for (int p = 5; p <= 7; ++p) EXPECT_EQ(minor.slotGrade.at(d, p), kGradeGood) << d << "," << p;
    }
}

TEST(DefaultGrades, EdgesOfTheDayBand) {
    // Without main courses every minor course is good all day.
    SchoolModel minorOnly = SchoolBuilder().grade("初一", 1).course("初一", "体育", 2, 0).build();
    EXPECT_EQ(dayBandCounts(minorOnly.classes[0].minorCourses[0], minorOnly.info),
              (std::map<int, int>{{kGradeGood, 35}}));
    // Main hours that fill the band make a main course good everywhere.
    SchoolModel full = SchoolBuilder().grade("初一", 1).course("初一", "语文", 30).build();
    // By the formula above, 30 + 5*7/5 = 37 good slots exceed the 35 in the band, so none is left
    // fair or worst.
    EXPECT_EQ(dayBandCounts(full.classes[0].mainCourses[0], full.info), (std::map<int, int>{{kGradeGood, 35}}));
}

// With one early period and two evening periods there are ten in all, so period 1 is early and
// periods 9 and 10 are evening; the two courses, given hours in opposite bands, get opposite
// grades there.
TEST(DefaultGrades, EarlyAndEveningBandsFollowTheirHours) {
    SchoolModel m = SchoolBuilder()
                        .calendar(5, 1, 4, 3, 2)
                        .grade("高一", 1)
                        .course("高一", "语文", 5)
                        .course("高一", "数学", 5)
                        .hours("高一(1)班", "语文", 0, 2)
                        .hours("高一(1)班", "数学", 3, 0)
                        .build();
    const SchoolClass& c = m.classes[0];
    const CourseHours& chinese = *FindCourseHours(c, "语文");
    const CourseHours& maths = *FindCourseHours(c, "数学");
    for (int d = 1; d <= 5; ++d) {
        EXPECT_EQ(chinese.slotGrade.at(d, 1), kGradeGood);
        EXPECT_EQ(maths.slotGrade.at(d, 1), kGradeWorst);
        for (int p : {9, 10}) {
            EXPECT_EQ(chinese.slotGrade.at(d, p), kGradeWorst);
            EXPECT_EQ(maths.slotGrade.at(d, p), kGradeGood);
        }
    }
}

// The main course may take 2 lessons in each of periods 1 to 6 and none in period 7, while the
// minor ones take none in period 1; only the 6-hour course may take 2 a day and 3 per period.
TEST(DefaultLimits, ExamplesOfMainMinorAndHalfHourCourses) {
    SchoolModel m = SchoolBuilder()
                        .grade("初一", 1)
                        .course("初一", "语文", 5)
                        .course("初一", "音乐", 2, 0)
                        .course("初一", "体育", 6, 0)
                        .course("初一", "美术(双周)", 0.5, 0)
                        .build();
    const SchoolClass& c = m.classes[0];
    struct Case {
        const char* course;
        int perDay;
        std::array<int, 7> perPeriod;  // periods 1..7
    };
    const Case cases[] = {
        {"语文", 1, {2, 2, 2, 2, 2, 2, 0}},
        {"音乐", 1, {0, 1, 1, 1, 1, 1, 1}},
        {"体育", 2, {0, 3, 3, 3, 3, 3, 3}},
        {"美术(双周)", 1, {0, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& k : cases) {
        const CourseHours& e = *FindCourseHours(c, k.course);
        for (int d = 0; d < 5; ++d) EXPECT_EQ(e.maxPerDay[d], k.perDay) << k.course;
        EXPECT_EQ(e.maxPerDay[5], 0) << k.course << ": days past the week keep their value";
        for (int p = 0; p < 7; ++p) EXPECT_EQ(e.maxPerPeriod[p], k.perPeriod[p]) << k.course << " period " << p + 1;
    }
}

// With nine periods, the early and the evening period may each hold the course on all 5 days,
// while a regular period such as period 5 keeps a limit of 2.
TEST(DefaultLimits, EveningAndEarlyPeriodsTakeOneADay) {
    SchoolModel m = SchoolBuilder()
                        .calendar(5, 1, 4, 3, 1)
                        .grade("高一", 1)
                        .course("高一", "数学", 5)
                        .hours("高一(1)班", "数学", 2, 1)
                        .build();
    const CourseHours& e = m.classes[0].mainCourses[0];
    EXPECT_EQ(e.maxPerPeriod[0], 5) << "early period";
    EXPECT_EQ(e.maxPerPeriod[8], 5) << "evening period, also the last one";
    EXPECT_EQ(e.maxPerPeriod[4], 2);
}

// One teacher has 6 hours in each of two classes, 12 in all, which comes to 3 a day; the other
// teacher has no lessons and gets zero limits.
TEST(TeacherLimits, SpreadTheWeeklyLoad) {
    SchoolModel m = SchoolBuilder()
                        .calendar(5, 1, 4, 3, 0)  // 8 periods
                        .grade("初一", 2)
                        .course("初一", "数学", 6)
                        .teach("初一(1)班", "数学", "李强")
                        .teach("初一(2)班", "数学", "李强")
                        .teacher("王芳")
                        .build();
    FindCourseHours(*m.FindClass("初一(1)班"), "数学")->eveningHours = 4;  // not counted
    // Limits are computed after the evening-hour edit, so the results show that those 4 hours
    // leave the 12-hour load unchanged.
    ResetTeacherLimits(m);
    const Teacher& busy = *m.FindTeacher("李强");
    // Unlike the course limits, all seven day entries are set, not just the five weekdays.
    EXPECT_EQ(busy.maxPerDay, (std::array<int, 7>{3, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(busy.maxPerPeriod[0], 4) << "12 / 4, plus 1 because 12 mod 8 is not 0";
    // An index past the 8 periods holds the same limit.
    EXPECT_EQ(busy.maxPerPeriod[14], 4);
    const Teacher& idle = *m.FindTeacher("王芳");
    EXPECT_EQ(idle.maxPerDay[0], 0);
    EXPECT_EQ(idle.maxPerPeriod[0], 0);
}

}  // namespace
}  // namespace kestrin
