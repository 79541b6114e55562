// The workbook-per-kind layouts of the export: one sheet per teacher group
// or grade, each timetable of the group in its own copy of the template
// block, side by side or one below the other. Each copy keeps the
// template's widths, heights, formats and merged cells.
#pragma once

#include "workbook/workbook_io.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kestrin::spreadsheet {

// Fills one timetable into the block whose top-left corner is given.
using BlockFill = std::function<void(Sheet&, CellPos)>;

struct BookGroup {
    std::string name;  // becomes the sheet name (made valid and unique)
    std::vector<BlockFill> tables;
};

// The template block: every used row and column of the template's first sheet.
CellRange TemplateBlock(const Sheet& templateSheet);

// Where the n-th (0-based) block of a sheet starts.
CellPos BlockOffset(const CellRange& block, int n, bool sideBySide);

// Builds the workbook from the template (its first sheet is the template
// sheet and is left out of the result) and saves it as .xls.
SaveResult WriteGroupedBook(const Workbook& templateBook, const std::vector<BookGroup>& groups, bool sideBySide,
                            const std::filesystem::path& path, const std::function<void()>& afterEachTable);

}  // namespace kestrin::spreadsheet
