// Namespaces, relationship types and value names of the .xlsx parts,
// shared by its reader and writer.
#pragma once

#include <cstdint>
#include <string_view>

namespace kestrin::spreadsheet::xlsx {

// Namespace URIs of the main SpreadsheetML schema and of relationship ids, as the Office Open XML
// standard fixes them.
inline constexpr std::string_view kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// Relationship type URIs; the reader in this namespace matches a type only by its last segment, so
// any prefix before it is accepted.
inline constexpr std::string_view kRelOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr std::string_view kRelWorksheet =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
inline constexpr std::string_view kRelStyles =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr std::string_view kRelSharedStrings =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";
inline constexpr std::string_view kRelTheme =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme";

// A font part without a character set; written back without one.
inline constexpr std::uint8_t kUnstatedCharset = 1;

// Underline code to its `val` name: 2, 0x21 and 0x22 have their own names, and every other code, 0
// and 1 included, gives "single".
inline std::string_view underlineName(std::uint8_t u) {
    switch (u) {
        case 2: return "double";
        case 0x21: return "singleAccounting";
        case 0x22: return "doubleAccounting";
        default: return "single";
    }
}

// Inverse of underlineName, plus "none" as 0; any unknown name reads as 1 ("single"), the same
// value the reader uses for a `<u>` with no `val`.
inline std::uint8_t underlineFromName(std::string_view name) {
    if (name == "none") return 0;
    if (name == "double") return 2;
    if (name == "singleAccounting") return 0x21;
    if (name == "doubleAccounting") return 0x22;
    return 1;
}

}  // namespace kestrin::spreadsheet::xlsx
