// "学校总课表.xls": the cells of every class and teacher, and the day
// blocks a school does not use hidden.
#include "exchange/school_master_workbook.h"
#include "exchange/template_summary.h"
#include "export_fixture.h"
#include "support/scratch_folder.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kestrin::testing {
namespace {

using namespace kestrin::spreadsheet;
using namespace kestrin::spreadsheet::summary_layout;

TEST(SchoolMasterCells, StyleChoosesFullCourseNamesAndTheSecondCell) {
    struct Case {
        const char* cell;
        int style;
        const char* course;
        const char* name;
    };
    // Style value 2 adds the second cell (the teacher name) and value 1 keeps full course names,
    // otherwise only the first character; style 3 does both and 0 neither. Entries split by a
    // colon are joined with a slash, and a cell without a colon has no name.
    const Case cases[] = {
        {"王芳:语文", 3, "语文", "王芳"},
        {"王芳:语文", 2, "语", "王芳"},
        {"王芳:语文", 1, "语文", ""},
        {"王芳:语文", 0, "语", ""},
        {"王芳-音乐(单周):赵敏-美术(双周)", 3, "音乐(单周)/美术(双周)", "王芳/赵敏"},
        {"王芳-音乐(单周):赵敏-美术(双周)", 0, "音/美", ""},
        {"班会", 3, "班会", ""},
    };
    for (const Case& c : cases) {
        const MasterCellTexts t = MasterCellTextsOf(c.cell, c.style);
        EXPECT_EQ(t.course, c.course) << c.cell << " style " << c.style;
        EXPECT_EQ(t.name, c.name) << c.cell << " style " << c.style;
    }
}

TEST(SchoolMasterWorkbook, EveryLessonInBothLayoutsAndUnusedDaysHidden) {
    ScratchFolder dir;
    const SchoolModel m = ExportSchool(5);
    ScriptedPrompter prompter;
    const auto path = dir / "学校总课表.xls";
    // The template path does not exist, and no prompt follows, unlike the unreadable templates of
    // the last test, which are reported.
    ASSERT_TRUE(WriteSchoolMasterWorkbook(m, path, dir / "missing.xls", kSummaryDefaultStyle, prompter));
    EXPECT_TRUE(prompter.log.empty());
    const Workbook book = ReadBack(path);

    // classes in model order, teachers newest first (赵敏, then 王芳)
    const Sheet& classes = *book.findSheet(kClassHorizontalSheet);
    EXPECT_EQ(classes.text(0, 0), "班级");
    EXPECT_EQ(classes.text(0, HorizontalColumn(2, 1)), "星期二");
    // Each class takes two rows from row 2: course on the first, name on the second, with column 0
    // merged over both, so 初一(2)班 is at rows 4 and 5.
    EXPECT_EQ(classes.text(4, 0), "初一(2)班");
    EXPECT_EQ(classes.mergeAt(4, 0), (CellRange{4, 5, 0, 0}));
    // HorizontalColumn takes a day and a period; day 1, period 2 is 初一(2)班's 语文 lesson, with 王芳 on
    // the row below.
    EXPECT_EQ(classes.text(4, HorizontalColumn(1, 2)), "语文");
    EXPECT_EQ(classes.text(5, HorizontalColumn(1, 2)), "王芳");
    EXPECT_EQ(classes.text(4, HorizontalColumn(2, 7)), "音乐");

    const Sheet& teachersAcross = *book.findSheet(kTeacherHorizontalSheet);
    EXPECT_EQ(teachersAcross.text(4, 0), "王芳");
    EXPECT_EQ(teachersAcross.text(4, HorizontalColumn(1, 1)), "语文");
    EXPECT_EQ(teachersAcross.text(5, HorizontalColumn(1, 1)), "初一(1)班");

    const Sheet& teachersDown = *book.findSheet(kTeacherVerticalSheet);
    EXPECT_EQ(teachersDown.text(0, kFirstNameColumn), "赵敏");
    // VerticalRow gives the course row for a day and period, and the class or teacher name is one
    // row below.
    EXPECT_EQ(teachersDown.text(VerticalRow(3, 5), kFirstNameColumn), "音乐");
    EXPECT_EQ(teachersDown.text(VerticalRow(3, 5) + 1, kFirstNameColumn), "初一(1)班");
    const Sheet& classesDown = *book.findSheet(kClassVerticalSheet);
    EXPECT_EQ(classesDown.text(VerticalRow(1, 1), kFirstNameColumn), "语文");

    // The layout holds 7 days; a 5-day school keeps day 5 up to period 14 visible and hides days 6
    // and 7 entirely.
    for (const Sheet* s : {&classes, &teachersAcross}) {
        EXPECT_FALSE(s->columnHidden(HorizontalColumn(5, 14)));
        EXPECT_TRUE(s->columnHidden(HorizontalColumn(6, 1)));
        EXPECT_TRUE(s->columnHidden(HorizontalColumn(7, 14)));
    }
    for (const Sheet* s : {&classesDown, &teachersDown}) {
        EXPECT_FALSE(s->rowHidden(VerticalRow(5, 14) + 1));
        EXPECT_TRUE(s->rowHidden(VerticalRow(6, 1)));
        EXPECT_TRUE(s->rowHidden(VerticalRow(7, 14) + 1));
    }
}

TEST(SchoolMasterWorkbook, SchoolTemplateIsFilledWhereItHasTheSheets) {
    ScratchFolder dir;
    Workbook own(FileFormat::Xlsx);
    // Only the class horizontal sheet exists in this template, so the output has only that sheet.
    Sheet& across = *own.addSheet(kClassHorizontalSheet);
    across.setText(0, 0, "我校班级总表");
    across.setColumnWidth(0, 0, 20);
    ASSERT_TRUE(saveWorkbook(own, dir / "总表模版.xlsx").ok());

    ScriptedPrompter prompter;
    ASSERT_TRUE(WriteSchoolMasterWorkbook(ExportSchool(), dir / "out.xls", dir / "总表模版.xlsx", 0, prompter));
    const Workbook book = ReadBack(dir / "out.xls");
    ASSERT_EQ(book.sheetCount(), 1);
    const Sheet& s = *book.sheet(0);
    // The template's own title and column width are kept, and the data still starts at row 2.
    EXPECT_EQ(s.text(0, 0), "我校班级总表");
    EXPECT_EQ(s.columnWidth(0), 20);
    EXPECT_EQ(s.text(2, 0), "初一(1)班");
    // Style 0 gives only the first character of the course and leaves the name row empty.
    EXPECT_EQ(s.text(2, HorizontalColumn(1, 1)), "语");
    EXPECT_EQ(s.text(3, HorizontalColumn(1, 1)), "");
}

// A summary template with none of the sheets, or one that cannot be read,
// would give an empty master workbook: the user is told and the built-in
// layout is filled.
TEST(SchoolMasterWorkbook, UnusableSchoolTemplateIsReportedAndTheBuiltInLayoutUsed) {
    ScratchFolder dir;
    Workbook other(FileFormat::Xls);
    // A readable workbook, but with none of the master sheets.
    other.addSheet("Sheet1")->setText(0, 0, "别的表");
    ASSERT_TRUE(saveWorkbook(other, dir / "no-sheets.xls").ok());
    // A file that is not a workbook at all.
    std::ofstream(dir / "damaged.xls") << "not a workbook";
    for (const char* name : {"no-sheets.xls", "damaged.xls"}) {
        SCOPED_TRACE(name);
        ScriptedPrompter prompter;
        ASSERT_TRUE(WriteSchoolMasterWorkbook(ExportSchool(), dir / "out.xls", dir / name, 0, prompter));
        ASSERT_EQ(prompter.log.size(), 1u);
        EXPECT_NE(prompter.log[0].text.find((dir / name).string()), std::string::npos) << prompter.log[0].text;
        const Workbook book = ReadBack(dir / "out.xls");
        // Both cases fall back to the built-in layout with its four sheets.
        ASSERT_EQ(book.sheetCount(), 4);
        EXPECT_EQ(book.sheet(0)->text(2, 0), "初一(1)班");
    }
}

}  // namespace
}  // namespace kestrin::testing
