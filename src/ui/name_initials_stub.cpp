/*
 * Converts a name to GBK and walks its bytes: each ASCII letter is added upper-cased, and each
 * two-byte character within the table's range adds the letter of the last start code not above it.
 * Every other character adds nothing, and four-byte characters are skipped whole.
 */
#include "ui/name_initials_stub.h"

#include "persist/text_codec.h"

#include <cctype>

namespace kestrin::ui {
namespace {

// First code of each initial within the first GB2312 level.
struct InitialStart {
    unsigned code;
    char letter;
};
constexpr InitialStart kStarts[] = {
    {0xB0A1, 'A'}, {0xB0C5, 'B'}, {0xB2C1, 'C'}, {0xB4EE, 'D'}, {0xB6EA, 'E'}, {0xB7A2, 'F'},
    {0xB8C1, 'G'}, {0xB9FE, 'H'}, {0xBBF7, 'J'}, {0xBFA6, 'K'}, {0xC0AC, 'L'}, {0xC2E8, 'M'},
    {0xC4C3, 'N'}, {0xC5B6, 'O'}, {0xC5BE, 'P'}, {0xC6DA, 'Q'}, {0xC8BB, 'R'}, {0xC8F6, 'S'},
    {0xCBFA, 'T'}, {0xCDDA, 'W'}, {0xCEF4, 'X'}, {0xD1B9, 'Y'}, {0xD4D1, 'Z'},
};
constexpr unsigned kLevelOneEnd = 0xD7F9;

char initialOf(unsigned code) {
    // Codes outside the table's range yield zero, which the caller treats as no letter.
    if (code < kStarts[0].code || code > kLevelOneEnd) return 0;
    char letter = 0;
    // Relies on kStarts being in ascending order: the last start not above the code wins.
    for (const InitialStart& s : kStarts)
        if (code >= s.code) letter = s.letter;
    return letter;
}

}  // namespace

std::string CommonNameInitials(std::string_view name) {
    TextCodec codec;
    const std::string gbk = codec.toGbk(name);
    std::string out;
    for (std::size_t i = 0; i < gbk.size(); ++i) {
        const auto byte = static_cast<unsigned char>(gbk[i]);
        if (byte < 0x80) {
            if (std::isalpha(byte)) out += static_cast<char>(std::toupper(byte));
            continue;
        }
        // A lead byte at the very end has no partner byte and ends the walk.
        if (i + 1 >= gbk.size()) break;
        const auto second = static_cast<unsigned char>(gbk[i + 1]);
        if (second >= '0' && second <= '9') {  // a four-byte character: no initial known here
            // Together with the loop's own increment this skips all four bytes.
            i += 3;
            continue;
        }
        // Lead byte in the high half, second byte in the low half; the extra increment below steps
        // past the second byte.
        const unsigned code = byte * 256u + static_cast<unsigned char>(gbk[i + 1]);
        ++i;
        if (const char letter = initialOf(code)) out += letter;
    }
    return out;
}

}  // namespace kestrin::ui
