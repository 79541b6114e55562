// Blocks of grid cells as the text a spreadsheet program pastes: one line
// per row ending in "\r\n", cells separated by tabs. A cell whose text holds
// a tab, a line break or a double quote is put in double quotes with its
// quotes doubled, so it lands in one cell.
#pragma once

#include "editing/print_sheets.h"

#include <string>
#include <vector>

namespace kestrin {

struct GridCellText {
    int row = 0;
    int column = 0;
    std::string text;
};

// The smallest rectangle holding every given cell; cells inside it that
// were not given stay empty. With column headers (one per grid column) the
// headers of the rectangle's columns come first as their own line.
std::string TabSeparatedBlock(const std::vector<GridCellText>& cells,
                              const std::vector<std::string>& columnHeaders = {});

// A whole printed table: the column headers, then every row led by its row
// header when the sheet has row headers.
std::string TabSeparatedSheet(const PrintSheet& sheet);

}  // namespace kestrin
