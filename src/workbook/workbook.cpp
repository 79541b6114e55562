/*
 * Keeps a workbook's sheets as an ordered vector of owned Sheet objects that all share the
 * workbook's single FormatTable, so format ids mean the same thing on every sheet. Adding,
 * inserting and renaming all pass the name through validSheetName and the case-insensitive
 * nameTaken check. They refuse with null or false rather than throwing. Lookups by index or by
 * pointer are linear over the vector, and the const overloads forward to the non-const ones.
 * addLoadedSheet is the loaders' entry point: it throws once the sheet limit is reached and
 * otherwise falls back to generated names when the file's own name is refused.
 */
#include "workbook/workbook.h"

#include <algorithm>

#include "workbook/codecs.h"
#include "workbook/text_codec.h"
#include "workbook/workbook_error.h"

namespace kestrin::spreadsheet {
namespace {

// Sheet names are unique regardless of ASCII letter case.
bool sameSheetName(std::string_view a, std::string_view b) {
    // Names of different byte length never match, because the folding below changes only the bytes
    // A–Z and keeps the length; non-ASCII bytes must match exactly.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

bool validSheetName(std::string_view name) {
    // Length is counted in UTF-16 units, not bytes: a name of 31 Chinese characters is 93 UTF-8
    // bytes but 31 units, so it passes.
    const std::size_t length = utf16Length(name);
    if (length == 0 || length > 31) return false;
    // front() and back() are valid here because an empty name was already refused by the length
    // check.
    if (name.front() == '\'' || name.back() == '\'') return false;
    return name.find_first_of(":\\/?*[]") == std::string_view::npos;
}

// Moving the workbook moves only the unique_ptr, so the FormatTable keeps its address; this
// matters because each Sheet is constructed with that address.
Workbook::Workbook(FileFormat format) : format_(format), formats_(std::make_unique<FormatTable>()) {}
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;
Workbook::~Workbook() = default;

Sheet* Workbook::sheet(int index) {
    // Any index out of range, negative ones included, gives null.
    return index >= 0 && index < sheetCount() ? sheets_[static_cast<std::size_t>(index)].get() : nullptr;
}

// The const_cast is harmless because the non-const overload only reads.
const Sheet* Workbook::sheet(int index) const { return const_cast<Workbook*>(this)->sheet(index); }

Sheet* Workbook::findSheet(std::string_view name) {
    // No sheet can have an empty name, since validSheetName refuses it, so the search is skipped.
    if (name.empty()) return nullptr;
    for (auto& s : sheets_) {
        // This is an exact byte comparison, unlike the case-insensitive comparison used when a
        // name is given.
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

const Sheet* Workbook::findSheet(std::string_view name) const { return const_cast<Workbook*>(this)->findSheet(name); }

int Workbook::sheetIndex(const Sheet& sheet) const {
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        // The match is by identity, not by name: a same-named sheet of another workbook gives -1.
        if (sheets_[i].get() == &sheet) return static_cast<int>(i);
    }
    return -1;
}

bool Workbook::nameTaken(std::string_view name, const Sheet* except) const {
    for (const auto& s : sheets_) {
        // except lets a rename keep the sheet's own name, or change only its letter case, without
        // colliding with itself.
        if (s.get() != except && sameSheetName(s->name(), name)) return true;
    }
    return false;
}

Sheet* Workbook::addSheet(std::string_view name) { return insertSheet(sheetCount(), name); }

Sheet* Workbook::insertSheet(int index, std::string_view name) {
    // index == sheetCount() is allowed and appends. Every check comes before the allocation, so a
    // refused insert leaves the workbook untouched.
    if (!validSheetName(name) || nameTaken(name, nullptr) || index < 0 || index > sheetCount()) return nullptr;
    // The sheet is built with this workbook's format table, so the format ids it holds refer to
    // this workbook's formats.
    auto sheet = std::unique_ptr<Sheet>(new Sheet(std::string(name), formats_.get()));
    return sheets_.insert(sheets_.begin() + index, std::move(sheet))->get();
}

Sheet* Workbook::copySheet(const Sheet& source, std::string_view name) {
    // The copy is appended and named first; if the name is refused, nothing else is done.
    Sheet* copy = addSheet(name);
    if (!copy) return nullptr;
    copy->setDefaultColumnWidth(source.defaultColumnWidth());
    copy->setDefaultRowHeight(source.defaultRowHeight());
    copy->setVisibility(source.visibility());
    copy->extras() = source.extras();
    // rows() is ordered by row index, so its last key plus one is the row count; trailing rows
    // with no entry are not counted.
    const int rows = source.rows().empty() ? 0 : source.rows().rbegin()->first + 1;
    int columns = source.columnCount();
    // Column runs widen the block past the columns that hold cells, so the formatting of empty
    // columns is copied too.
    if (!source.columnRuns().empty()) columns = std::max(columns, source.columnRuns().back().last + 1);
    for (const auto& m : source.merges()) columns = std::max(columns, m.lastColumn + 1);
    int mergeRows = rows;
    // Merges can reach past both rows and columns. For example, rows up to index 4 and a merge
    // A1:B10 give mergeRows 10 and columns 2, so the block is 0..9 × 0..1.
    for (const auto& m : source.merges()) mergeRows = std::max(mergeRows, m.lastRow + 1);
    if (mergeRows > 0) {
        // A sheet with rows but no columns still gets a one-column block, so the range is never
        // inverted.
        columns = std::max(columns, 1);
        copy->copyBlock(source, CellRange{0, mergeRows - 1, 0, columns - 1}, 0, 0);
    }
    return copy;
}

bool Workbook::removeSheet(int index) {
    if (index < 0 || index >= sheetCount()) return false;
    // Erasing destroys the sheet, so any pointer to it obtained from sheet() or findSheet()
    // dangles afterwards.
    sheets_.erase(sheets_.begin() + index);
    return true;
}

bool Workbook::renameSheet(int index, std::string_view name) {
    Sheet* s = sheet(index);
    if (!s || !validSheetName(name) || nameTaken(name, s)) return false;
    // The checks above are the only guard on the new name.
    s->name_ = std::string(name);
    return true;
}

Sheet* addLoadedSheet(Workbook& workbook, std::string_view wanted, int number) {
    // The limit is checked before any name is tried, so a file with too many sheets fails with a
    // WorkbookError.
    if (workbook.sheetCount() >= kMaxLoadedSheets) throw WorkbookError("工作表数量过多");
    // The file's own name is tried first; it can be refused as invalid or as a case-insensitive
    // duplicate.
    if (Sheet* sheet = workbook.addSheet(wanted)) return sheet;
    for (int k = 1;; ++k) {
        // Fallback names use the entry's 1-based number: for number 3 the names tried are Sheet3,
        // Sheet3_2, Sheet3_3 and so on. Each try is a new name and the workbook holds finitely
        // many sheets, so the loop ends.
        const std::string name = "Sheet" + std::to_string(number) + (k > 1 ? "_" + std::to_string(k) : "");
        if (Sheet* sheet = workbook.addSheet(name)) return sheet;
    }
}

}  // namespace kestrin::spreadsheet
