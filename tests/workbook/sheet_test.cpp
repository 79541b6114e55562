// The in-memory model: reading cells as text and number, merged blocks,
// column and row settings, sheets by name, and block copies.
#include <gtest/gtest.h>

#include "workbook/workbook.h"

namespace kestrin::spreadsheet {
namespace {

// Each case pins kind, text and number for one cell. A number reads back as text such as "42",
// "3.5", "-1.25" or "0.1". A text cell reads as a number when its text parses after surrounding
// spaces are dropped, so " 2.5 " gives 2.5. Other text gives 0. The never-written cell (5,5) is
// Empty, with "" and 0.
TEST(SheetCells, ReadAsTextAndNumberTheWayCallersDo) {
    Workbook wb;
    // The sheet pointer is dereferenced unchecked because the name is valid. The name shows that
    // non-ASCII sheet names are accepted.
    Sheet& s = *wb.addSheet("课表");
    s.setNumber(0, 0, 42);
    s.setNumber(0, 1, 3.5);
    s.setNumber(0, 2, -1.25);
    s.setNumber(0, 3, 0.1);
    s.setText(1, 0, "7");
    s.setText(1, 1, " 2.5 ");
    s.setText(1, 2, "张老师:语文");
    // An empty string still makes a Text cell, which differs from the Empty kind of the
    // never-written (5,5).
    s.setText(1, 3, "");
    struct Case {
        int row, column;
        CellKind kind;
        const char* text;
        double number;
    };
    const Case cases[] = {
        {0, 0, CellKind::Number, "42", 42},       {0, 1, CellKind::Number, "3.5", 3.5},
        {0, 2, CellKind::Number, "-1.25", -1.25}, {0, 3, CellKind::Number, "0.1", 0.1},
        {1, 0, CellKind::Text, "7", 7},           {1, 1, CellKind::Text, " 2.5 ", 2.5},
        {1, 2, CellKind::Text, "张老师:语文", 0}, {1, 3, CellKind::Text, "", 0},
        {5, 5, CellKind::Empty, "", 0},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE tags every failure inside the loop with the cell's name, so a failing row
        // of the table can be told apart from the others.
        SCOPED_TRACE(cellName(c.row, c.column));
        EXPECT_EQ(s.kind(c.row, c.column), c.kind);
        EXPECT_EQ(s.text(c.row, c.column), c.text);
        EXPECT_DOUBLE_EQ(s.number(c.row, c.column), c.number);
    }
}

// The used range is the highest row and column holding a value or a format, plus one. It drops
// back when those cells go.
TEST(SheetCells, UsedRangeCountsFormattedBlanksAndForgetsClearedCells) {
    Workbook wb;
    Sheet& s = *wb.addSheet("A");
    EXPECT_EQ(s.rowCount(), 0);
    EXPECT_EQ(s.columnCount(), 0);
    s.setText(3, 5, "x");
    CellFormat boxed;
    boxed.setAllBorders(BorderStyle::Thin);
    s.setFormat(6, 1, boxed);
    // The text sits at (3,5) and the format at (6,1), so the row count is 6 + 1 = 7 and the column
    // count is 5 + 1 = 6.
    EXPECT_EQ(s.rowCount(), 7);
    EXPECT_EQ(s.columnCount(), 6);
    // Clearing keeps the format, so the blank still counts.
    s.clearValue(6, 1);
    EXPECT_EQ(s.rowCount(), 7);
    // removeCell drops the formatted blank itself. (3,5) had no format, so clearing its value
    // leaves no cell at all, and the range returns to 0.
    s.removeCell(6, 1);
    s.clearValue(3, 5);
    EXPECT_EQ(s.rowCount(), 0);
    // Out-of-range writes return false: a negative row, or a column equal to kMaxColumns, one past
    // the last valid column.
    EXPECT_FALSE(s.setText(-1, 0, "x"));
    EXPECT_FALSE(s.setText(0, kMaxColumns, "x"));
}

TEST(SheetCells, WritingKeepsTheFormatUnlessOneIsGiven) {
    Workbook wb;
    Sheet& s = *wb.addSheet("A");
    CellFormat centred;
    centred.halign = HAlign::Center;
    // setFormat hands back the id it stored. A later setText with no format keeps that id on the
    // cell.
    const FormatId id = s.setFormat(2, 2, centred);
    s.setText(2, 2, "语文");
    EXPECT_EQ(s.format(2, 2).halign, HAlign::Center);
    // Passing a format explicitly replaces the cell's format, here with the default one.
    s.setNumber(2, 2, 5, kDefaultFormat);
    EXPECT_EQ(s.formatId(2, 2), kDefaultFormat);
    // The workbook deduplicates formats: adding a format equal to one it already holds returns the
    // existing id.
    EXPECT_EQ(wb.addFormat(centred), id) << "equal formats share one entry";
}

// CellRange is ordered first row, last row, first column, last column, so {0,0,0,3} is A1:D1.
// {0,1,3,4} covers rows 0–1 of columns 3–4 and so includes D1. {2,2,2,2} is one cell. {3,2,0,0}
// has its first row after its last. mergeAt(0,4) is E1, which lies outside both merges.
TEST(SheetMerges, OverlapsAndSingleCellsAreRefused) {
    Workbook wb;
    Sheet& s = *wb.addSheet("A");
    ASSERT_TRUE(s.merge({0, 0, 0, 3}));
    EXPECT_FALSE(s.merge({0, 1, 3, 4})) << "overlaps A1:D1 at D1";
    EXPECT_FALSE(s.merge({2, 2, 2, 2}));
    EXPECT_FALSE(s.merge({3, 2, 0, 0})) << "rows reversed";
    EXPECT_TRUE(s.merge({1, 2, 3, 4}));
    EXPECT_EQ(s.mergeAt(0, 2), (CellRange{0, 0, 0, 3}));
    EXPECT_EQ(s.mergeAt(2, 4), (CellRange{1, 2, 3, 4}));
    EXPECT_FALSE(s.mergeAt(0, 4));
    EXPECT_TRUE(s.unmerge({0, 0, 0, 3}));
    EXPECT_FALSE(s.mergeAt(0, 0));
}

// Column settings are stored as runs of equal settings. Width 13 on columns 1–8 is one run. Hiding
// column 4 splits it into 1–3, 4 and 5–8, which is 3 runs. Unhiding makes the three equal again,
// so they join back to 1–8. Columns outside every run, such as 7 before any setting and 0
// afterwards, follow the standard or default width.
TEST(SheetDimensions, ColumnSettingsSplitAndJoinRuns) {
    Workbook wb;
    Sheet& s = *wb.addSheet("A");
    EXPECT_DOUBLE_EQ(s.columnWidth(7), kStandardColumnWidth);
    s.setColumnWidth(1, 8, 13);
    s.setColumnHidden(4, 4, true);
    EXPECT_DOUBLE_EQ(s.columnWidth(4), 13) << "hiding keeps the width";
    EXPECT_TRUE(s.columnHidden(4));
    EXPECT_FALSE(s.columnHidden(5));
    ASSERT_EQ(s.columnRuns().size(), 3u);
    s.setColumnHidden(4, 4, false);
    ASSERT_EQ(s.columnRuns().size(), 1u) << "equal neighbours join again";
    EXPECT_EQ(s.columnRuns()[0].first, 1);
    EXPECT_EQ(s.columnRuns()[0].last, 8);
    s.setDefaultColumnWidth(10);
    EXPECT_DOUBLE_EQ(s.columnWidth(0), 10);
}

// setRowHeight marks the row's height as custom. Hidden and resized rows do not enlarge the used
// range.
TEST(SheetDimensions, RowHeightsAndHiddenRows) {
    Workbook wb;
    Sheet& s = *wb.addSheet("A");
    EXPECT_DOUBLE_EQ(s.rowHeight(3), kStandardRowHeight);
    s.setRowHeight(3, 50);
    s.setRowHidden(4, true);
    EXPECT_DOUBLE_EQ(s.rowHeight(3), 50);
    EXPECT_TRUE(s.rowInfo(3).customHeight);
    EXPECT_TRUE(s.rowHidden(4));
    EXPECT_EQ(s.rowCount(), 0) << "row settings alone do not make a row used";
}

// The rejected names are: an empty name, names containing '/', ':' or brackets, a leading
// apostrophe, and a 32-character name. Adding a name is refused when it matches an existing one
// ignoring letter case, yet findSheet matches exactly. Removing sheet 0 moves "Sheet1" down to
// index 0.
TEST(WorkbookSheets, NamesAreCheckedAndFoundExactly) {
    Workbook wb;
    EXPECT_NE(wb.addSheet("教师总表"), nullptr);
    EXPECT_NE(wb.addSheet("Sheet1"), nullptr);
    for (const char* bad :
         {"", "a/b", "a:b", "[x]", "'x", "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二"}) {
        EXPECT_EQ(wb.addSheet(bad), nullptr) << bad;
    }
    EXPECT_EQ(wb.addSheet("SHEET1"), nullptr) << "names differ in more than letter case";
    EXPECT_EQ(wb.findSheet("sheet1"), nullptr);
    EXPECT_EQ(wb.findSheet("教师总表"), wb.sheet(0));
    EXPECT_EQ(wb.sheet(2), nullptr);
    EXPECT_TRUE(wb.removeSheet(0));
    EXPECT_EQ(wb.sheet(0)->name(), "Sheet1");
    EXPECT_TRUE(wb.renameSheet(0, "班级总表"));
    EXPECT_EQ(wb.findSheet("班级总表"), wb.sheet(0));
}

// A timetable block: title merged over the top, a bordered body, widths and heights.
void fillTemplateBlock(Workbook& wb, Sheet& s) {
    // One format is registered in the workbook and its id is shared by every cell in the block.
    CellFormat boxed;
    boxed.font = makeFont("宋体", 10);
    boxed.halign = HAlign::Center;
    boxed.setAllBorders(BorderStyle::Thin);
    const FormatId id = wb.addFormat(boxed);
    s.setText(0, 0, "课  程  表", id);
    // The title spans row 0, columns 0–2, so the block is three rows by three columns.
    s.merge({0, 0, 0, 2});
    s.setText(1, 1, "星期一", id);
    s.setNumber(2, 0, 1, id);
    // Column 0 gets width 5, columns 1–2 get width 13, and row 2 gets height 50. The copy tests
    // look for these values at shifted positions.
    s.setColumnWidth(0, 0, 5);
    s.setColumnWidth(1, 2, 13);
    s.setRowHeight(2, 50);
}

// The block at rows 0–2, columns 0–2 lands with its corner at (4,4). So (1,1) goes to (5,5), (2,0)
// to (6,4), the merge to {4,4,4,6}, column 0's width to column 4, column 2's width to column 6,
// and row 2's height to row 6.
TEST(BlockCopy, CopiesValuesFormatsMergesAndDimensionsToAnotherWorkbook) {
    Workbook source;
    Sheet& from = *source.addSheet("kbmb");
    fillTemplateBlock(source, from);
    Workbook target(FileFormat::Xlsx);
    CellFormat wrapped;
    wrapped.wrap = true;
    // The extra format shifts the target's format ids away from the source's. The font and border
    // checks below therefore pass only if the copy re-registers each format rather than reusing
    // source ids.
    target.addFormat(wrapped);  // the target's table differs from the source's
    Sheet& to = *target.addSheet("初一");
    // (6 − 4, 5 − 4) = (2,1) is the matching source cell, which holds no value.
    to.setText(5, 6, "旧内容");
    ASSERT_TRUE(to.copyBlock(from, {0, 2, 0, 2}, 4, 4));
    EXPECT_EQ(to.text(4, 4), "课  程  表");
    EXPECT_EQ(to.text(5, 5), "星期一");
    EXPECT_EQ(to.kind(5, 6), CellKind::Empty) << "cells empty in the block are emptied";
    EXPECT_DOUBLE_EQ(to.number(6, 4), 1);
    EXPECT_EQ(to.format(5, 5).font.name, "宋体");
    EXPECT_EQ(to.format(5, 5).border(BorderSide::Left).style, BorderStyle::Thin);
    EXPECT_EQ(to.mergeAt(4, 6), (CellRange{4, 4, 4, 6}));
    EXPECT_DOUBLE_EQ(to.columnWidth(4), 5);
    EXPECT_DOUBLE_EQ(to.columnWidth(6), 13);
    EXPECT_DOUBLE_EQ(to.rowHeight(6), 50);
}

// Copies at columns 0, 3 and 6 each bring their own merge, and the merges do not overlap. So there
// are 3 merges. The third copy puts source (1,1) at (1,7) and source column 0's width on column 6.
TEST(BlockCopy, SideBySideCopiesOnOneSheetKeepEachOther) {
    Workbook wb;
    Sheet& tpl = *wb.addSheet("kbmb");
    fillTemplateBlock(wb, tpl);
    Sheet& out = *wb.addSheet("教师");
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(out.copyBlock(tpl, {0, 2, 0, 2}, 0, 3 * k));
    EXPECT_EQ(out.merges().size(), 3u);
    EXPECT_EQ(out.text(1, 7), "星期一");
    EXPECT_DOUBLE_EQ(out.columnWidth(6), 5);
    // Copying onto itself, shifted by one column, reads before it writes.
    ASSERT_TRUE(tpl.copyBlock(tpl, {0, 2, 0, 2}, 0, 1));
    EXPECT_EQ(tpl.text(1, 2), "星期一");
    EXPECT_DOUBLE_EQ(tpl.number(2, 1), 1);
}

// copySheet brings values, hidden columns, merges and the sheet's raw xls view records into
// another workbook. Giving a name already present in the target returns nullptr.
TEST(WorkbookSheets, CopySheetCarriesEverything) {
    Workbook source;
    Sheet& tpl = *source.addSheet("kbmb");
    fillTemplateBlock(source, tpl);
    tpl.setColumnHidden(9, 9, true);
    // The record is an opaque id with a three-byte payload, kept as given.
    tpl.extras().xlsView.push_back({0x023E, {1, 2, 3}});
    Workbook out;
    Sheet* copy = out.copySheet(tpl, "初一(1)班");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(0, 0), "课  程  表");
    EXPECT_TRUE(copy->columnHidden(9));
    EXPECT_EQ(copy->merges().size(), 1u);
    EXPECT_EQ(copy->extras().xlsView.size(), 1u);
    EXPECT_EQ(out.copySheet(tpl, "初一(1)班"), nullptr);
}

}  // namespace
}  // namespace kestrin::spreadsheet
