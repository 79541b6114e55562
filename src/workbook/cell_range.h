// Cell positions and rectangular blocks; rows and columns count from 0.
// A1 references are the user-visible spelling ("B3" is row 2, column 1).
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace kestrin::spreadsheet {

// The largest sheet either file format can hold (the .xlsx limits).
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;

struct CellPos {
    int row = 0;
    int column = 0;
    auto operator<=>(const CellPos&) const = default;
};

struct CellRange {
    int firstRow = 0;
    int lastRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;

    bool contains(int row, int column) const {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
    bool overlaps(const CellRange& o) const {
        return firstRow <= o.lastRow && o.firstRow <= lastRow && firstColumn <= o.lastColumn &&
               o.firstColumn <= lastColumn;
    }
    bool valid() const {
        return firstRow >= 0 && firstColumn >= 0 && firstRow <= lastRow && firstColumn <= lastColumn &&
               lastRow < kMaxRows && lastColumn < kMaxColumns;
    }
    int rowCount() const { return lastRow - firstRow + 1; }
    int columnCount() const { return lastColumn - firstColumn + 1; }
    auto operator<=>(const CellRange&) const = default;
};

std::string columnName(int column);  // 0 -> "A", 27 -> "AB"
std::optional<int> columnFromName(std::string_view letters);
std::string cellName(int row, int column);  // (0, 0) -> "A1"
std::optional<CellPos> parseCellName(std::string_view ref);
std::string rangeName(const CellRange& range);                  // "A1:D1"
std::optional<CellRange> parseRangeName(std::string_view ref);  // "A1:D1" or "B2"

}  // namespace kestrin::spreadsheet
