/*
 * Parses installer package file names and puts version strings in order. CompareVersions walks
 * both versions in step with NextPart, which skips separators and returns the next run of digits
 * or of other characters. ComparePart then judges each pair of parts: numbers by value with
 * leading zeros ignored, a "~" part before anything else, and other text by byte order.
 */
#include "cloud/package_version.h"

#include <regex>

namespace kestrin::cloud {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The next run of digits or of other characters, separators skipped.
std::string_view NextPart(std::string_view& text) {
    while (!text.empty() && (text.front() == '.' || text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    std::size_t n = 0;
    // The kind of run is fixed by its first character, so "3rc1" yields "3", then "rc", then "1".
    bool digits = !text.empty() && IsDigit(text.front());
    while (n < text.size() && IsDigit(text[n]) == digits && text[n] != '.' && text[n] != '-' && text[n] != '+') ++n;
    std::string_view part = text.substr(0, n);
    text.remove_prefix(n);
    return part;
}

int ComparePart(std::string_view a, std::string_view b) {
    bool numA = !a.empty() && IsDigit(a.front());
    bool numB = !b.empty() && IsDigit(b.front());
    if (numA && numB) {
        while (a.size() > 1 && a.front() == '0') a.remove_prefix(1);
        while (b.size() > 1 && b.front() == '0') b.remove_prefix(1);
        // With leading zeros dropped, the longer digit run is the bigger number, so "10" beats "9"
        // with no conversion and no overflow on long runs.
        if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    }
    // "~" sorts before everything, even the end of the version (3.7.0~rc1 < 3.7.0).
    bool tildeA = !a.empty() && a.front() == '~';
    bool tildeB = !b.empty() && b.front() == '~';
    // A side that has run out gives an empty part, and a "~" part sorts before that empty part:
    // "~rc1" against "" returns -1.
    if (tildeA != tildeB) return tildeA ? -1 : 1;
    // For digit runs of equal length, byte order is the same as numeric order.
    return a.compare(b) < 0 ? -1 : (a.compare(b) > 0 ? 1 : 0);
}

}  // namespace

std::optional<PackageName> ParsePackageName(std::string_view fileName) {
    static const std::regex kPattern(R"(([a-z][a-z0-9-]{0,40})_([0-9][0-9A-Za-z.+~-]{0,40})_([a-z0-9]{1,16})\.deb)");
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_match(fileName.begin(), fileName.end(), m, kPattern)) return std::nullopt;
    // A version containing ".." is refused, even though the pattern allows dots.
    if (m[2].str().find("..") != std::string::npos) return std::nullopt;
    return PackageName{m[1].str(), m[2].str(), m[3].str()};
}

int CompareVersions(std::string_view a, std::string_view b) {
    while (!a.empty() || !b.empty()) {
        // Once one side is used up, NextPart keeps returning empty parts for it, so "3.7" against
        // "3.7.0" compares "" with "0" and gives -1.
        if (int c = ComparePart(NextPart(a), NextPart(b)); c != 0) return c;
    }
    return 0;
}

}  // namespace kestrin::cloud
