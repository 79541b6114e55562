// A workbook's sheets and cell values as plain lines, so that the data
// workbook import can be fuzzed behind the codecs: mutations change names,
// numbers and texts instead of breaking a container.
//
//   #sheet name            starts a sheet
//   row<TAB>column<TAB>text   a text cell
//   row<TAB>column<TAB>=number   a number cell
#pragma once

#include "workbook/workbook.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kestrin::fuzz {

// Largest row and column a line may name: the data sheets stay far below.
inline constexpr int kLargestTextRow = 4000;
inline constexpr int kLargestTextColumn = 300;

inline std::string WorkbookAsText(const spreadsheet::Workbook& book) {
    std::string text;
    for (int s = 0; s < book.sheetCount(); ++s) {
        const spreadsheet::Sheet& sheet = *book.sheet(s);
        text += "#" + sheet.name() + "\n";
        for (int r = 0; r < sheet.rowCount(); ++r)
            for (int c = 0; c < sheet.columnCount(); ++c) {
                const spreadsheet::Cell* cell = sheet.cell(r, c);
                if (!cell || cell->kind == spreadsheet::CellKind::Empty) continue;
                text += std::to_string(r) + "\t" + std::to_string(c) + "\t";
                text += cell->kind == spreadsheet::CellKind::Number ? "=" + std::to_string(cell->number) : cell->text;
                text += "\n";
            }
    }
    return text;
}

namespace detail {
inline bool readIndex(std::string_view& line, int largest, int& value) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return false;
    const auto [end, ec] = std::from_chars(line.data(), line.data() + tab, value);
    line.remove_prefix(tab + 1);
    return ec == std::errc() && end == line.data() - 1 && value >= 0 && value <= largest;
}
}  // namespace detail

// Lines that make no sense are skipped.
inline spreadsheet::Workbook WorkbookFromText(std::string_view text) {
    spreadsheet::Workbook book;
    spreadsheet::Sheet* sheet = nullptr;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.starts_with("#")) {
            sheet = book.addSheet(line.substr(1));
            continue;
        }
        int row = 0, column = 0;
        if (!sheet || !detail::readIndex(line, kLargestTextRow, row) ||
            !detail::readIndex(line, kLargestTextColumn, column))
            continue;
        if (line.starts_with("="))
            sheet->setNumber(row, column, std::strtod(std::string(line.substr(1)).c_str(), nullptr));
        else
            sheet->setText(row, column, line);
    }
    return book;
}

}  // namespace kestrin::fuzz
