/*
 * Checks the statistics built from a school model: teacher loads, lesson distributions over
 * periods and days, and the query of one slot. It also checks the spreadsheet exports of each with
 * the messages they show, and teacher diagnosis. statsSchool mixes a grade with 35 weekly hours
 * and a teacher whose only cell is a marker, so the counts must leave both out. The export tests
 * write into scratch folders, and a scripted prompter records and answers the messages.
 */
#include "reports/statistics.h"
#include "support/school_builder.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::SchoolBuilder;

SchoolModel statsSchool() {
    SchoolModel m = SchoolBuilder()
                        .calendar(5, 1, 4, 3, 0)
                        .grade("初一", 1)
                        .grade("初二", 1)
                        .course("初一", "语文", 5)
                        .course("初二", "语文", 35)  // 35 or more weekly hours add nothing
                        .hours("初一(1)班", "语文", 0, 2.5f)
                        .teach("初一(1)班", "语文", "王芳")
                        .teach("初二(1)班", "语文", "王芳")
                        .teacher("李强", "数学组")
                        .lesson("初一(1)班", 1, 1, "语文")
                        .lesson("初一(1)班", 3, 1, "语文")
                        .lesson("初二(1)班", 3, 4, "语文")
                        .build();
    // Gives 李强 a non-empty cell while he still has no lesson.
    m.FindTeacher("李强")->timetable.put(2, 2, "ristrict");  // a marker, not a lesson
    return m;
}

TEST(Statistics, TeacherLoadsCountHoursBelowThirtyFive) {
    const SchoolModel m = statsSchool();
    // From the indexes, 李强 comes first and 王芳 second.
    const auto loads = TeacherLoads(m);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1].name, "王芳");
    // 7.5 comes from 初一(1)班 alone. The 35 hours of 初二(1)班 count 0.0, as its detail shows.
    EXPECT_EQ(loads[1].total, 7.5f);
    EXPECT_EQ(loads[1].detail, "  [初一(1)班:语文(7.5)]    [初二(1)班:语文(0.0)]  ");
    StatisticsFilter maths;
    maths.group = "数学组";
    // The group filter keeps only 李强 of 数学组. The grade filter keeps only 王芳, the one who teaches
    // in 初二.
    EXPECT_EQ(TeacherLoads(m, maths).size(), 1u);
    StatisticsFilter grade2;
    grade2.grade = "初二";
    ASSERT_EQ(TeacherLoads(m, grade2).size(), 1u) << "only who teaches in the grade";
}

TEST(Statistics, MergedLessonsCountOnceInTheTeachersWeek) {
    SchoolModel m = SchoolBuilder()
                        .grade("初一", 3)
                        .course("初一", "体育", 3)
                        .teach("初一(1)班", "体育", "廖勇")
                        .teach("初一(2)班", "体育", "廖勇")
                        .teach("初一(3)班", "体育", "廖勇")
                        .build();
    // The merged row ties 体育 of 初一(2)班 and 初一(3)班 to 廖勇, while 初一(1)班 stays on its own.
    m.mergedGroups.at(1, 0) = "廖勇";
    m.mergedGroups.at(1, 1) = "体育";
    m.mergedGroups.at(1, 2) = "初一(2)班";
    m.mergedGroups.at(1, 3) = "初一(3)班";
    m.mergedGroups.setRowCount(1);
    const auto loads = TeacherLoads(m);
    ASSERT_EQ(loads.size(), 1u);
    // total adds each class's hours: 3 × 3 = 9. weekPeriods counts the merged pair once: 3 + 3 =
    // 6.
    EXPECT_EQ(loads[0].total, 9.0f) << "the per-class sum stays";
    EXPECT_EQ(loads[0].weekPeriods, 6.0f) << "初一(2)班 and 初一(3)班 share their lessons";
}

