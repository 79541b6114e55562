/*
 * Stores one worksheet as an ordered map of rows, each row holding its RowInfo and a vector of
 * cells sorted by column. Column settings are sorted, non-overlapping runs, and merges are a flat
 * list. cellAt creates cells on demand, while removeCell and clearValue drop a cell once it holds
 * neither value nor format. A row entry is erased once it has no cells and default info, which
 * keeps the map sparse. Formats are ids into a FormatTable reached through a pointer, and an id
 * outside that table falls back to the default format.
 */
#include "workbook/sheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace kestrin::spreadsheet {
namespace {

// Both limits are exclusive, so valid rows are 0 to kMaxRows - 1.
bool inSheet(int row, int column) { return row >= 0 && row < kMaxRows && column >= 0 && column < kMaxColumns; }

// Returns the first entry whose column is not less than `column`; callers must still check that
// its column matches.
auto findInRow(std::vector<std::pair<int, Cell>>& cells, int column) {
    return std::lower_bound(cells.begin(), cells.end(), column,
                            [](const auto& entry, int c) { return entry.first < c; });
}

}  // namespace

// Negative zero also compares equal to 0.0, so it prints as "0". The loop keeps the first
// precision whose text reads back as the same double. For 3.5, "%.1g" gives "4", which does not
// match, and "%.2g" gives "3.5", which does. Seventeen significant digits always round-trip a
// double.
std::string numberText(double value) {
    if (std::isnan(value) || std::isinf(value)) return {};
    if (value == 0.0) return "0";
    char buf[32];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return buf;
}

// Only spaces and tabs are trimmed. The '+' is dropped because from_chars rejects it. The whole
// remaining text must be consumed, so "12abc" yields nothing. The finiteness check rejects "inf",
// "nan" and values such as "1e999" that overflow.
std::optional<double> parseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// findCell does not modify the sheet; the cast only shares the lookup between the const and
// non-const callers.
const Cell* Sheet::cell(int row, int column) const { return const_cast<Sheet*>(this)->findCell(row, column); }

// Looks a cell up without creating it; an absent row or column gives nullptr.
Cell* Sheet::findCell(int row, int column) {
    auto r = rows_.find(row);
    if (r == rows_.end()) return nullptr;
    auto& cells = r->second.cells;
    auto it = findInRow(cells, column);
    return it != cells.end() && it->first == column ? &it->second : nullptr;
}

// `rows_[row]` creates the row entry. Bounds are not checked here, so callers check inSheet first.
// Appending is the fast path when the sheet is filled left to right; otherwise the new cell is
// inserted at its sorted position so findInRow stays correct.
Cell& Sheet::cellAt(int row, int column) {
    auto& cells = rows_[row].cells;
    if (cells.empty() || cells.back().first < column) return cells.emplace_back(column, Cell{}).second;
    auto it = findInRow(cells, column);
    if (it == cells.end() || it->first != column) it = cells.emplace(it, column, Cell{});
    return it->second;
}

CellKind Sheet::kind(int row, int column) const {
    const Cell* c = cell(row, column);
    return c ? c->kind : CellKind::Empty;
}

// An Empty cell, such as a formatted blank, reads as "", the same as an absent cell.
std::string Sheet::text(int row, int column) const {
    const Cell* c = cell(row, column);
    if (!c) return {};
    switch (c->kind) {
        case CellKind::Text: return c->text;
        case CellKind::Number: return numberText(c->number);
        case CellKind::Empty: break;
    }
    return {};
}

// A text of " 12 " reads as 12, and "abc" reads as 0.
double Sheet::number(int row, int column) const {
    const Cell* c = cell(row, column);
    if (!c) return 0.0;
    if (c->kind == CellKind::Number) return c->number;
    if (c->kind == CellKind::Text) return parseNumber(c->text).value_or(0.0);
    return 0.0;
}

// Only the value changes; the cell's existing format stays as it was.
bool Sheet::setText(int row, int column, std::string_view text) {
    if (!inSheet(row, column)) return false;
    Cell& c = cellAt(row, column);
    c.kind = CellKind::Text;
    c.text.assign(text);
    c.number = 0.0;
    return true;
}

// cellAt finds the cell that setText just made. An id the table does not hold is stored as the
// default.
bool Sheet::setText(int row, int column, std::string_view text, FormatId format) {
    if (!setText(row, column, text)) return false;
    cellAt(row, column).format = format < formats_->size() ? format : kDefaultFormat;
    return true;
}

