/*
 * Derives the initial letters of names. A name's UTF-8 is decoded into characters and its blanks
 * are dropped. Each character is then mapped to a letter by one of three means: Latin letters map
 * to themselves, a surname table covers the first character, and a segment table covers the rest.
 * NameInitials upper-cases the result, and FilterByNameInitials matches typed letters against a
 * list of names.
 */
#include "reports/name_initials.h"

#include "reports/name_initials_table.h"

#include <algorithm>
#include <utility>

namespace kestrin {

namespace {

// Characters whose reading as a surname starts with another letter than
// their most common reading.
constexpr std::pair<char32_t, char> kSurnameInitials[] = {
    {U'单', 's'}, {U'曾', 'z'}, {U'解', 'x'}, {U'区', 'o'}, {U'仇', 'q'}, {U'朴', 'p'}, {U'查', 'z'},
    {U'乐', 'y'}, {U'翟', 'z'}, {U'覃', 'q'}, {U'召', 's'}, {U'种', 'c'}, {U'秘', 'b'}, {U'澹', 't'},
    {U'隗', 'w'}, {U'繁', 'p'}, {U'句', 'g'}, {U'长', 'c'}, {U'重', 'c'}, {U'员', 'y'},
};

// Decodes the characters of a UTF-8 text; a broken sequence yields U+FFFD.
std::vector<char32_t> decodeCharacters(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        // An invalid lead byte, or a sequence running past the end, yields U+FFFD and advances one
        // byte.
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F for one extra byte, 0x0F for two, 0x07
        // for three.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(ok ? c : 0xFFFD);
        // After a bad continuation byte, only one byte is consumed, so the following bytes are
        // read again as new leads.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

std::vector<char32_t> nameWithoutBlanks(std::string_view name) {
    std::vector<char32_t> chars = decodeCharacters(name);
    // Removes ASCII spaces, tabs and ideographic spaces.
    std::erase_if(chars, [](char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; });
    return chars;
}

std::string lowerInitials(const std::vector<char32_t>& chars) {
    std::string out;
    for (std::size_t i = 0; i < chars.size(); ++i)
        if (auto letter = CharacterInitial(chars[i], i == 0)) out.push_back(*letter);
    return out;
}

}  // namespace

std::optional<char> CharacterInitial(char32_t c, bool firstOfName) {
    if (c >= U'a' && c <= U'z') return static_cast<char>(c);
    if (c >= U'A' && c <= U'Z') return static_cast<char>(c - U'A' + U'a');
    if (c == U'〇') return 'l';
    // The surname readings apply only to a name's first character: 单 first gives 's', and later in
    // the name it falls through to the segment table.
    if (firstOfName)
        for (auto [surname, letter] : kSurnameInitials)
            if (surname == c) return letter;
    using detail::kInitialSegments;
    const auto* end = kInitialSegments + detail::kInitialSegmentCount;
    // The last segment that starts at or before c.
    const auto* seg = std::upper_bound(kInitialSegments, end, c,
                                       [](char32_t v, const detail::InitialSegment& s) { return v < s.first; });
    if (seg == kInitialSegments) return std::nullopt;
    --seg;
    // A character past the end of that segment has no letter.
    if (c - seg->first >= seg->length) return std::nullopt;
    const char letter = seg->letters[c - seg->first];
    // Within a segment, '.' marks a character that has no letter.
    if (letter == '.') return std::nullopt;
    return letter;
}

std::string NameInitials(std::string_view name) {
    std::string out = lowerInitials(nameWithoutBlanks(name));
    // CharacterInitial only returns a to z, so this shift yields A to Z.
    for (char& ch : out) ch = static_cast<char>(ch - 'a' + 'A');
    return out;
}

std::vector<std::size_t> FilterByNameInitials(const std::vector<std::string>& names, std::string_view typed) {
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::vector<char32_t> chars = nameWithoutBlanks(names[i]);
        // Empty input keeps every index.
        if (typed.empty()) {
            kept.push_back(i);
            continue;
        }
        // A single typed letter is compared, as typed, with the first character's initial under
        // the surname reading, so an upper-case letter never matches.
        if (typed.size() == 1) {
            const auto first = chars.empty() ? std::nullopt : CharacterInitial(chars.front(), true);
            if (first && *first == typed.front()) kept.push_back(i);
            continue;
        }
        // With two or more letters, the name's character count must equal the typed length. The
        // first name whose leading initials (up to 3) match is returned alone; no other names are
        // returned.
        if (chars.size() != typed.size()) continue;
        const std::string initials = lowerInitials(chars);
        const std::size_t compared = std::min<std::size_t>(typed.size(), 3);
        // For example, typed "zsf" and a 3-character name with initials "zsf" returns that index;
        // with 4 typed letters, only the first 3 are compared.
        if (initials.size() >= 2 && initials.size() >= compared &&
            initials.compare(0, compared, typed.substr(0, compared)) == 0)
            return {i};
    }
    return kept;
}

}  // namespace kestrin
