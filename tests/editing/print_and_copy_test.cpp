// The pages that print and the blocks that copy: the school's master view
// split by day, the quality report's lines, and tab-separated blocks a
// spreadsheet pastes cell by cell.
#include "editing/clipboard_block.h"
#include "editing/entry_grid.h"
#include "editing/pin_lessons.h"
#include "editing/print_sheets.h"

#include "support/school_builder.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::SchoolBuilder;

// A school of one grade with two classes, each with one 语文 lesson by 王芳: 初一(1)班 on day 1, period 2
// and 初一(2)班 on day 3, period 3. The info fields feed the sheets' subtitle.
SchoolModel TwoClasses() {
    SchoolBuilder b;
    b.calendar(5, 0, 2, 1, 0)
        .grade("初一", 2)
        .course("初一", "语文", 5)
        .teach("初一(1)班", "语文", "王芳")
        .teach("初一(2)班", "语文", "王芳")
        .lesson("初一(1)班", 1, 2, "语文")
        .lesson("初一(2)班", 3, 3, "语文");
    SchoolModel m = b.build();
    m.info.schoolName = "砚川中学";
    m.info.schoolYear = "2026-2027";
    m.info.term = 1;
    return m;
}

TEST(SchoolTableSheets, OneSheetPerDayWithClassesDownAndPeriodsAcross) {
    const SchoolModel m = TwoClasses();
    // One sheet comes back per day. Its rows are the classes in order, its columns are the period
    // labels after a leading 班级 header, and each cell reads teacher:course.
    const auto sheets = SchoolTableSheets(m);
    ASSERT_EQ(sheets.size(), 5u);
    EXPECT_EQ(sheets[0].title, "学校总课表（星期一）");
    EXPECT_EQ(sheets[0].subtitle, "砚川中学  2026-2027学年  第1学期");
    EXPECT_EQ(sheets[0].columnHeaders, (std::vector<std::string>{"班级", "1:上", "2:上", "1:下"}));
    EXPECT_EQ(sheets[0].rowHeaders, (std::vector<std::string>{"初一(1)班", "初一(2)班"}));
    // 初一(1)班's lesson at period 2 falls in the second of the three period cells of Monday's sheet.
    EXPECT_EQ(sheets[0].cells[0], (std::vector<std::string>{"", "王芳:语文", ""}));
    // 初一(2)班's lesson on day 3, period 3 shows on sheets[2], in the last cell of the second row.
    EXPECT_EQ(sheets[2].cells[1], (std::vector<std::string>{"", "", "王芳:语文"}));
    // A school that has only a calendar and no classes yields no sheets at all, not five empty
    // ones.
    EXPECT_TRUE(SchoolTableSheets(SchoolBuilder().calendar(5, 0, 4, 3, 0).build()).empty());
}

TEST(PrintSheets, AFixedLessonCarriesItsMarkInEverySheetAndTheSchoolTable) {
    SchoolModel m = TwoClasses();
    testing::ScriptedPrompter prompter;
    // Two yes answers are queued for the questions PinLesson asks before it fixes the lesson.
    prompter.answer(true).answer(true);
    ASSERT_TRUE(PinLesson(m, "初一(1)班", 1, 2, prompter));
    const std::string pinned = std::string(kFixedMark) + "王芳:语文";
    // Week sheets put periods down and days across, so cells[1][0] is Monday, period 2. The fixed
    // mark goes in front of the usual cell text.
    EXPECT_EQ(ClassWeekSheet(m, "初一(1)班").cells[1][0], pinned);
    EXPECT_EQ(TeacherWeekSheet(m, "王芳").cells[1][0], std::string(kFixedMark) + "初一(1)班:语文");
    EXPECT_EQ(TeacherWeekSheet(m, "王芳").cells[2][2], "初一(2)班:语文");  // not pinned: no mark
    EXPECT_EQ(SchoolTableSheets(m)[0].cells[0], (std::vector<std::string>{"", pinned, ""}));
    // BuildSchoolTable lays all days and periods out along one row of cells, and the text expected
    // here carries no kFixedMark.
    EXPECT_EQ(BuildSchoolTable(m).rows[1].cells[2 * 3 + 2], "王芳:语文");
}

