/*
 * Converts between 0-based row and column numbers and A1 text, with column letters read
 * case-insensitively and checked against kMaxColumns, and row numbers checked against kMaxRows.
 */
#include "workbook/cell_range.h"

namespace kestrin::spreadsheet {

std::string columnName(int column) {
    std::string s;
    // Letters are a base-26 count without a zero digit: column 27 becomes c = 28, giving 'B' and
    // then c = 1 giving 'A', so "AB".
    for (int c = column + 1; c > 0; c = (c - 1) / 26) {
        s.insert(s.begin(), static_cast<char>('A' + (c - 1) % 26));
    }
    return s;
}

std::optional<int> columnFromName(std::string_view letters) {
    // Three letters reach the last column, so longer runs are rejected before they are added up.
    if (letters.empty() || letters.size() > 3) return std::nullopt;
    int n = 0;
    for (char ch : letters) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (ch < 'A' || ch > 'Z') return std::nullopt;
        n = n * 26 + (ch - 'A' + 1);
    }
    // "XFD" gives 16384, the last column, returned as 16383; "XFE" is past the limit and rejected.
    if (n > kMaxColumns) return std::nullopt;
    return n - 1;
}

std::string cellName(int row, int column) { return columnName(column) + std::to_string(row + 1); }

std::optional<CellPos> parseCellName(std::string_view ref) {
    std::size_t i = 0;
    // "$B$3" reads like "B3"; a '$' is allowed only before the letters and before the digits.
    if (!ref.empty() && ref[0] == '$') ++i;
    const std::size_t letters = i;
    while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'))) ++i;
    const auto column = columnFromName(ref.substr(letters, i - letters));
    if (!column) return std::nullopt;
    if (i < ref.size() && ref[i] == '$') ++i;
    // At most seven digits, enough for 1048576, so the sum below cannot overflow; no digits at all
    // is rejected.
    if (i == ref.size() || ref.size() - i > 7) return std::nullopt;
    long row = 0;
    for (; i < ref.size(); ++i) {
        if (ref[i] < '0' || ref[i] > '9') return std::nullopt;
        row = row * 10 + (ref[i] - '0');
    }
    if (row < 1 || row > kMaxRows) return std::nullopt;
    return CellPos{static_cast<int>(row - 1), *column};
}

std::string rangeName(const CellRange& r) {
    return cellName(r.firstRow, r.firstColumn) + ":" + cellName(r.lastRow, r.lastColumn);
}

std::optional<CellRange> parseRangeName(std::string_view ref) {
    const auto colon = ref.find(':');
    const auto a = parseCellName(ref.substr(0, colon));
    // Without a colon the single cell is a one-cell range, so "B2" means B2:B2.
    const auto b = colon == std::string_view::npos ? a : parseCellName(ref.substr(colon + 1));
    if (!a || !b) return std::nullopt;
    CellRange r{a->row, b->row, a->column, b->column};
    // Reversed corners such as "D1:A1" fail valid() and give no range.
    if (!r.valid()) return std::nullopt;
    return r;
}

}  // namespace kestrin::spreadsheet
