/*
 * Converts between UTF-8 and UTF-16, repairs UTF-8 and counts UTF-16 units. decodeOne reads one
 * code point and yields U+FFFD for malformed, truncated, overlong, surrogate or out-of-range
 * sequences. appendUtf8 encodes one code point. No function fails: bad input becomes U+FFFD.
 */
#include "workbook/text_codec.h"

namespace kestrin::spreadsheet {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at s[i], advancing i; malformed input gives U+FFFD.
char32_t decodeOne(std::string_view s, std::size_t& i) {
    // The caller must ensure that i < s.size(). A byte below 0x80 is a whole code point.
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // The lead byte gives the number of continuation bytes. A stray continuation byte or a byte of
    // 0xF8 or above yields U+FFFD after consuming only that byte.
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
        min = 0x10000;
    } else
        return kReplacement;
    for (int k = 0; k < extra; ++k) {
        // A missing or non-continuation byte ends the sequence with U+FFFD. That byte is not
        // consumed, so the next call starts there.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    // An overlong form such as C0 80 decodes to 0, which is below min 0x80, so it is rejected like
    // surrogates and values above U+10FFFF.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// A code point at or above U+10000 becomes a surrogate pair. U+1F600 minus 0x10000 is 0xF600,
// which gives high D83D and low DE00.
std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = decodeOne(utf8, i);
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

// A matched high-low pair combines into one code point, and an unpaired surrogate becomes U+FFFD.
// One unit yields at most 3 bytes, which bounds the reserve.
std::string toUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size() * 3);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        appendUtf8(out, cp);
    }
    return out;
}

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t cp = decodeOne(text, i);
        // decodeOne returns U+FFFD both for bad bytes and for a genuine EF BF BD. Comparing the
        // bytes copies a genuine one as it is, while each bad sequence becomes one U+FFFD.
        if (cp == kReplacement && text.substr(start, i - start) != "\xEF\xBF\xBD")
            appendUtf8(out, kReplacement);
        else
            out.append(text, start, i - start);
    }
    return out;
}

// Counts the units toUtf16 would produce, decoding the same way, with 2 units for each code point
// at or above U+10000.
std::size_t utf16Length(std::string_view utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size();) n += decodeOne(utf8, i) >= 0x10000 ? 2 : 1;
    return n;
}

}  // namespace kestrin::spreadsheet
