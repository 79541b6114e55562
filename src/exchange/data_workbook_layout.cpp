/*
 * Shared helpers for both sides of the data workbook. The feature flag texts map to the values
 * -1..2 and back, and header rows and closing rows are written. ListWriter lays out a list sheet
 * one row per append, and cells are read as truncated integers, one-decimal hours or names in
 * normal form. NameKey builds that normal form by dropping blanks and control characters and then
 * passing the result through NormaliseBrackets, so every name read on the import side takes the
 * same form.
 */
#include "exchange/data_workbook_layout.h"

#include <cmath>

namespace kestrin::data_workbook {

namespace {
constexpr std::array<std::string_view, 4> kFlagTexts = {"不排", "最差", "一般", "适合"};
constexpr double kLargestCount = 1e9;
}  // namespace

std::string_view FeatureFlagText(int value) {
    // A value outside -1..2 is written as 最差, which FeatureFlagValue reads back as 0; for example
    // 5 becomes 最差 and then 0.
    if (value < -1 || value > 2) return kFlagTexts[1];
    const int index = value + 1;  // 0..3
    return kFlagTexts[static_cast<std::size_t>(index)];
}

// The value is the text's index minus one: 不排 at index 0 gives -1, 适合 at index 3 gives 2, and any
// other text falls through to 0.
int FeatureFlagValue(std::string_view text) {
    for (std::size_t i = 0; i < kFlagTexts.size(); ++i)
        if (text == kFlagTexts[i]) return static_cast<int>(i) - 1;
    return 0;
}

void WriteHeaders(spreadsheet::Sheet& sheet, std::initializer_list<std::string_view> headers, int firstColumn) {
    int column = firstColumn;
    for (std::string_view h : headers) sheet.setText(0, column++, h);
}

void WriteClosingRow(spreadsheet::Sheet& sheet, int row, int columns) {
    for (int c = 0; c < columns; ++c) sheet.setText(row, c, "");
}

ListWriter::ListWriter(spreadsheet::Sheet& sheet, std::initializer_list<std::string_view> headers)
    : sheet_(sheet), width_(static_cast<int>(headers.size())) {
    WriteHeaders(sheet, headers);
}

// Numbers are always written, 0 included; an empty text writes no cell, but the column still
// advances so later values keep their columns.
void ListWriter::append(std::initializer_list<Value> values) {
    int column = 0;
    for (const Value& v : values) {
        if (v.isNumber)
            sheet_.setNumber(row_, column, v.number);
        else if (!v.text.empty())
            sheet_.setText(row_, column, v.text);
        ++column;
    }
    // The destructor writes the closing row at row_, so it lands right after the last appended
    // row.
    ++row_;
}

int CellInt(const spreadsheet::Sheet& sheet, int row, int column) {
    const double v = sheet.number(row, column);
    // Non-finite values and values beyond 1e9 read as 0, which keeps the int cast in range;
    // otherwise the value is cut toward zero, so 3.9 gives 3 and -2.7 gives -2.
    if (!std::isfinite(v) || std::fabs(v) > kLargestCount) return 0;
    return static_cast<int>(std::trunc(v));
}

float CellHours(const spreadsheet::Sheet& sheet, int row, int column) {
    const double v = sheet.number(row, column);
    if (std::isnan(v)) return -1;  // refused like a negative count
    // Huge values are clamped to plus or minus 1e9, not to 0, so any upper-bound check still
    // refuses them.
    if (std::fabs(v) > kLargestCount) return static_cast<float>(v > 0 ? kLargestCount : -kLargestCount);
    // A hair of tolerance keeps 2.3 from becoming 2.2 through binary fractions.
    return static_cast<float>(std::trunc(v * 10 + (v >= 0 ? 1e-6 : -1e-6)) / 10);
}

std::string RemoveAll(std::string text, std::string_view what) {
    // An empty `what` matches at every position and erasing nothing would never advance, so it
    // returns at once.
    if (what.empty()) return text;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
    return text;
}

std::string CellName(const spreadsheet::Sheet& sheet, int row, int column) { return NameKey(sheet.text(row, column)); }

namespace {
std::string replaceAll(const std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    // Each pass copies the stretch before the match and then the replacement, and resumes after
    // the match, so a replacement is never searched again.
    for (auto hit = text.find(from); hit != std::string::npos; hit = text.find(from, at)) {
        out.append(text, at, hit - at);
        out.append(to);
        at = hit + from.size();
    }
    out.append(text, at, std::string::npos);
    return out;
}
}  // namespace

std::string NameKey(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    constexpr std::string_view kFullWidthBlank = "\xE3\x80\x80";
    for (std::size_t i = 0; i < text.size();) {
        // The full-width blank is skipped whole before the byte test. Every other byte is kept
        // only if it is above a space and is not DEL, so spaces, tabs and line breaks drop out
        // while the bytes of multi-byte characters stay.
        if (text.substr(i, kFullWidthBlank.size()) == kFullWidthBlank) {
            i += kFullWidthBlank.size();
            continue;
        }
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch > ' ' && ch != 0x7F) out.push_back(text[i]);
        ++i;
    }
    return NormaliseBrackets(std::move(out));
}

// For example "一年级（3）班" becomes "一年级(3)班".
std::string NormaliseBrackets(std::string text) { return replaceAll(replaceAll(text, "（", "("), "）", ")"); }

std::string StripBrackets(std::string text) {
    for (std::string_view b : {"(", ")", "（", "）"}) text = RemoveAll(std::move(text), b);
    return text;
}

}  // namespace kestrin::data_workbook
