// UTF-8 (how every text lives in memory) to and from UTF-16 (how both
// workbook formats count and, for .xls, store characters).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrin::spreadsheet {

// Malformed UTF-8 becomes U+FFFD; so does an unpaired surrogate in UTF-16.
std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);
std::size_t utf16Length(std::string_view utf8);
// The text with every malformed sequence, surrogate and code point beyond
// U+10FFFF replaced by U+FFFD; valid text comes back unchanged.
std::string validUtf8(std::string_view text);

}  // namespace kestrin::spreadsheet
