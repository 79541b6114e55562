// Files written by independent programs (xlwt, openpyxl, LibreOffice; see
// fixtures/make_fixtures.sh) read as what they hold, and a LibreOffice
// template filled by us keeps everything but the filled cells.
#include <gtest/gtest.h>

#include "workbook/workbook_io.h"
#include "workbook/workbook_report.h"

namespace kestrin::spreadsheet {
namespace {

// The fixture directory comes from a compile-time definition, so the tests read the checked-in
// files wherever the build runs.
const std::filesystem::path kFixtures = KESTRIN_SPREADSHEET_FIXTURES;

// Throws with the file name and the reader's reason, so a failed load names the fixture inside the
// parametrized test.
Workbook load(const std::string& name) {
    LoadResult loaded = loadWorkbook(kFixtures / name);
    if (!loaded) throw std::runtime_error(name + ": " + loaded.error);
    return std::move(*loaded.workbook);
}

class SharedTestWorkbook : public ::testing::TestWithParam<const char*> {};

// Each writer's file must yield the same content, layout and box format on the first sheet, and
// the same second sheet.
TEST_P(SharedTestWorkbook, ReadsAsWritten) {
    const Workbook wb = load(GetParam());
    ASSERT_EQ(wb.sheetCount(), 2);
    const Sheet& s = *wb.sheet(0);
    EXPECT_EQ(s.name(), "课表");
    EXPECT_EQ(s.text(0, 0), "初一(1)班 课程表");
    EXPECT_EQ(s.text(1, 3), "语文 数学 英语 体育");
    EXPECT_DOUBLE_EQ(s.number(1, 1), 3.5);
    EXPECT_DOUBLE_EQ(s.number(1, 2), 42);
    // The cell holds the number 42, and its text form reads "42" with no decimal part.
    EXPECT_EQ(s.text(1, 2), "42");
    EXPECT_DOUBLE_EQ(s.number(2, 1), -1.25);
    EXPECT_EQ(s.rowCount(), 4);
    EXPECT_EQ(s.columnCount(), 6);
    EXPECT_EQ(s.mergeAt(0, 3), (CellRange{0, 0, 0, 3}));
    // The tolerance of 2.5 around 18 allows for the differing widths the writers store for 20
    // characters.
    EXPECT_NEAR(s.columnWidth(1), 18, 2.5) << "20 characters, as each writer measures them";
    EXPECT_TRUE(s.columnHidden(5));
    EXPECT_FALSE(s.columnHidden(4));
    EXPECT_DOUBLE_EQ(s.rowHeight(0), 30);
    EXPECT_TRUE(s.rowHidden(3));
    const CellFormat& f = s.format(0, 0);
    EXPECT_EQ(f.font.name, "宋体");
    EXPECT_DOUBLE_EQ(f.font.size, 10);
    EXPECT_EQ(f.halign, HAlign::Center);
    EXPECT_EQ(f.valign, VAlign::Center);
    EXPECT_TRUE(f.wrap);
    // Every side of the boxed title cell must be a thin line whose colour resolves to black.
    for (const auto& line : f.borders) {
        EXPECT_EQ(line.style, BorderStyle::Thin);
        EXPECT_EQ(resolveRgb(line.color), 0x000000u);
    }
    EXPECT_EQ(wb.sheet(1)->text(0, 0), "第二页");
    EXPECT_DOUBLE_EQ(wb.sheet(1)->number(0, 1), 1000000);
}

// Turns "xlwt.xls" into "xlwt_xls", because gtest only accepts letters, digits and underscores in
// parameter names.
INSTANTIATE_TEST_SUITE_P(IndependentWriters, SharedTestWorkbook,
                         ::testing::Values("xlwt.xls", "openpyxl.xlsx", "lo.xls", "lo.xlsx"), [](const auto& info) {
                             std::string n = info.param;
                             for (char& c : n) c = c == '.' ? '_' : c;
                             return n;
                         });

class LibreOfficeTemplate : public ::testing::TestWithParam<const char*> {};

// Describes the template before filling it, then writes it and reads it back. Apart from the two
// filled cells, the description must not change.
TEST_P(LibreOfficeTemplate, FilledAndSavedKeepsEverythingElse) {
    Workbook wb = load(GetParam());
    auto before = describeWorkbook(wb, "");
    Sheet* s = wb.findSheet("课表模版");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mergeAt(0, 4), (CellRange{0, 0, 0, 6}));
    EXPECT_TRUE(s->columnHidden(7));
    EXPECT_DOUBLE_EQ(s->rowHeight(5), 40);
    EXPECT_EQ(s->format(4, 3).font.name, "宋体");
    EXPECT_EQ(s->format(4, 3).border(BorderSide::Right).style, BorderStyle::Thin);
    // Row 3, column 2 is C4 and row 1, column 0 is A2; these are the two keys erased from both
    // descriptions below.
    s->setText(3, 2, "语文\n初一(1)班");
    s->setText(1, 0, "班级：初一(1)班");

    // The workbook is encoded in the format it was loaded in, so each template is written back as
    // its own format.
    LoadResult again = readWorkbook(encodeWorkbook(wb, wb.format()));
    ASSERT_TRUE(again) << again.error;
    auto after = describeWorkbook(*again.workbook, "");
    EXPECT_EQ(after["sheets"][0]["cells"]["C4"], "语文\n初一(1)班");
    // Removing the filled cells from both descriptions leaves a comparison of everything else the
    // report shows.
    for (auto* j : {&after, &before}) {
        (*j)["sheets"][0]["cells"].erase("C4");
        (*j)["sheets"][0]["cells"].erase("A2");
    }
    EXPECT_EQ(before, after);
    // What the model does not show is kept too: page and window settings.
    const auto& extras = again.workbook->sheet(0)->extras();
    // Only one format's fields are set for a given file, so each check accepts either the xls
    // records or the xlsx markup.
    EXPECT_FALSE(extras.xlsPageSetup.empty() && extras.xlsxPrint.empty());
    EXPECT_FALSE(extras.xlsView.empty() && extras.xlsxViews.empty());
}

// A file name ending in "x" gives the test suffix "xlsx"; any other gives "xls".
INSTANTIATE_TEST_SUITE_P(BothFormats, LibreOfficeTemplate, ::testing::Values("lo_template.xls", "lo_template.xlsx"),
                         [](const auto& info) { return std::string(info.param).ends_with("x") ? "xlsx" : "xls"; });

}  // namespace
}  // namespace kestrin::spreadsheet
