// What the export writes where: the sheets in order, the school's row, the
// renamed classes, the assignment grid's course column, the master sheets.
#include "data_workbook_fixture.h"

#include "exchange/data_workbook.h"
#include "exchange/master_sheets.h"
#include "reports/list_export.h"
#include "support/school_builder.h"
#include "support/scratch_folder.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using spreadsheet::Sheet;
using spreadsheet::Workbook;
using testing::SchoolBuilder;

// The workbook is written in memory. A successful write must not prompt at all.
Workbook exported(const SchoolModel& m) {
    Workbook wb;
    testing::ScriptedPrompter prompter;
    testing::RecordingProgress progress;
    WriteDataWorkbook(m, wb, prompter, progress);
    EXPECT_TRUE(prompter.log.empty());
    return wb;
}

TEST(DataWorkbookExport, WritesEverySheetInOrder) {
    const Workbook wb = exported(testing::RichSchool());
    std::vector<std::string> names;
    for (int i = 0; i < wb.sheetCount(); ++i) names.push_back(wb.sheet(i)->name());
    // The sheets must come out in exactly this order.
    EXPECT_EQ(names, (std::vector<std::string>{"学校信息",
                                               "年级",
                                               "课时",
                                               "课程",
                                               "晚课时",
                                               "早课时",
                                               "教师",
                                               "教师任课",
                                               "互斥",
                                               "教师课表约束",
                                               "班级课表约束",
                                               "连堂",
                                               "合班",
                                               "课程特征",
                                               "课时分布",
                                               "手工预排",
                                               "公共教室",
                                               "班级",
                                               "班级总表",
                                               "教师总表",
                                               "待排课",
                                               "课程同步",
                                               "排课选项",
                                               "课程最大排课次数",
                                               "教师最大排课次数",
                                               "排课特征"}));
    const Sheet& info = *wb.findSheet("学校信息");
    // Row 0 holds headers and row 1 holds the school. The term, 2, is written as text in column 2,
    // while column 3 is a number cell.
    EXPECT_EQ(info.text(0, 8), "早自习节数");
    EXPECT_EQ(info.text(1, 0), "砚川第一中学");
    EXPECT_EQ(info.text(1, 2), "2");
    EXPECT_EQ(info.kind(1, 3), spreadsheet::CellKind::Number);
    const Sheet& renamed = *wb.findSheet("班级");
    // RichSchool renames its second class, 初一(2)班. The 班级 sheet lists only renamed classes, as
    // old:new.
    EXPECT_EQ(renamed.text(1, 0), "初一(2)班:实验班");
    EXPECT_EQ(renamed.text(2, 0), "") << "classes never renamed are not listed";
}

TEST(DataWorkbookExport, ListsEveryCourseForTheAssignmentsAndTheFirstCapacity) {
    // 初一 defines 美术 before 语文, and 初二 repeats 美术 and adds 物理.
    SchoolModel m = SchoolBuilder()
                        .grade("初一", 1)
                        .grade("初二", 1)
                        .course("初一", "美术", 1, 0, 2)
                        .course("初一", "语文", 5, 1, 1)
                        .course("初二", "物理", 3, 1, 3)
                        .course("初二", "美术", 1, 0, 4)
                        .teach("初二(1)班", "物理", "赵强")
                        .build();
    const Workbook wb = exported(m);
    const Sheet& grid = *wb.findSheet("教师任课");
    // The grid lists 语文 first, even though 初一 defines 美术 first.
    EXPECT_EQ(grid.text(1, 0), "语文") << "main courses first";
    EXPECT_EQ(grid.text(2, 0), "美术");
    // 物理 appears only in 初二, so it follows 初一's courses. 美术 is not listed twice.
    EXPECT_EQ(grid.text(3, 0), "物理") << "then the courses later grades add";
    EXPECT_EQ(grid.text(0, 2), "初二(1)班");
    // Each class has its own column, and a cell holds the teacher of that row's course.
    EXPECT_EQ(grid.text(3, 2), "赵强");
    const Sheet& hours = *wb.findSheet("课程");
    EXPECT_EQ(hours.text(2, 2), "美术");
    // 美术 has capacity 2 in 初一 and 4 in 初二. The sheet keeps 2, from the first class that has the
    // course.
    EXPECT_EQ(hours.number(2, 0), 2) << "the capacity of the first class that has the course";
    EXPECT_EQ(hours.kind(3, 3), spreadsheet::CellKind::Empty) << "初一(1)班 has no 物理";
    EXPECT_EQ(wb.findSheet("教师")->text(1, 0), "赵强");
}

