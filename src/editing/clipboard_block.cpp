/*
 * Builds clipboard text from grid cells or a whole printed sheet. Both paths pass each row through
 * AppendLine, which joins fields with tabs, ends the row in "\r\n" and quotes fields through
 * Field.
 */
#include "editing/clipboard_block.h"

#include <algorithm>
#include <climits>

namespace kestrin {
namespace {

// Quotes a cell that would otherwise break the block's lines or cells.
std::string Field(const std::string& text) {
    // Text with no tab, CR, LF or quote is returned as is; otherwise each quote is doubled, so a"b
    // becomes "a""b".
    if (text.find_first_of("\t\r\n\"") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char ch : text) {
        if (ch == '"') quoted += '"';
        quoted += ch;
    }
    return quoted + "\"";
}

void AppendLine(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += '\t';
        out += Field(fields[i]);
    }
    out += "\r\n";
}

}  // namespace

std::string TabSeparatedBlock(const std::vector<GridCellText>& cells, const std::vector<std::string>& columnHeaders) {
    if (cells.empty()) return {};
    // The bounds start at the opposite int extremes so the first cell sets all four. For example,
    // cells at (2,3) and (4,1) give rows 2..4 and columns 1..3, a 3×3 block.
    int top = INT_MAX, left = INT_MAX, bottom = INT_MIN, right = INT_MIN;
    for (const GridCellText& c : cells) {
        top = std::min(top, c.row);
        bottom = std::max(bottom, c.row);
        left = std::min(left, c.column);
        right = std::max(right, c.column);
    }
    const int width = right - left + 1;
    std::vector<std::vector<std::string>> block(bottom - top + 1, std::vector<std::string>(width));
    // When two cells share a position, the text of the later one is kept.
    for (const GridCellText& c : cells) block[c.row - top][c.column - left] = c.text;
    std::string out;
    if (!columnHeaders.empty()) {
        std::vector<std::string> headers(width);
        for (int c = left; c <= right; ++c)
            if (c >= 0 && c < static_cast<int>(columnHeaders.size())) headers[c - left] = columnHeaders[c];
        AppendLine(out, headers);
    }
    for (const auto& row : block) AppendLine(out, row);
    return out;
}

std::string TabSeparatedSheet(const PrintSheet& sheet) {
    std::string out;
    AppendLine(out, sheet.columnHeaders);
    const bool labelled = !sheet.rowHeaders.empty();
    for (std::size_t r = 0; r < sheet.cells.size(); ++r) {
        std::vector<std::string> fields;
        // Rows beyond the row headers lead with an empty field so their cells stay under the right
        // column headers.
        if (labelled) fields.push_back(r < sheet.rowHeaders.size() ? sheet.rowHeaders[r] : "");
        fields.insert(fields.end(), sheet.cells[r].begin(), sheet.cells[r].end());
        AppendLine(out, fields);
    }
    return out;
}

}  // namespace kestrin
