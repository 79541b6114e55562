// What the class, teacher and school timetable views show.
#include "editing/timetable_display.h"

#include "support/school_builder.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::SchoolBuilder;

SchoolBuilder OneClass() {
    SchoolBuilder b;
    // The calendar yields the five days and eight rows that the first class test checks: one early
    // period, four morning periods and three afternoon periods. The builder is returned unbuilt so
    // each test can add its own lessons before build().
    b.calendar(5, 1, 4, 3, 0)
        .grade("初一", 1)
        .course("初一", "语文", 5)
        .course("初一", "数学", 5)
        .teach("初一(1)班", "语文", "王芳")
        .teach("初一(1)班", "数学", "张伟");
    return b;
}

// This writes the grade of the class's entry for a course at one day and period. The class and
// course must exist, so call it only on a model built from OneClass().
void SetGrade(SchoolModel& m, const char* course, int day, int period, int grade) {
    FindCourseHours(*m.FindClass("初一(1)班"), course)->slotGrade.at(day, period) = grade;
}

TEST(ClassDisplay, ShowsTheWeekRowLabelsPendingLessonsAndTitle) {
    SchoolModel m = OneClass()
                        .lesson("初一(1)班", 1, 2, "语文")
                        .lesson("初一(1)班", 3, 5, "数学")
                        .pending("初一(1)班", "张伟:数学")
                        .build();
    // Cells are indexed by row, then day minus one, and the early period takes row 0. A lesson on
    // day 1, period 2 therefore lands in cells[1][0], and one on day 3, period 5 lands in
    // cells[4][2].
    const TimetableDisplay d = ShowClassTimetable(m, "初一(1)班");
    EXPECT_EQ(d.days, 5);
    EXPECT_EQ(d.rowLabels, (std::vector<std::string>{"1:早", "1:上", "2:上", "3:上", "4:上", "1:下", "2:下", "3:下"}));
    EXPECT_EQ(d.cells[1][0], "王芳:语文");
    EXPECT_EQ(d.cells[4][2], "张伟:数学");
    EXPECT_EQ(d.pending, std::vector<std::string>{"张伟:数学"});
    // The title counts only placed lessons. The pending 张伟:数学 is listed in pending but is not
    // among the two.
    EXPECT_EQ(d.title, "初一(1)班课程表(共2节)");
    // An unknown class gets no title at all.
    EXPECT_FALSE(ShowClassTimetable(m, "初二(1)班").title);
}

TEST(ClassDisplay, AnEmptyCalendarShowsSixDaysOfNinePeriods) {
    SchoolModel m = OneClass().build();
    // Zero days and zero periods fall back to a six-day week of nine rows.
    m.info.daysPerWeek = 0;
    m.info.periodsPerDay = 0;
    const TimetableDisplay d = ShowClassTimetable(m, "初一(1)班");
    EXPECT_EQ(d.days, 6);
    EXPECT_EQ(d.cells.size(), 9u);
}

TEST(ClassDisplay, LessonsAreColouredByGradeAndFaultsOverrideTheGrade) {
    SchoolModel m = OneClass()
                        .lesson("初一(1)班", 1, 2, "语文")
                        .lesson("初一(1)班", 2, 3, "语文")
                        .lesson("初一(1)班", 3, 4, "语文")
                        .lesson("初一(1)班", 4, 6, "语文")
                        .build();
    SetGrade(m, "语文", 1, 2, kGradeGood);
    SetGrade(m, "语文", 2, 3, kGradeFair);
    SetGrade(m, "语文", 3, 4, kGradeWorst);
    SetGrade(m, "语文", 4, 6, kGradeGood);
    // Slot (4, 6) is graded good, but the class blocks it. Its colour at colours[5][3] becomes the
    // worst colour, which shows that a fault overrides the grade.
    m.FindClass("初一(1)班")->slotState.at(4, 6) = kSlotBlocked;  // a lesson where the class takes none

    TimetableDisplay d = ShowClassTimetable(m, "初一(1)班");
    // Colouring runs on a display already built and fills its colours in place.
    ColourByGrade(m, *m.FindClass("初一(1)班"), d);
    EXPECT_EQ(d.colours[1][0], kColourGood);
    EXPECT_EQ(d.colours[2][1], kColourFair);
    EXPECT_EQ(d.colours[3][2], kColourWorst);
    EXPECT_EQ(d.colours[5][3], kColourWorst);
    // The empty early row has no colour.
    EXPECT_FALSE(d.colours[0][0]);
}

TEST(TeacherDisplay, TitleForUnknownTeachersAndThoseWithoutLessons) {
    SchoolModel m = OneClass().lesson("初一(1)班", 1, 2, "语文").build();
    // An unknown teacher and a teacher who is assigned but has no lesson get the same title.
    EXPECT_EQ(ShowTeacherTimetable(m, "李四").title, "李四老师没有课程安排!");
    EXPECT_EQ(ShowTeacherTimetable(m, "张伟").title, "张伟老师没有课程安排!");
    const TimetableDisplay d = ShowTeacherTimetable(m, "王芳");
    EXPECT_EQ(d.title, "王芳课程表(共1节)");
    // A teacher's cell names the class and course, the reverse of a class cell's teacher:course.
    EXPECT_EQ(d.cells[1][0], "初一(1)班:语文");
}

TEST(TeacherDisplay, LessonsBeyondTheTeachersDailyMaximumAreMarked) {
    SchoolModel m = OneClass().lesson("初一(1)班", 1, 2, "语文").lesson("初一(1)班", 2, 2, "语文").build();
    Teacher& wang = *m.FindTeacher("王芳");
    // maxPerDay is indexed from zero, so index 1 is day 2. The day-1 lesson stays good, while the
    // day-2 lesson at colours[1][1] goes over the limit of zero and is marked fair.
    wang.maxPerDay[1] = 0;  // no lesson allowed on Tuesday
    TimetableDisplay d = ShowTeacherTimetable(m, "王芳");
    ColourTeacherCells(m, wang, d);
    EXPECT_EQ(d.colours[1][0], kColourGood);
    EXPECT_EQ(d.colours[1][1], kColourFair);
}

TEST(TeacherDisplay, ClassOfATeacherCell) {
    SchoolModel m = OneClass().build();
    EXPECT_EQ(ClassOfTeacherCell(m, "初一(1)班:语文"), "初一(1)班");
    // For an odd/even pair, the class is read from the text before the first "-". A class the
    // model lacks, or empty text, gives "".
    EXPECT_EQ(ClassOfTeacherCell(m, "初一(1)班-单周美术:初一(1)班-双周音乐"), "初一(1)班");
    EXPECT_EQ(ClassOfTeacherCell(m, "初二(1)班:语文"), "");
    EXPECT_EQ(ClassOfTeacherCell(m, ""), "");
}

TEST(SchoolDisplay, EveryClassOnOneLineDaysSideBySide) {
    SchoolModel m = OneClass().lesson("初一(1)班", 2, 3, "数学").build();
    const SchoolTable t = BuildSchoolTable(m);
    EXPECT_EQ(t.dayHeaders, (std::vector<std::string>{"一", "二", "三", "四", "五"}));
    ASSERT_EQ(t.periodLabels.size(), 8u);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].className, "初一(1)班");
    // There are 5 days of 8 periods, so a row holds 40 cells. A lesson on day 2, period 3 sits at
    // (2−1)·8 + (3−1) = 10.
    EXPECT_EQ(t.rows[0].cells.size(), 40u);
    EXPECT_EQ(t.rows[0].cells[8 + 2], "张伟:数学");
}

}  // namespace
}  // namespace kestrin
