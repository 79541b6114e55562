/*
 * Turns one template workbook into a grouped workbook. The template is cloned, and each group gets
 * a copy of the template's first sheet. Each of the group's fill callbacks writes one timetable
 * into its own block. The block is the template's used area, and BlockOffset places block n either
 * n block-widths to the right or n block-heights down. Once every group is filled, the template
 * sheet is removed and the book is saved as .xls.
 */
#include "exchange/timetable_books.h"

#include "exchange/timetable_paths.h"
#include "workbook/workbook_error.h"

#include <algorithm>
#include <optional>

namespace kestrin::spreadsheet {
namespace {

// A copy of the template workbook, page setup and all, through its own bytes.
std::optional<Workbook> CloneBook(const Workbook& book, std::string& error) {
    // Round-tripping through encodeWorkbook and readWorkbook gives a separate Workbook to add
    // sheets to, while the caller's const template stays as passed.
    try {
        LoadResult copy = readWorkbook(encodeWorkbook(book, FileFormat::Xls));
        if (!copy) error = copy.error;
        return std::move(copy.workbook);
    } catch (const WorkbookError& e) {
        error = e.what();
        return std::nullopt;
    }
}

// A copy of the template sheet under the group's name; a name taken by an
// earlier sheet gets "(2)", "(3)" … added.
Sheet* AddGroupSheet(Workbook& book, const Sheet& templateSheet, const std::string& groupName) {
    const std::string base = SafeSheetName(groupName);
    if (Sheet* s = book.copySheet(templateSheet, base)) return s;
    // Suffixes (2) to (999) are tried in turn, and a null from copySheet moves on to the next one.
    // If all of them fail, the group gets no sheet.
    for (int n = 2; n < 1000; ++n)
        if (Sheet* s = book.copySheet(templateSheet, SafeSheetName(base, "(" + std::to_string(n) + ")"))) return s;
    return nullptr;
}

}  // namespace

CellRange TemplateBlock(const Sheet& templateSheet) {
    // Rows and columns run from 0 to count−1. An empty sheet still yields a 1×1 block at A1
    // because of the max with 1.
    return {0, std::max(templateSheet.rowCount(), 1) - 1, 0, std::max(templateSheet.columnCount(), 1) - 1};
}

CellPos BlockOffset(const CellRange& block, int n, bool sideBySide) {
    // Example: a 10-row, 6-column block puts block 2 at column 12 side by side, or at row 20 one
    // below the other.
    return sideBySide ? CellPos{0, n * block.columnCount()} : CellPos{n * block.rowCount(), 0};
}

SaveResult WriteGroupedBook(const Workbook& templateBook, const std::vector<BookGroup>& groups, bool sideBySide,
                            const std::filesystem::path& path, const std::function<void()>& afterEachTable) {
    std::string error;
    std::optional<Workbook> book = CloneBook(templateBook, error);
    if (!book) return {error};
    const Sheet& templateSheet = *book->sheet(0);
    const CellRange block = TemplateBlock(templateSheet);
    for (const BookGroup& group : groups) {
        Sheet* sheet = AddGroupSheet(*book, templateSheet, group.name);
        if (!sheet) return {"无法为“" + group.name + "”建立工作表"};
        for (std::size_t n = 0; n < group.tables.size(); ++n) {
            const CellPos at = BlockOffset(block, static_cast<int>(n), sideBySide);
            // Block 0 is already in place because the sheet was copied from the template. Later
            // blocks first get a copy of the template block, with its formats, at their offset.
            if (n > 0) sheet->copyBlock(templateSheet, block, at.row, at.column);
            group.tables[n](*sheet, at);
            if (afterEachTable) afterEachTable();
        }
    }
    // The template sheet is the source of every copy above, so it is removed only after all groups
    // are built.
    book->removeSheet(0);
    return saveWorkbook(*book, path, FileFormat::Xls);
}

}  // namespace kestrin::spreadsheet