TEST(QualitySheet, NamesTheClassFilterAndDropsLineBreaks) {
    const SchoolModel m = TwoClasses();
    // Each report line becomes a one-cell row. The trailing CR LF is stripped, but the leading
    // spaces of the indented line are kept.
    const PrintSheet all = QualitySheet(m, {"1.教师互斥\r\n", "      没有设置教师互斥条件"});
    EXPECT_EQ(all.title, "课表质量");
    EXPECT_EQ(all.cells, (std::vector<std::vector<std::string>>{{"1.教师互斥"}, {"      没有设置教师互斥条件"}}));
    // A class filter is named in brackets after the title, and the title appears even when there
    // are no lines.
    EXPECT_EQ(QualitySheet(m, {}, "初一(2)班").title, "课表质量（初一(2)班）");
}

TEST(TabSeparatedBlock, FillsTheSelectionsRectangleAndQuotesAwkwardCells) {
    struct Case {
        const char* what;
        // Each GridCellText gives a row, a column and a text. The block spans from the smallest to
        // the largest row and column present.
        std::vector<GridCellText> cells;
        std::vector<std::string> headers;
        std::string expected;
    };
    // Rows end in CR LF and cells are joined by tabs. In the gaps case, rows 1 to 3 and columns 1
    // to 3 give three rows of three cells, with only a, b and c filled. Headers are indexed by
    // column, so columns 1 and 2 take 总课时 and 任课班级及课时. A cell holding a tab, a line break or a
    // quote is wrapped in quotes, and its inner quotes are doubled.
    const Case cases[] = {
        {"nothing", {}, {}, ""},
        {"one cell", {{3, 2, "王芳:语文"}}, {}, "王芳:语文\r\n"},
        {"gaps stay empty, order does not matter",
         {{3, 1, "c"}, {1, 1, "a"}, {1, 3, "b"}},
         {},
         "a\t\tb\r\n\t\t\r\nc\t\t\r\n"},
        {"headers of the block's columns only",
         {{0, 1, "5"}, {1, 2, "3"}},
         {"姓名", "总课时", "任课班级及课时"},
         "总课时\t任课班级及课时\r\n5\t\r\n\t3\r\n"},
        {"tabs, line breaks and quotes kept in one cell",
         {{0, 0, "a\tb"}, {0, 1, "单周\n双周"}, {0, 2, "\"语文\""}},
         {},
         "\"a\tb\"\t\"单周\n双周\"\t\"\"\"语文\"\"\"\r\n"},
    };
    // The what text labels whichever case fails.
    for (const Case& c : cases) EXPECT_EQ(TabSeparatedBlock(c.cells, c.headers), c.expected) << c.what;
}

TEST(TabSeparatedBlock, PastesBackIntoAnEntryGridCellForCell) {
    // No headers are passed here. SplitPastedBlock turns the lines and tabs back into the same 2
    // by 3 grid, with gaps as empty strings.
    const std::string block = TabSeparatedBlock({{0, 0, "5"}, {0, 2, "4"}, {1, 1, "王芳"}});
    EXPECT_EQ(SplitPastedBlock(block), (std::vector<std::vector<std::string>>{{"5", "", "4"}, {"", "王芳", ""}}));
}

TEST(TabSeparatedSheet, CopiesAWeekWithDaysAcrossAndPeriodLabelsDown) {
    const SchoolModel m = TwoClasses();
    // TabSeparatedSheet writes the column headers as the first line and starts each following line
    // with that row's header, the period label.
    const std::string week = TabSeparatedSheet(ClassWeekSheet(m, "初一(1)班"));
    EXPECT_EQ(week,
              "节次\t星期一\t星期二\t星期三\t星期四\t星期五\r\n"
              "1:上\t\t\t\t\t\r\n"
              "2:上\t王芳:语文\t\t\t\t\r\n"
              "1:下\t\t\t\t\t\r\n");
}

}  // namespace
}  // namespace kestrin