TEST(DataWorkbookExport, MasterSheetsCarryTheRawCells) {
    SchoolModel m = SchoolBuilder()
                        .grade("初一", 1)
                        .course("初一", "语文", 5)
                        .teach("初一(1)班", "语文", "王芳")
                        .lesson("初一(1)班", 2, 3, "语文")
                        .build();
    // Day 7, period 15 lies outside the school's calendar, yet the master sheet still carries the
    // raw pair text.
    m.classes[0].timetable.put(7, 15, "李明-音乐(单周):王芳-美术(双周)");
    const Workbook wb = exported(m);
    const Sheet& classes = *wb.findSheet("班级总表");
    EXPECT_EQ(classes.text(0, 16), "星期二");
    // The 星期二 header is merged across columns 16 to 30, so each day takes fifteen columns. Row 1
    // numbers the periods, which puts period 15 of day 1 in column 15.
    EXPECT_EQ(classes.mergeAt(0, 30), (spreadsheet::CellRange{0, 0, 16, 30}));
    EXPECT_EQ(classes.text(1, 15), "15");
    EXPECT_EQ(classes.text(2, 0), "初一(1)班");
    EXPECT_EQ(classes.text(2, MasterColumn(2, 3)), "王芳:语文");
    EXPECT_EQ(classes.text(2, MasterColumn(7, 15)), "李明-音乐(单周):王芳-美术(双周)");
    EXPECT_EQ(wb.findSheet("教师总表")->text(2, MasterColumn(2, 3)), "初一(1)班:语文");

    // The copy has the same grade and class but no teachers.
    SchoolModel copy;
    ASSERT_TRUE(copy.AddGrade("初一", 1).ok());
    copy.CreateAllClasses();
    // Reading the class master restores the one class's timetable cell for cell. The teacher
    // master yields 0 because 王芳 is not in the copy.
    EXPECT_EQ(ReadClassMasterSheet(copy, wb), 1);
    EXPECT_EQ(copy.classes[0].timetable, m.classes[0].timetable);
    EXPECT_EQ(ReadTeacherMasterSheet(copy, wb), 0) << "unknown teachers are passed over";
}

TEST(DataWorkbookExport, ASchoolWithoutTeachersHasTheirHeadersOnly) {
    const Workbook wb = exported(SchoolBuilder().grade("初一", 1).course("初一", "语文", 5).build());
    const Sheet& teachers = *wb.findSheet("教师");
    EXPECT_EQ(teachers.text(0, 2), "所属教研组");
    EXPECT_EQ(teachers.text(1, 0), "");
    // A school with no teachers still gets the 教师 header row but no 教师总表 sheet.
    EXPECT_EQ(wb.findSheet("教师总表"), nullptr);
}

TEST(DataWorkbookExport, FileNameGetsXlsOnlyWhenItLacksIt) {
    // Matching the extension ignores case, and .xlsx is kept. "a.b" has an extension other than
    // .xls, so .xls is appended. ".xls" on its own also gets a second .xls.
    const std::pair<const char*, const char*> cases[] = {
        {"data", "data.xls"},       {"data.xls", "data.xls"}, {"DATA.XLS", "DATA.XLS"},
        {"data.xlsx", "data.xlsx"}, {"a.b", "a.b.xls"},       {".xls", ".xls.xls"},
    };
    for (const auto& [chosen, file] : cases) EXPECT_EQ(DataWorkbookFileName(chosen), file) << chosen;
}

// A save that fails names its real reason instead of guessing at an open
// spreadsheet window; the guess stays for a failure without a reason.
TEST(DataWorkbookExport, AFailedSaveNamesItsReason) {
    testing::ScratchFolder dir;
    testing::ScriptedPrompter prompter;
    testing::RecordingProgress progress;
    const SchoolModel school = SchoolBuilder().grade("初一", 1).course("初一", "语文", 5).build();
    // The parent folder does not exist, so the save fails.
    EXPECT_FALSE(ExportDataWorkbook(school, dir / "没有的文件夹" / "d.xls", prompter, progress));
    const std::vector<std::string> told = prompter.texts();
    ASSERT_EQ(told.size(), 2u);
    // The failure message chains the export text, the save text and the file system reason. The
    // completion message still follows it.
    EXPECT_EQ(told[0], "数据导出到excel失败：无法保存工作簿：无法创建文件 " +
                           (dir / "没有的文件夹" / "d.xls").string() + "：文件或文件夹不存在");
    EXPECT_EQ(told[1], "导出到excel结束");
    // With an empty reason, the bare text comes back. Otherwise the reason is joined with a
    // full-width colon.
    EXPECT_EQ(ExportFailedText(kExportFailed, ""), kExportFailed);
    EXPECT_EQ(ExportFailedText("保存学校总表失败", "磁盘空间不足"), "保存学校总表失败：磁盘空间不足");
}

}  // namespace
}  // namespace kestrin