TEST(Statistics, DistributionsOverPeriodsAndDays) {
    const SchoolModel m = statsSchool();
    // One early period, four morning, three afternoon, then one header per day.
    EXPECT_EQ(DistributionPeriodHeaders(m.info),
              (std::vector<std::string>{"早1", "上1", "上2", "上3", "上4", "下1", "下2", "下3", "星期一", "星期二",
                                        "星期三", "星期四", "星期五"}));
    const auto teachers = TeacherDistribution(m);
    const DistributionRow& wang = teachers[1];
    EXPECT_EQ(wang.total, 3);
    // Period 1 is 早1, so the lessons at period 1 on days 1 and 3 fill index 0, and period 4 of day
    // 3 is 上3 at index 3. That gives 3 lessons over days 1 and 3.
    EXPECT_EQ(wang.perPeriod, (std::vector<int>{2, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(wang.perDay, (std::vector<int>{1, 0, 2, 0, 0}));
    EXPECT_EQ(teachers[0].total, 0) << "a restricted marker is no lesson";
    StatisticsFilter grade1;
    grade1.grade = "初一";
    // The grade filter leaves 初二's lesson out, so 初一's 语文 counts 2.
    const auto courses = CourseDistribution(m, grade1);
    ASSERT_EQ(courses.size(), 1u);
    EXPECT_EQ(courses[0].name, "语文");
    EXPECT_EQ(courses[0].total, 2);
}

TEST(Statistics, SlotQuery) {
    const SchoolModel m = statsSchool();
    // At day 3, period 4 only 初二(1)班 has a lesson. 李强's marker is at day 2, period 2, so he is
    // free.
    const auto q = QuerySlot(m, 3, 4);
    ASSERT_TRUE(q.has_value());
    ASSERT_EQ(q->teaching.size(), 1u);
    EXPECT_EQ(q->teaching[0].className, "初二(1)班");
    EXPECT_EQ(q->teaching[0].course, "语文");
    EXPECT_EQ(q->free, std::vector<std::string>{"李强"});
    EXPECT_EQ(q->summary, "当前节次空闲教师共1人,上课教师共1人");
    // An out-of-range period or day gives no result instead of an empty one.
    EXPECT_FALSE(QuerySlot(m, 1, 15).has_value()) << "period 15 cannot be queried";
    EXPECT_FALSE(QuerySlot(m, 8, 1).has_value());
}

}  // namespace
}  // namespace kestrin

#include "support/scratch_folder.h"
#include "support/scripted_prompter.h"
#include "workbook/workbook_io.h"

namespace kestrin {
namespace {

TEST(Statistics, ExportsWriteTheirSheets) {
    const SchoolModel m = statsSchool();
    testing::ScratchFolder dir;
    testing::ScriptedPrompter p;
    // The scripted "no" answers the open-folder question, which is why openRequested is false.
    p.answer(false);
    const auto loads = ExportTeacherLoads(TeacherLoads(m), dir / "课时", p);
    ASSERT_TRUE(loads.has_value());
    const auto dist = ExportDistribution(m.info, TeacherDistribution(m), true, dir / "分布.xlsx", p);
    ASSERT_TRUE(dist.has_value());
    // A bare name gets ".xls" and the message names the file. The distribution export instead asks
    // whether to open the folder.
    EXPECT_EQ(p.log.at(0).text, "课时统计已经成功导出到以下路径：" + (dir / "课时.xls").string());
    EXPECT_EQ(p.log.at(1).kind, "yesno");
    EXPECT_EQ(p.log.at(1).text, "已经成功导出到以下文件夹：" + dir.path().string() + ",是否为您打开");
    EXPECT_FALSE(dist->openRequested);

    auto book = spreadsheet::loadWorkbook(dir / "课时.xls");
    ASSERT_TRUE(book) << book.error;
    const spreadsheet::Sheet* s = book.workbook->findSheet("课时统计");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->text(0, 3), "实际周课时");
    EXPECT_EQ(s->text(0, 4), "任课明细");
    EXPECT_EQ(s->text(2, 1), "王芳");
    // Row 1 holds 李强 and row 2 王芳. The total 7.5 is written as "7".
    EXPECT_EQ(s->text(2, 2), "7");
    auto dists = spreadsheet::loadWorkbook(dir / "分布.xlsx");
    ASSERT_TRUE(dists) << dists.error;
    const spreadsheet::Sheet* d = dists.workbook->findSheet("课时统计");
    ASSERT_NE(d, nullptr);
    // The export uses long period names (早读1, 上午1), unlike the short names of
    // DistributionPeriodHeaders. Eight period columns from 2 to 9 put the first day in column 10.
    EXPECT_EQ(d->text(0, 2), "早读1");
    EXPECT_EQ(d->text(0, 3), "上午1");
    EXPECT_EQ(d->text(0, 10), "星期一");

    const auto slot = ExportSlotQuery(*QuerySlot(m, 3, 4), 3, 4, dir / "上课情况", p);
    ASSERT_TRUE(slot.has_value());
    // The slot export asks about opening the folder, titled 导出数据.
    EXPECT_EQ(p.log.back().text, "已经成功保存到以下文件夹：" + dir.path().string() + ",是否为您打开");
    EXPECT_EQ(p.log.back().title, "导出数据");
    auto slots = spreadsheet::loadWorkbook(dir / "上课情况.xls");
    ASSERT_TRUE(slots) << slots.error;
    const spreadsheet::Sheet* q = slots.workbook->findSheet("上课情况查询");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->text(1, 1), "初二(1)班");
    EXPECT_EQ(q->text(2, 0), "李强");
    EXPECT_EQ(q->text(2, 3), "无课");
    EXPECT_EQ(q->text(5, 0), "当前节次空闲教师共1人,上课教师共1人");

    testing::ScriptedPrompter unwritable;
    // A folder that does not exist makes the export fail with one message. It starts with
    // 保存学校总表失败： and carries the reason.
    EXPECT_FALSE(ExportSlotQuery(*QuerySlot(m, 3, 4), 3, 4, dir / "没有的文件夹" / "x.xls", unwritable).has_value());
    ASSERT_EQ(unwritable.texts().size(), 1u);
    EXPECT_EQ(unwritable.texts()[0].rfind("保存学校总表失败：", 0), 0u) << "the reason follows the title";
    EXPECT_NE(unwritable.texts()[0].find("文件或文件夹不存在"), std::string::npos);

    testing::ScriptedPrompter none;
    // An empty load list writes nothing and says so once.
    EXPECT_FALSE(ExportTeacherLoads({}, dir / "空", none).has_value());
    EXPECT_EQ(none.texts(), std::vector<std::string>{"没有可以导出的教师课时，请核实"});
}

}  // namespace
}  // namespace kestrin

