#include "exchange/timetable_paths.h"

#include "model/cell_text.h"

#include <algorithm>

namespace kestrin::spreadsheet {
namespace {

// Room left for "课表.xls" and a temporary suffix within a 255-byte file name.
constexpr std::size_t kMaxComponentBytes = 200;

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Characters no file name may hold here or on the removable disks that carry
// timetables to the print room.
bool IsPathSpecial(char c) {
    switch (c) {
        case '/':
        case '\\':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|': return true;
        default: return false;
    }
}

bool IsSheetSpecial(char c) {
    switch (c) {
        case ':':
        case '\\':
        case '/':
        case '?':
        case '*':
        case '[':
        case ']': return true;
        default: return false;
    }
}

// Cuts a UTF-8 text to at most `maxChars` characters and `maxBytes` bytes,
// never inside a character.
std::string CutText(std::string_view text, std::size_t maxChars, std::size_t maxBytes) {
    std::size_t bytes = 0;
    std::size_t chars = 0;
    while (bytes < text.size() && chars < maxChars) {
        const std::size_t len = FirstCharLength(text.substr(bytes));
        if (len == 0 || bytes + len > maxBytes) break;
        bytes += len;
        ++chars;
    }
    return std::string(text.substr(0, bytes));
}

template <typename Special>
std::string ReplaceSpecial(std::string_view name, Special special) {
    std::string out;
    out.reserve(name.size());
    for (const char c : name) out.push_back(IsControl(static_cast<unsigned char>(c)) || special(c) ? '_' : c);
    return out;
}

bool OnlyDots(std::string_view s) { return s.find_first_not_of('.') == std::string_view::npos; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Device names other systems reserve whatever extension follows them:
// "CON", "nul.txt", "COM1" and the like cannot be files or folders there.
bool IsReservedDeviceName(std::string_view name) {
    std::string stem(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    std::transform(stem.begin(), stem.end(), stem.begin(), AsciiLower);
    if (stem == "con" || stem == "prn" || stem == "aux" || stem == "nul") return true;
    return stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt")) && stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

std::string SafePathComponent(std::string_view name) {
    std::string out = CutText(ReplaceSpecial(name, IsPathSpecial), kMaxComponentBytes, kMaxComponentBytes);
    if (OnlyDots(out)) out.assign(std::max<std::size_t>(out.size(), 1), '_');
    // Other systems drop a trailing dot or blank, and refuse device names.
    if (out.back() == '.' || out.back() == ' ') out.back() = '_';
    if (IsReservedDeviceName(out)) out.insert(0, 1, '_');
    return out;
}

std::string CaseFoldedPath(const std::filesystem::path& path) {
    std::string key = path.string();
    std::transform(key.begin(), key.end(), key.begin(), AsciiLower);
    return key;
}

std::string SafeSheetName(std::string_view name, std::string_view suffix) {
    constexpr std::size_t kMaxSheetChars = 31;
    const std::size_t room = suffix.size() < kMaxSheetChars ? kMaxSheetChars - suffix.size() : 0;
    std::string out = CutText(ReplaceSpecial(name, IsSheetSpecial), room, std::string::npos);
    if (!out.empty() && out.front() == '\'') out.front() = '_';
    if (out.empty()) out.assign(1, '_');
    out += ReplaceSpecial(suffix, IsSheetSpecial);
    if (out.back() == '\'') out.back() = '_';
    return out;
}

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    const bool same = std::filesystem::equivalent(a, b, ec);
    return !ec && same;
}

}  // namespace kestrin::spreadsheet
