/*
 * Converts between UTF-8 and GB18030 through two iconv descriptors opened once per TextCodec and
 * closed by its destructor. Pure ASCII passes through unchanged; anything else goes through
 * convert, which grows its output buffer as needed and puts a replacement in place of each byte it
 * cannot convert, so a conversion never fails. A descriptor keeps state between calls, so convert
 * resets it first.
 */
#include "persist/text_codec.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace kestrin {

namespace {
// ASCII bytes are the same in UTF-8 and GB18030, so such text needs no conversion.
bool isAscii(std::string_view s) {
    for (unsigned char ch : s)
        if (ch >= 0x80) return false;
    return true;
}
iconv_t openOrThrow(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("GB18030 text conversion is not available");
    return cd;
}
}  // namespace

// Throws if either direction is missing in the system's iconv.
TextCodec::TextCodec() : toGbk_(openOrThrow("GB18030", "UTF-8")), fromGbk_(openOrThrow("UTF-8", "GB18030")) {}

TextCodec::~TextCodec() {
    iconv_close(static_cast<iconv_t>(toGbk_));
    iconv_close(static_cast<iconv_t>(fromGbk_));
}

std::string TextCodec::toGbk(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);
    return convert(toGbk_, utf8, "?");
}

std::string TextCodec::fromGbk(std::string_view gbk) {
    if (isAscii(gbk)) return std::string(gbk);
    return convert(fromGbk_, gbk, "\xEF\xBF\xBD");
}

std::string TextCodec::convert(void* handle, std::string_view in, std::string_view replacement) {
    iconv_t cd = static_cast<iconv_t>(handle);
    // Resets the descriptor's shift state left by an earlier call.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    // Starts at 4 bytes per input byte plus 8; E2BIG below doubles it.
    out.resize(in.size() * 4 + 8);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    while (srcLeft > 0) {
        // A call that does not fail has consumed all input.
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            const size_t used = static_cast<size_t>(dst - out.data());
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = out.size() - used;
            continue;
        }
        // EILSEQ or EINVAL (a cut-off sequence at the end): replace one byte.
        const size_t used = static_cast<size_t>(dst - out.data());
        // Makes room for the replacement when the buffer is nearly full.
        if (dstLeft < replacement.size()) {
            out.resize(out.size() + replacement.size() + 16);
            dst = out.data() + used;
            dstLeft = out.size() - used;
        }
        for (char ch : replacement) *dst++ = ch;
        dstLeft -= replacement.size();
        // Skips one input byte and retries, so each unconvertible byte gives its own replacement;
        // a damaged two-byte character can give two.
        ++src;
        --srcLeft;
    }
    // Trims the buffer to the bytes written.
    out.resize(static_cast<size_t>(dst - out.data()));
    return out;
}

}  // namespace kestrin
