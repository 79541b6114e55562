/*
 * Checks the read-only views built from a school: a teacher's class assignments, the rows of the
 * quality report that concern one class, the week grid of a public room, and the load of each
 * room. roomSchool binds one laboratory to two classes for 物理 and adds an empty room. The report
 * rows are given as a literal list, so the filter is tested without building a report.
 */
#include "reports/report_views.h"
#include "support/school_builder.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::SchoolBuilder;

SchoolModel roomSchool() {
    SchoolModel m = SchoolBuilder()
                        .calendar(5, 0, 4, 3, 0)
                        .grade("初一", 2)
                        .course("初一", "物理", 2.5f)
                        .course("初一", "语文", 5)
                        .teach("初一(1)班", "物理", "赵敏")
                        .teach("初一(2)班", "物理", "赵敏")
                        .teach("初一(1)班", "语文", "王芳")
                        .lesson("初一(1)班", 1, 3, "物理")
                        .lesson("初一(2)班", 1, 3, "物理")
                        .lesson("初一(2)班", 4, 1, "物理")
                        .lesson("初一(1)班", 2, 2, "语文")
                        .build();
    PublicRoom* lab = m.AddRoom("物理实验室", 1);
    // Rooms are checked in order: the laboratory is rooms[0] and the empty room rooms[1].
    lab->classes = {"初一(1)班", "初一(2)班", "初三(9)班"};  // an unknown class is passed over
    lab->courses = {"物理"};
    // A room with no bound class or course yields zero lessons and a busiest slot of 0.
    m.AddRoom("空教室", 2);
    return m;
}

TEST(ReportViews, TeacherAssignmentsClassByClassWithWholeHours) {
    const SchoolModel m = roomSchool();
    const auto rows = TeacherAssignments(m, "赵敏");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].className, "初一(1)班");
    EXPECT_EQ(rows[1].className, "初一(2)班");
    EXPECT_EQ(rows[0].course, "物理");
    // The hours are printed as a whole number, so 2.5 becomes "2". An empty or unknown teacher
    // name gives no rows.
    EXPECT_EQ(rows[0].weeklyHours, "2");  // 2.5 printed whole
    EXPECT_TRUE(TeacherAssignments(m, "").empty());
    EXPECT_TRUE(TeacherAssignments(m, "无名").empty());
}

TEST(ReportViews, QualityRowsOfOneClassKeepHeadersClosingsAndItsFindings) {
    const std::vector<std::string> report = {
        "1.互斥",
        "      没有设置互斥教师",
        "2.连堂",
        "      班级：初一(1)班中的课程：数学设定的连堂次数是：1次，但是班级课表中却排了0次连堂",
        "      班级：初一(10)班中的课程：数学设定的连堂次数是：1次，但是班级课表中却排了0次连堂",
        "8.教师最大排课次数",
        "教师：王芳在星期：1上课次数（5）超过最大限制（4节）",
        "      完全满足教师排课次数限制条件",
    };
    // An empty class name keeps every row.
    EXPECT_EQ(QualityRowsOfClass(report, ""), report);
    // Headers (0, 2, 5) and closing lines (1, 7) always stay. Row 3 names 初一(1)班. Row 4 names
    // 初一(10)班 and is dropped, so the match takes the whole class name. Row 6 names a teacher only
    // and is dropped.
    EXPECT_EQ(QualityRowsOfClass(report, "初一(1)班"),
              (std::vector<std::string>{report[0], report[1], report[2], report[3], report[5], report[7]}));
    EXPECT_EQ(QualityRowsOfClass(report, "初二(1)班"),
              (std::vector<std::string>{report[0], report[1], report[2], report[5], report[7]}));
}

TEST(ReportViews, RoomWeekAndLoadsCountTheRoomsCoursesInItsClasses) {
    const SchoolModel m = roomSchool();
    // The week is 5 days of 7 periods. cells is indexed [day-1][period-1].
    const RoomWeek week = BuildRoomWeek(m, m.rooms[0]);
    ASSERT_EQ(week.days, 5);
    ASSERT_EQ(week.periods, 7);
    // Two classes in one slot are joined with '\n' in class order.
    EXPECT_EQ(week.cells[0][2], "初一(1)班:物理\n初一(2)班:物理");
    EXPECT_EQ(week.cells[3][0], "初一(2)班:物理");
    EXPECT_EQ(week.cells[1][1], "") << "a course outside the room";

    // One load per room, in room order. The laboratory has 3 lessons: two at day 1, period 3 and
    // one at day 4, period 1. Its busiest slot holds 2 classes, and detail counts each class's
    // room lessons.
    const auto loads = RoomUsages(m);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].lessons, 3);
    EXPECT_EQ(loads[0].busiestSlot, 2);
    EXPECT_EQ(loads[0].detail, "[初一(1)班:物理(1)]  [初一(2)班:物理(2)]  ");
    EXPECT_EQ(loads[1].lessons, 0);
    EXPECT_EQ(loads[1].busiestSlot, 0);
}

// A week of 9 days and 15 periods is limited to 7 days and 14 periods in the grid.
TEST(ReportViews, RoomWeekStaysInsideTheGrid) {
    SchoolModel m = roomSchool();
    m.info.daysPerWeek = 9;
    m.info.periodsPerDay = 15;
    const RoomWeek week = BuildRoomWeek(m, m.rooms[0]);
    EXPECT_EQ(week.days, 7);
    EXPECT_EQ(week.periods, 14);
}

}  // namespace
}  // namespace kestrin