// Non-finite values are refused, so a stored number always has a decimal text.
bool Sheet::setNumber(int row, int column, double value) {
    if (!inSheet(row, column) || !std::isfinite(value)) return false;
    Cell& c = cellAt(row, column);
    c.kind = CellKind::Number;
    c.number = value;
    c.text.clear();
    return true;
}

bool Sheet::setNumber(int row, int column, double value, FormatId format) {
    if (!setNumber(row, column, value)) return false;
    cellAt(row, column).format = format < formats_->size() ? format : kDefaultFormat;
    return true;
}

// A cell with the default format and no value carries nothing, so it is removed. A cell with
// another format stays as an Empty, formatted blank.
void Sheet::clearValue(int row, int column) {
    Cell* c = findCell(row, column);
    if (!c) return;
    if (c->format == kDefaultFormat) {
        removeCell(row, column);
        return;
    }
    c->kind = CellKind::Empty;
    c->text.clear();
    c->number = 0.0;
}

// The row entry is erased only when it has no cells left and its info is the default.
void Sheet::removeCell(int row, int column) {
    auto r = rows_.find(row);
    if (r == rows_.end()) return;
    auto& cells = r->second.cells;
    auto it = findInRow(cells, column);
    if (it != cells.end() && it->first == column) cells.erase(it);
    if (cells.empty() && r->second.info == RowInfo{}) rows_.erase(r);
}

FormatId Sheet::formatId(int row, int column) const {
    const Cell* c = cell(row, column);
    return c ? c->format : kDefaultFormat;
}

const CellFormat& Sheet::format(int row, int column) const { return formats_->at(formatId(row, column)); }

// An unknown id becomes the default. No cell is created just to hold the default format, but an
// existing cell keeps its entry.
bool Sheet::setFormatId(int row, int column, FormatId format) {
    if (!inSheet(row, column)) return false;
    if (format >= formats_->size()) format = kDefaultFormat;
    Cell* existing = findCell(row, column);
    if (!existing && format == kDefaultFormat) return true;
    (existing ? *existing : cellAt(row, column)).format = format;
    return true;
}

// FormatTable::add reuses the id of an equal format, so repeated calls do not grow the table.
FormatId Sheet::setFormat(int row, int column, const CellFormat& format) {
    const FormatId id = formats_->add(format);
    setFormatId(row, column, id);
    return id;
}

// Checks for overlap with a linear scan of existing merges. An invalid range or a single-cell
// range is refused.
bool Sheet::merge(const CellRange& range) {
    if (!range.valid() || (range.rowCount() == 1 && range.columnCount() == 1)) return false;
    for (const auto& m : merges_) {
        if (m.overlaps(range)) return false;
    }
    merges_.push_back(range);
    return true;
}

// Only an exact match is removed; a range that covers part of a merge removes nothing.
bool Sheet::unmerge(const CellRange& range) {
    auto it = std::find(merges_.begin(), merges_.end(), range);
    if (it == merges_.end()) return false;
    merges_.erase(it);
    return true;
}

// Returns the first merge that contains the cell.
std::optional<CellRange> Sheet::mergeAt(int row, int column) const {
    for (const auto& m : merges_) {
        if (m.contains(row, column)) return m;
    }
    return std::nullopt;
}

// upper_bound finds the first run that starts after `column`, so only the run before it can
// contain the column. With runs [2-4] and [7-9], column 5 lands on [7-9]; stepping back gives
// [2-4], and since 5 > 4 the default is returned.
ColumnInfo Sheet::columnInfo(int column) const {
    auto it = std::upper_bound(columns_.begin(), columns_.end(), column,
                               [](int c, const ColumnRun& run) { return c < run.first; });
    if (it == columns_.begin()) return {};
    --it;
    return column <= it->last ? it->info : ColumnInfo{};
}

