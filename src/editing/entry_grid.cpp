/*
 * Lists the entry grids' rows and columns and splits pasted spreadsheet text into cells.
 * EntryGridRows takes classes grade by grade from the model, EntryGridColumns takes course names
 * in the course step's order, and SplitPastedBlock turns text into rows of cells.
 */
#include "editing/entry_grid.h"

namespace kestrin {

std::vector<GridRow> EntryGridRows(const SchoolModel& m) {
    std::vector<GridRow> rows;
    for (const Grade& g : m.grades)
        for (const SchoolClass& c : m.classes)
            if (c.gradeName == g.name) rows.push_back({c.name, g.name});
    // Second pass: classes whose grade name matches no grade were skipped by the first loop and
    // are appended here, keeping their own grade name.
    for (const SchoolClass& c : m.classes)
        if (!m.FindGrade(c.gradeName)) rows.push_back({c.name, c.gradeName});
    return rows;
}

std::vector<std::string> EntryGridColumns(const CourseStep& courses) {
    std::vector<std::string> columns;
    for (const CourseItem& item : courses.courses()) columns.push_back(item.name);
    return columns;
}

std::vector<std::vector<std::string>> SplitPastedBlock(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Only one "\r" is dropped, the one just before "\n" or at the end of the text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string> cells;
        std::size_t from = 0;
        while (true) {
            const std::size_t tab = line.find('\t', from);
            // A trailing tab yields a last empty cell: "a\t" gives {"a", ""}.
            cells.emplace_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
            if (tab == std::string_view::npos) break;
            from = tab + 1;
        }
        rows.push_back(std::move(cells));
        // When the text ends with "\n", start reaches text.size() and the loop stops, so no empty
        // last row is added: "a\tb\r\n" gives one row {"a", "b"}.
        start = end + 1;
    }
    return rows;
}

}  // namespace kestrin
