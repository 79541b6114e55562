// Every feature of the model written by one of our codecs and read back by
// the same codec comes back unchanged, in both formats.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "workbook/workbook_error.h"
#include "workbook/workbook_io.h"

namespace kestrin::spreadsheet {
namespace {

// Gives the instantiated tests the suffix "xls" or "xlsx".
std::string formatName(const ::testing::TestParamInfo<FileFormat>& info) {
    return info.param == FileFormat::Xls ? "xls" : "xlsx";
}

CellFormat boxedFormat() { return makeBoxedFormat(); }

// Exercises as much of the model as one workbook can, in either format. It includes a fully styled
// cell, number formats with literal text, awkward strings, merges, widths, hidden rows and
// columns, a row format, a default width, and a hidden sheet.
Workbook richWorkbook(FileFormat format) {
    Workbook wb(format);
    Sheet& s = *wb.addSheet("课表");
    const FormatId boxed = wb.addFormat(boxedFormat());
    CellFormat loud;
    loud.font = makeFont("黑体", 14);
    loud.font.bold = true;
    loud.font.italic = true;
    loud.font.underline = 1;
    loud.font.color = Color::indexed(10);
    loud.fill = {1, Color::indexed(13), Color::automatic()};
    loud.halign = HAlign::Right;
    loud.valign = VAlign::Top;
    loud.rotation = 90;
    loud.indent = 2;
    loud.locked = false;
    loud.border(BorderSide::Bottom) = {BorderStyle::Double, Color::indexed(12)};
    loud.border(BorderSide::Left) = {BorderStyle::MediumDashDot, Color::automatic()};
    CellFormat hours;
    hours.numberFormat = "0.0";
    CellFormat date;
    date.numberFormat = "yyyy\"年\"m\"月\"d\"日\"";

    s.setText(0, 0, "初一(1)班 课程表", boxed);
    for (int c = 1; c <= 3; ++c) s.setFormatId(0, c, boxed);
    s.merge({0, 0, 0, 3});
    s.setText(1, 0, "星期一");
    s.setNumber(1, 1, 3.5, wb.addFormat(hours));
    s.setNumber(1, 2, 42);
    s.setText(1, 3, "语文 数学 英语 体育", wb.addFormat(loud));
    s.setText(2, 0, "张老师");
    s.setNumber(2, 1, -1.25);
    s.setNumber(2, 2, 1e-7);
    s.setNumber(2, 3, 46000, wb.addFormat(date));
    s.setText(3, 0, "隐藏行");
    s.setText(1, 5, "隐藏列");
    // These texts cover leading and trailing spaces, a newline, XML special characters, a Latin-1
    // letter, and a character outside the basic plane that needs a surrogate pair in UTF-16.
    s.setText(4, 0, "  前后空格  ");
    s.setText(4, 1, "第一行\n第二行");
    s.setText(4, 2, "<&> \"引号\" 'x'");
    s.setText(4, 3, "Latin-1 café");
    s.setText(4, 4, "𠀀 outside the basic plane");
    s.setNumber(5, 0, 1000000);
    s.setFormatId(9, 4, boxed);  // a formatted blank
    s.merge({6, 8, 1, 2});
    s.setColumnWidth(1, 1, 20);
    s.setColumnWidth(2, 4, 13);
    s.setColumnWidth(5, 5, 11.5);
    s.setColumnHidden(5, 5, true);
    s.setRowHeight(0, 30);
    s.setRowHidden(3, true);
    RowInfo styledRow;
    styledRow.format = boxed;
    s.setRowInfo(7, styledRow);
    s.setDefaultColumnWidth(10);

    Sheet& second = *wb.addSheet("Sheet2");
    second.setText(0, 0, "第二页");
    second.setNumber(0, 1, 1000000);
    Sheet& hidden = *wb.addSheet("隐藏的表");
    hidden.setVisibility(SheetVisibility::Hidden);
    // Row 99, column 200 stays inside xls's 256 columns while making this sheet's used range
    // large.
    hidden.setText(99, 200, "远处的单元格");
    return wb;
}

// Encodes and decodes in memory, and checks that the reader detects the format it was given.
Workbook reread(const Workbook& wb, FileFormat format) {
    auto loaded = readWorkbook(encodeWorkbook(wb, format));
    if (!loaded) throw std::runtime_error(loaded.error);
    EXPECT_EQ(loaded.workbook->format(), format);
    return std::move(*loaded.workbook);
}

// Compares two rows and two columns beyond each used range, so nothing may appear past the end.
// Formats are compared by value, and row formats through each workbook's own table, because ids
// need not match.
void expectSameSheet(const Workbook& wa, const Sheet& a, const Workbook& wb, const Sheet& b) {
    SCOPED_TRACE(a.name());
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.visibility(), b.visibility());
    ASSERT_EQ(a.rowCount(), b.rowCount());
    ASSERT_EQ(a.columnCount(), b.columnCount());
    for (int r = 0; r < a.rowCount() + 2; ++r) {
        for (int c = 0; c < a.columnCount() + 2; ++c) {
            SCOPED_TRACE(cellName(r, c));
            ASSERT_EQ(a.kind(r, c), b.kind(r, c));
            EXPECT_EQ(a.text(r, c), b.text(r, c));
            EXPECT_EQ(a.number(r, c), b.number(r, c));
            EXPECT_TRUE(a.format(r, c) == b.format(r, c));
        }
        EXPECT_EQ(a.rowHeight(r), b.rowHeight(r));
        EXPECT_EQ(a.rowHidden(r), b.rowHidden(r));
        const auto fa = a.rowInfo(r).format, fb = b.rowInfo(r).format;
        ASSERT_EQ(fa.has_value(), fb.has_value());
        if (fa) {
            EXPECT_TRUE(wa.format(*fa) == wb.format(*fb));
        }
    }
    // Twelve columns cover the used columns 0 to 5 and several unused ones after them.
    for (int c = 0; c < 12; ++c) {
        SCOPED_TRACE(columnName(c));
        EXPECT_EQ(a.columnWidth(c), b.columnWidth(c));
        EXPECT_EQ(a.columnHidden(c), b.columnHidden(c));
    }
    EXPECT_EQ(a.merges(), b.merges());
    EXPECT_EQ(a.defaultColumnWidth(), b.defaultColumnWidth());
}

void expectSameWorkbook(const Workbook& a, const Workbook& b) {
    ASSERT_EQ(a.sheetCount(), b.sheetCount());
    EXPECT_TRUE(a.defaultFormat() == b.defaultFormat());
    for (int i = 0; i < a.sheetCount(); ++i) expectSameSheet(a, *a.sheet(i), b, *b.sheet(i));
}

class RoundTrip : public ::testing::TestWithParam<FileFormat> {};

// The second comparison rereads the already reread workbook, checking that a second pass through
// our codec changes nothing.
TEST_P(RoundTrip, EveryFeatureComesBack) {
    const Workbook original = richWorkbook(GetParam());
    const Workbook once = reread(original, GetParam());
    expectSameWorkbook(original, once);
    // Our own file read and written again gives the same bytes' meaning again.
    expectSameWorkbook(once, reread(once, GetParam()));
}

// 3000 strings of growing length, plus a 12000-character text that alternates "a" and 课, give a
// string table far larger than one record.
TEST_P(RoundTrip, ManyStringsSpanningRecordBoundaries) {
    Workbook wb(GetParam());
    Sheet& s = *wb.addSheet("字符串");
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i) {
        std::string t = i % 3 == 0
                            ? "row" + std::to_string(i)
                            : "第" + std::to_string(i) + "节 语文/数学 初二(" + std::to_string(i % 9 + 1) + ")班 ";
        for (int k = 0; k < i % 50; ++k) t += "课";
        texts.push_back(t);
        s.setText(i, 0, t);
    }
    std::string longText;
    for (int k = 0; k < 12000; ++k) longText += k % 2 ? "课" : "a";
    s.setText(0, 1, longText);
    s.setText(1, 1, texts[5]);  // a repeated string is stored once
    const Workbook back = reread(wb, GetParam());
    const Sheet& b = *back.sheet(0);
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(b.text(i, 0), texts[static_cast<std::size_t>(i)]) << "row " << i;
    EXPECT_EQ(b.text(0, 1), longText);
    EXPECT_EQ(b.text(1, 1), texts[5]);
}