// Rebuilds the runs. Runs outside [first, last] are kept. Runs that overlap it keep only their
// parts to the left and right of it. The new run is then added, and the list is re-sorted and
// coalesced. For example, run [0-9] width 10 set to width 12 on [3-5] gives [0-2], [3-5] and
// [6-9].
void Sheet::setColumnInfo(int first, int last, const ColumnInfo& info) {
    first = std::max(first, 0);
    last = std::min(last, kMaxColumns - 1);
    if (first > last) return;
    std::vector<ColumnRun> runs;
    runs.reserve(columns_.size() + 2);
    for (const auto& run : columns_) {
        if (run.last < first || run.first > last) {
            runs.push_back(run);
            continue;
        }
        if (run.first < first) runs.push_back({run.first, first - 1, run.info});
        if (run.last > last) runs.push_back({last + 1, run.last, run.info});
    }
    // Default info is stored as no run, so setting the default clears the columns.
    if (!(info == ColumnInfo{})) runs.push_back({first, last, info});
    std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Neighbours with the same settings become one run.
    columns_.clear();
    for (const auto& run : runs) {
        if (!columns_.empty() && columns_.back().last + 1 == run.first && columns_.back().info == run.info) {
            columns_.back().last = run.last;
        } else {
            columns_.push_back(run);
        }
    }
}

// Falls back from the column's width to the sheet's default width, then to kStandardColumnWidth.
double Sheet::columnWidth(int column) const {
    return columnInfo(column).width.value_or(defaultColumnWidth_.value_or(kStandardColumnWidth));
}

// Each pass takes the longest stretch from c whose info is equal and changes only the width. With
// columns 0-1 hidden and 2-3 default, widening 0-3 gives [0-1] hidden with the new width and [2-3]
// with the new width only.
void Sheet::setColumnWidth(int first, int last, double width) {
    for (int c = std::max(first, 0); c <= std::min(last, kMaxColumns - 1);) {
        // Work run by run so that other settings of each column stay.
        ColumnInfo info = columnInfo(c);
        int end = c;
        while (end + 1 <= std::min(last, kMaxColumns - 1) && columnInfo(end + 1) == info) ++end;
        info.width = width;
        setColumnInfo(c, end, info);
        c = end + 1;
    }
}

bool Sheet::columnHidden(int column) const { return columnInfo(column).hidden; }

// Works stretch by stretch like setColumnWidth, so width and other settings are kept.
void Sheet::setColumnHidden(int first, int last, bool hidden) {
    for (int c = std::max(first, 0); c <= std::min(last, kMaxColumns - 1);) {
        ColumnInfo info = columnInfo(c);
        int end = c;
        while (end + 1 <= std::min(last, kMaxColumns - 1) && columnInfo(end + 1) == info) ++end;
        info.hidden = hidden;
        setColumnInfo(c, end, info);
        c = end + 1;
    }
}

// A row without an entry reads as default info.
RowInfo Sheet::rowInfo(int row) const {
    auto it = rows_.find(row);
    return it == rows_.end() ? RowInfo{} : it->second.info;
}

// Out-of-range rows are ignored. Default info never creates an entry, and an entry left with no
// cells and default info is erased.
void Sheet::setRowInfo(int row, const RowInfo& info) {
    if (row < 0 || row >= kMaxRows) return;
    auto it = rows_.find(row);
    if (it == rows_.end()) {
        if (info == RowInfo{}) return;
        it = rows_.emplace(row, SheetRow{}).first;
    }
    it->second.info = info;
    if (it->second.cells.empty() && info == RowInfo{}) rows_.erase(it);
}

double Sheet::rowHeight(int row) const {
    return rowInfo(row).height.value_or(defaultRowHeight_.value_or(kStandardRowHeight));
}

// Other row settings are kept; the height is marked as set by the user.
void Sheet::setRowHeight(int row, double points) {
    RowInfo info = rowInfo(row);
    info.height = points;
    info.customHeight = true;
    setRowInfo(row, info);
}

// Reads the row's hidden flag; a row without an entry reads as not hidden.
bool Sheet::rowHidden(int row) const { return rowInfo(row).hidden; }

// Other row settings are kept; only the hidden flag changes.
void Sheet::setRowHidden(int row, bool hidden) {
    RowInfo info = rowInfo(row);
    info.hidden = hidden;
    setRowInfo(row, info);
}

// The map is ordered, so the reverse scan stops at the highest row with cells. Rows that hold only
// info do not count.
int Sheet::rowCount() const {
    for (auto it = rows_.rbegin(); it != rows_.rend(); ++it) {
        if (!it->second.cells.empty()) return it->first + 1;
    }
    return 0;
}

