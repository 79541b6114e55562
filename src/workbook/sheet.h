// One worksheet: cells holding text or a number with a format, merged
// blocks, column widths and row heights, hidden rows and columns.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "workbook/cell_format.h"
#include "workbook/cell_range.h"
#include "workbook/format_table.h"

namespace kestrin::spreadsheet {

enum class CellKind : std::uint8_t { Empty, Text, Number };

struct Cell {
    CellKind kind = CellKind::Empty;  // Empty with a format is a formatted blank
    double number = 0.0;
    std::string text;
    FormatId format = kDefaultFormat;
};

// Width in character units of the default font's digit, as both formats store it.
inline constexpr double kStandardColumnWidth = 8.43;
inline constexpr double kStandardRowHeight = 13.5;  // points

struct RowInfo {
    std::optional<double> height;  // points; none = the sheet's default height
    bool customHeight = false;     // the user set it (not fitted to the text)
    bool hidden = false;
    std::optional<FormatId> format;
    std::uint8_t outlineLevel = 0;
    bool operator==(const RowInfo&) const = default;
};

struct ColumnInfo {
    std::optional<double> width;  // characters; none = the sheet's default width
    bool hidden = false;
    std::optional<FormatId> format;
    std::uint8_t outlineLevel = 0;
    bool operator==(const ColumnInfo&) const = default;
};

// Consecutive columns that share one ColumnInfo.
struct ColumnRun {
    int first = 0;
    int last = 0;
    ColumnInfo info;
};

struct SheetRow {
    RowInfo info;
    std::vector<std::pair<int, Cell>> cells;  // sorted by column
};

enum class SheetVisibility : std::uint8_t { Visible, Hidden, VeryHidden };

// Parts of a sheet this component does not model (print setup, window and
// zoom) kept as the file carried them, so that a template saved in its own
// format prints and opens as before.
struct RawRecord {
    std::uint16_t type = 0;
    std::vector<std::uint8_t> data;
};
struct SheetExtras {
    std::vector<RawRecord> xlsPageSetup;  // margins, header and footer, print setup
    std::vector<RawRecord> xlsView;       // window, zoom, frozen panes, selection
    std::string xlsxSheetProperties;      // <sheetPr>
    std::string xlsxViews;                // <sheetViews>
    std::string xlsxPrint;                // <printOptions> .. <colBreaks>
};

class Workbook;

class Sheet {
public:
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    const std::string& name() const { return name_; }

    // Reading. A number cell reads as its shortest decimal text ("42", "3.5");
    // a text cell reads as a number when the whole text is one, else 0.
    CellKind kind(int row, int column) const;
    const Cell* cell(int row, int column) const;
    std::string text(int row, int column) const;
    double number(int row, int column) const;

    // Writing keeps the cell's format unless one is given. Positions outside
    // the sheet are refused (false).
    bool setText(int row, int column, std::string_view text);
    bool setText(int row, int column, std::string_view text, FormatId format);
    bool setNumber(int row, int column, double value);
    bool setNumber(int row, int column, double value, FormatId format);
    void clearValue(int row, int column);  // keeps the format
    void removeCell(int row, int column);  // value and format

    FormatId formatId(int row, int column) const;
    const CellFormat& format(int row, int column) const;
    bool setFormatId(int row, int column, FormatId format);
    FormatId setFormat(int row, int column, const CellFormat& format);

    // Merged blocks. A block that overlaps another or covers one cell is refused.
    bool merge(const CellRange& range);
    bool unmerge(const CellRange& range);
    std::optional<CellRange> mergeAt(int row, int column) const;
    const std::vector<CellRange>& merges() const { return merges_; }

    // Column widths in characters, row heights in points.
    double columnWidth(int column) const;
    void setColumnWidth(int first, int last, double width);
    bool columnHidden(int column) const;
    void setColumnHidden(int first, int last, bool hidden);
    ColumnInfo columnInfo(int column) const;
    void setColumnInfo(int first, int last, const ColumnInfo& info);
    const std::vector<ColumnRun>& columnRuns() const { return columns_; }

    double rowHeight(int row) const;
    void setRowHeight(int row, double points);
    bool rowHidden(int row) const;
    void setRowHidden(int row, bool hidden);
    RowInfo rowInfo(int row) const;
    void setRowInfo(int row, const RowInfo& info);

    std::optional<double> defaultColumnWidth() const { return defaultColumnWidth_; }
    void setDefaultColumnWidth(std::optional<double> width) { defaultColumnWidth_ = width; }
    std::optional<double> defaultRowHeight() const { return defaultRowHeight_; }
    void setDefaultRowHeight(std::optional<double> height) { defaultRowHeight_ = height; }

    // One past the last row and column holding a cell (a formatted blank counts).
    int rowCount() const;
    int columnCount() const;
    const std::map<int, SheetRow>& rows() const { return rows_; }

    // Copies a block of `source` (this or another sheet, of any workbook) to
    // the block starting at (row, column): values, formats, merges wholly
    // inside the block, and the widths and heights of the block's columns and
    // rows. Cells empty in the source become empty here.
    bool copyBlock(const Sheet& source, const CellRange& range, int row, int column);

    SheetVisibility visibility() const { return visibility_; }
    void setVisibility(SheetVisibility v) { visibility_ = v; }
    SheetExtras& extras() { return extras_; }
    const SheetExtras& extras() const { return extras_; }
    const FormatTable& formats() const { return *formats_; }

private:
    friend class Workbook;
    Sheet(std::string name, FormatTable* formats) : name_(std::move(name)), formats_(formats) {}

    Cell* findCell(int row, int column);
    Cell& cellAt(int row, int column);  // creates
    FormatId importFormat(const Sheet& source, FormatId id);

    std::string name_;
    FormatTable* formats_;
    std::map<int, SheetRow> rows_;
    std::vector<ColumnRun> columns_;
    std::vector<CellRange> merges_;
    std::optional<double> defaultColumnWidth_;
    std::optional<double> defaultRowHeight_;
    SheetVisibility visibility_ = SheetVisibility::Visible;
    SheetExtras extras_;
};

// Shortest decimal text of a number: 42 -> "42", 3.5 -> "3.5".
std::string numberText(double value);
// The number a whole text spells (blanks around it allowed), if any.
std::optional<double> parseNumber(std::string_view text);

}  // namespace kestrin::spreadsheet