#include "reports/teacher_diagnosis.h"

namespace kestrin {
namespace {

TEST(TeacherDiagnosis, FindsExcessesAndBlockedSlotsOnce) {
    SchoolModel m = statsSchool();
    Teacher& t = *m.FindTeacher("王芳");
    std::string findings;
    // A slot with no broken condition returns true and leaves findings empty.
    EXPECT_TRUE(DiagnoseTeacherSlot(m, t, 1, 1, findings));
    EXPECT_EQ(findings, "");
    t.maxPerDay[2] = 0;  // Wednesday: one day-time lesson (period 4) and one early reading lesson
    t.slotState.at(3, 4) = kSlotBlocked;
    // On failure both findings are appended without a separator, per-day excess first.
    EXPECT_FALSE(DiagnoseTeacherSlot(m, t, 3, 4, findings));
    EXPECT_EQ(findings,
              "教师：王芳在星期：3上课次数（1）超过最大限制（0节）教师：王芳在星期：3-节次：4上不允许排课但是却排了课");
    std::string text;
    // The count is 2 because both Wednesday lessons break the day limit. Each lesson's findings
    // end with ';', so the day excess appears twice.
    EXPECT_EQ(DiagnoseTeacher(m, t, text), 2) << "both Wednesday lessons";
    EXPECT_EQ(
        text,
        "教师：王芳在星期：3上课次数（1）超过最大限制（0节）;"
        "教师：王芳在星期：3上课次数（1）超过最大限制（0节）教师：王芳在星期：3-节次：4上不允许排课但是却排了课;");
    // A cell joining odd- and even-week lessons with ':' is skipped instead of being read as class
    // and course.
    t.timetable.put(4, 4, "初一(1)班-音乐(单周):初二(1)班-美术(双周)");
    std::string none;
    EXPECT_TRUE(DiagnoseTeacherSlot(m, t, 4, 4, none)) << "odd/even lessons are passed over";
}

// A bare file name goes to the working folder, and the message names it;
// the counts are numbers a spreadsheet can add up.
TEST(Statistics, DistributionExportNamesTheFolderOfABareNameAndWritesNumbers) {
    const SchoolModel m = statsSchool();
    testing::ScratchFolder dir;
    // The working folder is restored before any ASSERT, so a failing check cannot leave later
    // tests in the scratch folder.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    testing::ScriptedPrompter p;
    // The bare name "分布" is written as 分布.xls into the working folder, and the message gives that
    // folder's absolute path.
    const auto dist = ExportDistribution(m.info, TeacherDistribution(m), false, "分布", p);
    std::filesystem::current_path(before);
    ASSERT_TRUE(dist.has_value());
    EXPECT_EQ(p.log.at(0).text, "课时统计已经成功导出到以下文件夹：" + dir.path().string() + ",是否为您打开");
    auto book = spreadsheet::loadWorkbook(dir / "分布.xls");
    ASSERT_TRUE(book) << book.error;
    const spreadsheet::Sheet* d = book.workbook->findSheet("课时统计");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind(1, 0), spreadsheet::CellKind::Text);
    // Every count column in row 1 must be a number cell, not text.
    for (int column = 1; column < d->columnCount(); ++column)
        EXPECT_EQ(d->kind(1, column), spreadsheet::CellKind::Number) << "column " << column;
}

}  // namespace
}  // namespace kestrin