// Each row's vector is sorted by column, so its last entry has that row's highest column.
int Sheet::columnCount() const {
    int count = 0;
    for (const auto& [row, data] : rows_) {
        if (!data.cells.empty()) count = std::max(count, data.cells.back().first + 1);
    }
    return count;
}

// A sheet that shares this table keeps the id as it is. Otherwise the format is copied into this
// table, reusing an equal entry; at() reads an unknown source id as the default.
FormatId Sheet::importFormat(const Sheet& source, FormatId id) {
    if (source.formats_ == formats_) return id;
    return formats_->add(source.formats_->at(id));
}

// The target has the range's size at (row, column). Rows 2-4 and columns 1-2 copied to (10, 5)
// give rows 10-12 and columns 5-6, with dr 8 and dc 4. Returns false when either block is not
// valid.
bool Sheet::copyBlock(const Sheet& source, const CellRange& range, int row, int column) {
    const CellRange target{row, row + range.rowCount() - 1, column, column + range.columnCount() - 1};
    if (!range.valid() || !target.valid()) return false;
    const int dr = row - range.firstRow;
    const int dc = column - range.firstColumn;
    // Read everything first: the source may be this sheet, overlapping the target.
    std::vector<std::pair<CellPos, Cell>> cells;
    // Starts at the first source row inside the range and stops past its last row.
    for (auto it = source.rows_.lower_bound(range.firstRow); it != source.rows_.end() && it->first <= range.lastRow;
         ++it) {
        for (const auto& [c, value] : it->second.cells) {
            if (c >= range.firstColumn && c <= range.lastColumn) cells.push_back({{it->first, c}, value});
        }
    }
    std::vector<std::pair<int, RowInfo>> rowInfos;
    // Every row of the range is recorded, even one with default info, so the matching target row
    // takes the source's settings, including clearing them.
    for (int r = range.firstRow; r <= range.lastRow; ++r) rowInfos.emplace_back(r, source.rowInfo(r));
    std::vector<ColumnRun> columnInfos;
    for (const auto& run : source.columns_) {
        const int first = std::max(run.first, range.firstColumn);
        const int last = std::min(run.last, range.lastColumn);
        if (first <= last) columnInfos.push_back({first, last, run.info});
    }
    std::vector<CellRange> blockMerges;
    for (const auto& m : source.merges_) {
        if (m.firstRow >= range.firstRow && m.lastRow <= range.lastRow && m.firstColumn >= range.firstColumn &&
            m.lastColumn <= range.lastColumn) {
            blockMerges.push_back(m);
        }
    }

    // Clears the target block's cells and erases rows left with no cells and default info, so
    // cells empty in the source end up empty here.
    for (auto it = rows_.lower_bound(target.firstRow); it != rows_.end() && it->first <= target.lastRow;) {
        auto& rowCells = it->second.cells;
        std::erase_if(rowCells,
                      [&](const auto& e) { return e.first >= target.firstColumn && e.first <= target.lastColumn; });
        it = rowCells.empty() && it->second.info == RowInfo{} ? rows_.erase(it) : std::next(it);
    }
    // A merge that overlaps the target even partly is removed.
    std::erase_if(merges_, [&](const CellRange& m) { return m.overlaps(target); });

    // Each cell's format is remapped into this sheet's table before the cell is moved to its
    // shifted position.
    for (auto& [pos, value] : cells) {
        value.format = importFormat(source, value.format);
        cellAt(pos.row + dr, pos.column + dc) = std::move(value);
    }
    // Row formats are remapped too. setRowInfo with default info erases a target row that would
    // otherwise be left empty.
    for (auto& [r, info] : rowInfos) {
        if (info.format) info.format = importFormat(source, *info.format);
        setRowInfo(r + dr, info);
    }
    // Clears the target columns first, so columns that are default in the source end up default
    // here.
    setColumnInfo(target.firstColumn, target.lastColumn, ColumnInfo{});
    for (auto& run : columnInfos) {
        if (run.info.format) run.info.format = importFormat(source, *run.info.format);
        setColumnInfo(run.first + dc, run.last + dc, run.info);
    }
    // Copied merges are pushed without merge()'s checks; any target merge overlapping the block
    // was already removed above.
    for (const auto& m : blockMerges) {
        merges_.push_back({m.firstRow + dr, m.lastRow + dr, m.firstColumn + dc, m.lastColumn + dc});
    }
    return true;
}

}  // namespace kestrin::spreadsheet
