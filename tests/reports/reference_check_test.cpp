/*
 * Checks that CheckReferences lists every name in a school model that points to nothing, or to
 * more than one thing. soundSchool builds a model in which every kind of reference occurs once and
 * is valid: classes, teachers, fixed and pending cells, merged and sync rows, rooms, exclusions
 * and double periods. Each case then breaks one reference and expects exactly one finding.
 * DoublePeriodsFitHours is tested on its own for odd/even courses.
 */
#include "reports/reference_check.h"
#include "support/school_builder.h"

#include <gtest/gtest.h>

#include <functional>

namespace kestrin {
namespace {

using testing::SchoolBuilder;

SchoolModel soundSchool() {
    SchoolModel m = SchoolBuilder()
                        .grade("初一", 3)
                        .course("初一", "语文", 5)
                        .course("初一", "美术", 2, 0)
                        .course("初一", "音乐(单周)", 0.5f, 0)
                        .teach("初一(1)班", "语文", "王芳")
                        .teach("初一(2)班", "语文", "王芳")
                        .teach("初一(3)班", "语文", "李强")
                        .teach("初一(1)班", "美术", "赵敏")
                        .teach("初一(2)班", "美术", "赵敏")
                        .lesson("初一(1)班", 1, 1, "语文")
                        .fixedLesson("初一(2)班", 2, 2, "语文")
                        .pending("初一(3)班", "李强:语文")
                        .build();
    // A fixed lesson whose text has no "teacher:" part is read as a course alone, and the matching
    // timetable cell keeps the two equal.
    m.FindClass("初一(3)班")->fixedLessons.put(3, 3, "美术");  // a fixed lesson without a teacher
    m.FindClass("初一(3)班")->timetable.put(3, 3, "美术");
    // A merged row keeps the teacher in column 0, the course in column 1 and the classes from
    // column 2 on. setRowCount(1) makes the row count.
    m.mergedGroups.at(1, 0) = "赵敏";
    m.mergedGroups.at(1, 1) = "美术";
    m.mergedGroups.at(1, 2) = "初一(1)班";
    m.mergedGroups.at(1, 3) = "初一(2)班";
    m.mergedGroups.setRowCount(1);
    // A sync row uses columns 1 to 4 as two class and course pairs.
    m.syncGroups.at(1, 1) = "初一(1)班";
    m.syncGroups.at(1, 2) = "语文";
    m.syncGroups.at(1, 3) = "初一(3)班";
    m.syncGroups.at(1, 4) = "语文";
    m.syncGroups.setRowCount(1);
    // The room serves 美术 of both classes, and 初一(3)班 has no 美术 entry to bind.
    PublicRoom* room = m.AddRoom("画室", 2);
    room->classes = {"初一(1)班", "初一(2)班"};
    room->courses = {"美术"};
    // The exclusion is set on both sides, so each teacher names an existing teacher.
    m.FindTeacher("王芳")->excludedTeacher = "李强";
    m.FindTeacher("李强")->excludedTeacher = "王芳";
    // The first main course of 初一(1)班 is 语文, with 5 weekly hours, which leaves room for two double
    // periods.
    m.FindClass("初一(1)班")->mainCourses.begin()->consecutive = 2;
    return m;
}

TEST(CheckReferences, SoundSchoolHasNoFinding) {
    EXPECT_EQ(CheckReferences(soundSchool()), std::vector<std::string>{});
    // An empty model has nothing to refer to, so it yields no finding either.
    EXPECT_EQ(CheckReferences(SchoolModel{}), std::vector<std::string>{});
}

// Every case expects a one-element list, so breaking one name must not cause a second finding
// elsewhere.
TEST(CheckReferences, EachDanglingOrAmbiguousNameIsFound) {
    struct Case {
        const char* name;
        std::function<void(SchoolModel&)> breakIt;
        std::string finding;
    };
    const Case cases[] = {
        {"class of a missing grade", [](SchoolModel& m) { m.FindClass("初一(1)班")->gradeName = "初二"; },
         "班级：初一(1)班所属的年级：初二不存在"},
        {"entry teacher missing",
         [](SchoolModel& m) { FindCourseHours(*m.FindClass("初一(1)班"), "美术")->teacher = "赵明"; },
         "班级：初一(1)班课程：美术的任课教师：赵明不存在"},
        {"fixed lesson without teacher names a course the class lost",
         [](SchoolModel& m) { m.FindClass("初一(3)班")->fixedLessons.put(3, 3, "画画"); },
         "班级：初一(3)班固定课星期3第3节的画画中的课程：画画不是该班的课程"},
        {"timetable names a missing teacher",
         [](SchoolModel& m) { m.FindClass("初一(1)班")->timetable.put(1, 1, "刘伟:语文"); },
         "班级：初一(1)班课表星期1第1节的刘伟:语文中的教师：刘伟不存在"},
        {"pending names a course the class lacks",
         [](SchoolModel& m) { m.FindClass("初一(3)班")->pending[1] = "李强:数学"; },
         "班级：初一(3)班待排课第1格的李强:数学中的课程：数学不是该班的课程"},
        {"teacher cell names a missing class",
         [](SchoolModel& m) { m.FindTeacher("王芳")->timetable.put(1, 1, "初一(9)班:语文"); },
         "教师：王芳课表星期1第1节的初一(9)班:语文中的班级不存在"},
        {"exclusion names a missing teacher", [](SchoolModel& m) { m.FindTeacher("王芳")->excludedTeacher = "周杰"; },
         "教师：王芳的互斥教师：周杰不存在"},
        {"merged row names a missing class", [](SchoolModel& m) { m.mergedGroups.at(1, 3) = "初一(5)班"; },
         "合班第1行的班级：初一(5)班没有课程：美术"},
        {"sync row names a missing class", [](SchoolModel& m) { m.syncGroups.at(1, 3) = "初一(4)班"; },
         "课程同步第1行的班级：初一(4)班没有课程：语文"},
        {"room names a missing class", [](SchoolModel& m) { m.FindRoom("画室")->classes.push_back("初二(1)班"); },
         "公共教室：画室绑定的班级：初二(1)班不存在"},
        {"room names a course no class has",
         [](SchoolModel& m) { m.FindRoom("画室")->courses.push_back("信息技术"); },
         "公共教室：画室绑定的课程：信息技术不存在"},
        {"two rooms serve one class course",
         [](SchoolModel& m) {
             // A second room binding 美术 of 初一(2)班 makes that class course ambiguous. 画室 and 机房 are
             // both named in that order.
             PublicRoom* r = m.AddRoom("机房", 1);
             r->classes = {"初一(2)班"};
             r->courses = {"美术"};
         },
         "班级：初一(2)班课程：美术同时绑定在公共教室画室和机房中，无法确定在哪个教室上课"},
        {"double periods beyond the hours",
         [](SchoolModel& m) { m.FindClass("初一(2)班")->mainCourses.begin()->consecutive = 3; },
         "班级：初一(2)班课程：语文的连堂次数3超过周课时5.0所能安排的次数"},
    };
    // A fresh soundSchool per case keeps earlier breaks from adding findings.
    for (const Case& c : cases) {
        SchoolModel m = soundSchool();
        c.breakIt(m);
        EXPECT_EQ(CheckReferences(m), std::vector<std::string>{c.finding}) << c.name;
    }
}

// For a "(单周)" course, weeklyHours 0.5 cannot hold one double period, but 1 can.
TEST(CheckReferences, DoublePeriodsOfOddEvenCoursesCountHalfHours) {
    CourseHours e;
    e.course = "音乐(单周)";
    e.weeklyHours = 0.5f;
    e.consecutive = 1;
    EXPECT_FALSE(DoublePeriodsFitHours(e));
    e.weeklyHours = 1;
    EXPECT_TRUE(DoublePeriodsFitHours(e));
    // The same 1 hour is not enough once the name lacks "(单周)", so the course name changes the
    // count.
    e.course = "音乐";
    EXPECT_FALSE(DoublePeriodsFitHours(e));
}

}  // namespace
}  // namespace kestrin