TEST_P(RoundTrip, TemplatePartsWeDoNotModelAreKeptInTheirOwnFormat) {
    Workbook wb(GetParam());
    Sheet& s = *wb.addSheet("kbmb");
    s.setText(0, 0, "课  程  表");
    if (GetParam() == FileFormat::Xls) {
        // The xls extras are kept as raw (record type, bytes) pairs and the xlsx extras as raw XML
        // text; each must come back as it was given.
        s.extras().xlsPageSetup = {{0x00A1, std::vector<std::uint8_t>(34, 7)}, {0x0014, {3, 0, 0, 'a', 'b', 'c'}}};
        s.extras().xlsView = {{0x023E, {0xB6, 0x06, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                              {0x00A0, {3, 0, 2, 0}}};
    } else {
        s.extras().xlsxViews = R"(<sheetViews><sheetView zoomScale="150" workbookViewId="0"/></sheetViews>)";
        s.extras().xlsxPrint =
            R"(<pageMargins left="0.3" right="0.3" top="0.5" bottom="0.5" header="0.1" footer="0.1"/>)"
            R"(<pageSetup paperSize="9" orientation="landscape"/>)";
    }
    const Workbook back = reread(wb, GetParam());
    const auto& e = back.sheet(0)->extras();
    if (GetParam() == FileFormat::Xls) {
        ASSERT_EQ(e.xlsPageSetup.size(), 2u);
        EXPECT_EQ(e.xlsPageSetup[0].data, s.extras().xlsPageSetup[0].data);
        ASSERT_EQ(e.xlsView.size(), 2u);
        EXPECT_EQ(e.xlsView[1].data, s.extras().xlsView[1].data);
    } else {
        // The view comes back with tabSelected="1" added to the first sheet's view; everything
        // else is unchanged.
        EXPECT_EQ(e.xlsxViews,
                  R"(<sheetViews><sheetView tabSelected="1" zoomScale="150" workbookViewId="0"/></sheetViews>)");
        EXPECT_EQ(e.xlsxPrint, s.extras().xlsxPrint);
    }
}

INSTANTIATE_TEST_SUITE_P(BothFormats, RoundTrip, ::testing::Values(FileFormat::Xls, FileFormat::Xlsx), formatName);

TEST(CrossFormat, AnXlsWorkbookSavedAsXlsxKeepsItsContent) {
    const Workbook xls = reread(richWorkbook(FileFormat::Xls), FileFormat::Xls);
    expectSameWorkbook(xls, reread(xls, FileFormat::Xlsx));
}

// Row 70000 exceeds xls's 65536 rows, column 300 exceeds its 256 columns, and a workbook with no
// sheets is refused too. Each must throw WorkbookError with a message.
TEST(XlsLimits, ContentBeyondTheFormatIsRefusedWithAReason) {
    Workbook tall;
    tall.addSheet("A")->setText(70000, 0, "x");
    Workbook wide;
    wide.addSheet("A")->setText(0, 300, "x");
    Workbook empty;
    for (const Workbook* wb : {&tall, &wide, &empty}) {
        try {
            encodeWorkbook(*wb, FileFormat::Xls);
            ADD_FAILURE() << "no error";
        } catch (const WorkbookError& e) {
            EXPECT_FALSE(std::string(e.what()).empty());
        }
    }
    // The same tall sheet fits within xlsx.
    EXPECT_NO_THROW(encodeWorkbook(tall, FileFormat::Xlsx));
}

class SaveToFile : public ::testing::Test {
protected:
    // Each test gets a directory named after itself, emptied before and after, so leftovers from
    // an earlier run cannot affect the result.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("kestrin-ss-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(SaveToFile, SavedFilesLoadByTheirContent) {
    for (FileFormat format : {FileFormat::Xls, FileFormat::Xlsx}) {
        const Workbook wb = richWorkbook(format);
        // The extension does not decide how a file is read: its bytes do.
        const auto path = dir / (format == FileFormat::Xls ? "课表.xlsx" : "课表.xls");
        ASSERT_TRUE(saveWorkbook(wb, path).ok());
        auto loaded = loadWorkbook(path);
        ASSERT_TRUE(loaded) << loaded.error;
        EXPECT_EQ(loaded.workbook->format(), format);
        expectSameWorkbook(wb, *loaded.workbook);
    }
}

TEST_F(SaveToFile, AFailedSaveLeavesTheOldFileAsItWas) {
    const auto path = dir / "old.xls";
    { std::ofstream(path) << "previous content"; }
    Workbook tooTall;
    tooTall.addSheet("A")->setText(70000, 0, "x");
    const SaveResult result = saveWorkbook(tooTall, path);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("无法保存工作簿"), std::string::npos);
    std::ifstream in(path);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "previous content");
    // Saving into a folder that does not exist must fail too.
    EXPECT_FALSE(saveWorkbook(richWorkbook(FileFormat::Xls), dir / "missing-folder" / "a.xls").ok());
    // After both failed saves, only old.xls remains in the directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary file is left";
}

}  // namespace
}  // namespace kestrin::spreadsheet
