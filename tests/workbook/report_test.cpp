// The `sheet --json` shape that the independent readers' comparer expects.
#include <gtest/gtest.h>

#include "workbook/workbook_report.h"

namespace kestrin::spreadsheet {
namespace {

// Cells are keyed by A1 names, row heights by 1-based row strings, and columns by letters.
TEST(WorkbookReport, JsonHasTheReadersShape) {
    Workbook wb;
    Sheet& s = *wb.addSheet("课表");
    s.setText(0, 0, "初一(1)班 课程表", wb.addFormat(makeBoxedFormat()));
    s.merge({0, 0, 0, 3});
    s.setNumber(1, 2, 42);
    s.setNumber(1, 1, 3.5);
    s.setText(3, 5, "隐藏列");
    s.setColumnWidth(1, 1, 20);
    s.setColumnHidden(5, 5, true);
    s.setRowHeight(0, 30);
    s.setRowHidden(3, true);

    const auto j = describeWorkbook(wb, "a.xls");
    EXPECT_EQ(j["reader"], "kestrin");
    const auto& sheet = j["sheets"][0];
    EXPECT_EQ(sheet["name"], "课表");
    EXPECT_EQ(sheet["cells"]["A1"], "初一(1)班 课程表");
    // A whole number stored as a double is reported as a JSON integer, while 3.5 stays fractional.
    EXPECT_TRUE(sheet["cells"]["C2"].is_number_integer());
    EXPECT_EQ(sheet["cells"]["B2"], 3.5);
    EXPECT_EQ(sheet["merges"], nlohmann::json::array({"A1:D1"}));
    EXPECT_EQ(sheet["col_widths"], (nlohmann::json{{"B", 20.0}}));
    EXPECT_EQ(sheet["hidden_cols"], nlohmann::json::array({"F"}));
    EXPECT_EQ(sheet["row_heights"], (nlohmann::json{{"1", 30.0}}));
    // Hidden rows are listed 1-based: row index 3 appears as 4.
    EXPECT_EQ(sheet["hidden_rows"], nlohmann::json::array({4}));
    // last_row and last_col come from the furthest used cell, D4 here being F4 (row index 3,
    // column 5).
    EXPECT_EQ(sheet["last_row"], 4);
    EXPECT_EQ(sheet["last_col"], "F");
    ASSERT_EQ(sheet["styles"].size(), 1u) << "only formatted cells are listed";
    const auto& a1 = sheet["styles"]["A1"];
    EXPECT_EQ(a1["font"], "宋体");
    EXPECT_EQ(a1["size"], 10.0);
    EXPECT_EQ(a1["halign"], "center");
    EXPECT_EQ(a1["valign"], "center");
    EXPECT_EQ(a1["wrap"], true);
    EXPECT_EQ(a1["borders"], nlohmann::json::array({"thin", "thin", "thin", "thin"}));
}

// Columns 0 to 255 first get 9.14, and then B gets 20. Only B is reported, so a width shared by
// every column is not listed as an exception.
TEST(WorkbookReport, WidthStatedForEveryColumnListsOnlyTheExceptions) {
    Workbook wb;
    Sheet& s = *wb.addSheet("A");
    s.setColumnWidth(0, 255, 9.14);
    s.setColumnWidth(1, 1, 20);
    const auto j = describeWorkbook(wb, "a.xls");
    EXPECT_EQ(j["sheets"][0]["col_widths"], (nlohmann::json{{"B", 20.0}}));
}

}  // namespace
}  // namespace kestrin::spreadsheet
