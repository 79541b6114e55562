/*
 * Turns a loaded workbook into either a JSON object or a plain-text summary. Each sheet is walked
 * through its rows and their cells in stored order, followed by merges, column widths, row heights
 * and hidden rows and columns. Both outputs share the helpers below. cellValue keeps whole numbers
 * as JSON integers, and statedWidths drops widths that only repeat a sheet's dominant width.
 * Formats are looked up in the workbook's table by each cell's id. Row indices are 0-based in
 * Sheet and printed 1-based, and a column run is listed only up to column index 255.
 */
#include "workbook/workbook_report.h"

#include <map>
#include <sstream>

namespace kestrin::spreadsheet {
namespace {

nlohmann::json cellValue(const Cell& cell) {
    if (cell.kind == CellKind::Number) {
        const double v = cell.number;
        // Whole numbers within ±1e15 become JSON integers, so 3.0 is written as 3; the bounds keep
        // the cast to long long in range, and NaN fails the equality. Values such as 2.5 or 1e16
        // stay doubles.
        if (v > -1e15 && v < 1e15 && v == static_cast<double>(static_cast<long long>(v))) {
            return static_cast<long long>(v);
        }
        return v;
    }
    // Any kind other than Number is reported by its text.
    return cell.text;
}

nlohmann::json formatJson(const CellFormat& f) {
    nlohmann::json borders = nlohmann::json::array();
    // Gives one style name per entry of f.borders, in that order.
    for (const auto& line : f.borders) borders.push_back(std::string(borderStyleName(line.style)));
    return {{"font", f.font.name},
            {"size", f.font.size},
            {"bold", f.font.bold},
            {"halign", std::string(halignName(f.halign))},
            {"valign", std::string(valignName(f.valign))},
            {"wrap", f.wrap},
            {"borders", borders},
            {"num_format", f.numberFormat}};
}

// Widths the sheet states for its columns. When a file states a width for
// most columns (some writers do for every one), the most common one is the
// sheet's own default and is left out, as other readers do.
std::map<int, double> statedWidths(const Sheet& sheet) {
    std::map<int, double> widths;
    for (const auto& run : sheet.columnRuns()) {
        // A run with no stated width adds nothing.
        if (!run.info.width) continue;
        // Columns from index 256 on are left out.
        for (int c = run.first; c <= run.last && c < 256; ++c) widths[c] = *run.info.width;
    }
    // With more than 20 stated columns, the most common width is dropped. Example: 25 columns at
    // 8.43 and 3 columns at 20 leave only the 3.
    if (widths.size() > 20) {
        std::map<double, int> counts;
        for (const auto& [c, w] : widths) ++counts[w];
        double common = 0;
        int best = 0;
        for (const auto& [w, n] : counts) {
            // Because the comparison is a strict >, a tie goes to the smallest width, since the
            // map visits widths in ascending order.
            if (n > best) {
                best = n;
                common = w;
            }
        }
        // A hidden column keeps its entry even when its width equals the common one.
        std::erase_if(widths, [&](const auto& e) { return e.second == common && !sheet.columnHidden(e.first); });
    }
    return widths;
}

std::string rounded(double v) {
    std::ostringstream out;
    // Rounds to three decimals, so 8.43000001 is printed as 8.43; the stream's default formatting
    // drops trailing zeros.
    out << std::round(v * 1000.0) / 1000.0;
    return out.str();
}

}  // namespace

nlohmann::json describeWorkbook(const Workbook& wb, std::string_view fileName) {
    nlohmann::json sheets = nlohmann::json::array();
    for (int i = 0; i < wb.sheetCount(); ++i) {
        // sheet(i) is never null for i below sheetCount().
        const Sheet& sheet = *wb.sheet(i);
        nlohmann::json cells = nlohmann::json::object();
        nlohmann::json styles = nlohmann::json::object();
        nlohmann::json heights = nlohmann::json::object();
        nlohmann::json hiddenRows = nlohmann::json::array();
        for (const auto& [r, row] : sheet.rows()) {
            // Only rows with a stated height appear, keyed by their 1-based row number as a
            // string.
            if (row.info.height) heights[std::to_string(r + 1)] = *row.info.height;
            if (row.info.hidden) hiddenRows.push_back(r + 1);
            for (const auto& [c, cell] : row.cells) {
                // Cells of kind Empty can still exist to carry a format; they are left out of
                // cells but can still appear in styles.
                if (cell.kind != CellKind::Empty) cells[cellName(r, c)] = cellValue(cell);
                // Cells with the default format are left out of styles; the format is written out
                // in full for each cell rather than by id.
                if (cell.format != kDefaultFormat) styles[cellName(r, c)] = formatJson(wb.format(cell.format));
            }
        }
        nlohmann::json merges = nlohmann::json::array();
        for (const auto& m : sheet.merges()) merges.push_back(rangeName(m));
        nlohmann::json widths = nlohmann::json::object();
        // Keys are column names, inserted in ascending column order.
        for (const auto& [c, w] : statedWidths(sheet)) widths[columnName(c)] = w;
        nlohmann::json hiddenColumns = nlohmann::json::array();
        for (const auto& run : sheet.columnRuns()) {
            if (!run.info.hidden) continue;
            for (int c = run.first; c <= run.last && c < 256; ++c) hiddenColumns.push_back(columnName(c));
        }
        // last_col is null for a sheet with no columns; otherwise it names column columnCount() -
        // 1, so a count of 3 names column index 2.
        const int columns = sheet.columnCount();
        sheets.push_back({{"name", sheet.name()},
                          {"cells", cells},
                          {"merges", merges},
                          {"col_widths", widths},
                          {"row_heights", heights},
                          {"hidden_cols", hiddenColumns},
                          {"hidden_rows", hiddenRows},
                          {"last_row", sheet.rowCount()},
                          {"last_col", columns ? nlohmann::json(columnName(columns - 1)) : nlohmann::json()},
                          {"default_col_width",
                           sheet.defaultColumnWidth() ? nlohmann::json(*sheet.defaultColumnWidth()) : nlohmann::json()},
                          {"styles", styles}});
    }
    return {{"reader", "kestrin"}, {"file", std::string(fileName)}, {"sheets", sheets}};
}

std::string summarizeWorkbook(const Workbook& wb) {
    std::ostringstream out;
    for (int i = 0; i < wb.sheetCount(); ++i) {
        const Sheet& sheet = *wb.sheet(i);
        out << "工作表 " << i + 1 << "：" << sheet.name();
        // Any visibility other than Visible is marked as hidden.
        if (sheet.visibility() != SheetVisibility::Visible) out << "（隐藏）";
        out << "，已用 " << sheet.rowCount() << " 行 × " << sheet.columnCount() << " 列\n";
        for (const auto& [r, row] : sheet.rows()) {
            for (const auto& [c, cell] : row.cells) {
                if (cell.kind == CellKind::Empty) continue;
                // Numbers are printed through numberText and other kinds by their text; empty
                // cells are skipped here, although the format lines below include them.
                out << "  " << cellName(r, c) << (cell.kind == CellKind::Number ? "  数字  " : "  文本  ")
                    << (cell.kind == CellKind::Number ? numberText(cell.number) : cell.text) << "\n";
            }
        }
        if (!sheet.merges().empty()) {
            out << "  合并区域：";
            for (const auto& m : sheet.merges()) out << rangeName(m) << " ";
            out << "\n";
        }
        const auto widths = statedWidths(sheet);
        if (!widths.empty()) {
            out << "  列宽（字符）：";
            // Widths go through rounded() so that tiny fractions from the file do not show.
            for (const auto& [c, w] : widths) out << columnName(c) << "=" << rounded(w) << " ";
            out << "\n";
        }
        // Heights and hidden rows and columns are collected first, so each heading is printed only
        // when its list is not empty.
        std::ostringstream heights, hiddenRows, hiddenColumns;
        for (const auto& [r, row] : sheet.rows()) {
            if (row.info.height) heights << r + 1 << "=" << rounded(*row.info.height) << " ";
            if (row.info.hidden) hiddenRows << r + 1 << " ";
        }
        for (const auto& run : sheet.columnRuns()) {
            if (!run.info.hidden) continue;
            for (int c = run.first; c <= run.last && c < 256; ++c) hiddenColumns << columnName(c) << " ";
        }
        if (!heights.str().empty()) out << "  行高（磅）：" << heights.str() << "\n";
        if (!hiddenRows.str().empty()) out << "  隐藏行：" << hiddenRows.str() << "\n";
        if (!hiddenColumns.str().empty()) out << "  隐藏列：" << hiddenColumns.str() << "\n";
        for (const auto& [r, row] : sheet.rows()) {
            for (const auto& [c, cell] : row.cells) {
                // Every cell with a non-default format gets a line, empty cells included.
                if (cell.format == kDefaultFormat) continue;
                const CellFormat& f = wb.format(cell.format);
                out << "  格式 " << cellName(r, c) << "：" << f.font.name << " " << rounded(f.font.size) << "磅"
                    << (f.font.bold ? " 加粗" : "") << " 水平 " << halignName(f.halign) << " 垂直 "
                    << valignName(f.valign) << (f.wrap ? " 自动换行" : "") << " 边框";
                // One style name per side, in the order of f.borders.
                for (const auto& line : f.borders) out << " " << borderStyleName(line.style);
                out << "\n";
            }
        }
    }
    return out.str();
}

}  // namespace kestrin::spreadsheet
