/*
 * Normalises names typed during data entry and checks them against the rules that let grade and
 * course names be read back. Blanks are either removed everywhere or trimmed from both ends, with
 * the UTF-8 full-width space treated as one blank. Grade and odd/even course names are checked,
 * and lists of names are joined for questions.
 */
#include "editing/entry_names.h"

#include "editing/entry_messages.h"
#include "model/cell_text.h"

namespace kestrin {

std::string RemoveBlanks(std::string_view text) {
    static constexpr std::string_view kWideSpace = "\xE3\x80\x80";  // U+3000
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // The three-byte full-width space is tested before the single ASCII byte, so it is skipped
        // whole and the bytes of other multi-byte characters are copied through unchanged.
        if (text.substr(i, kWideSpace.size()) == kWideSpace) {
            i += kWideSpace.size();
            continue;
        }
        const char ch = text[i++];
        if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n') out += ch;
    }
    return out;
}

std::string TrimBlanks(std::string_view text) {
    static constexpr std::string_view kWideSpace = "\xE3\x80\x80";
    auto blankAt = [&](std::size_t at, bool back) -> std::size_t {
        const std::string_view rest = back ? text.substr(0, at) : text.substr(at);
        if (rest.empty()) return 0;
        if (back ? rest.ends_with(kWideSpace) : rest.starts_with(kWideSpace)) return kWideSpace.size();
        const char ch = back ? rest.back() : rest.front();
        return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' ? 1 : 0;
    };
    std::size_t from = 0, to = text.size();
    while (from < to)
        if (const std::size_t n = blankAt(from, false); n > 0)
            from += n;
        else
            break;
    while (to > from)
        if (const std::size_t n = blankAt(to, true); n > 0)
            to -= n;
        else
            break;
    return std::string(text.substr(from, to - from));
}

Result CheckGradeName(std::string_view name) {
    // Only opening brackets are searched for, both the ASCII and the full-width form.
    if (name.find('(') != std::string_view::npos || name.find("（") != std::string_view::npos)
        return Result::Fail(entry_text::kGradeBracket);
    if (name.find("班") != std::string_view::npos) return Result::Fail(entry_text::kGradeBan);
    return Result::Ok();
}

bool IsMixedOddEvenName(std::string_view name) {
    // True only when both "单周" and "双周" are present as ContainsAfterFirst finds them; a name
    // holding just one of them is not mixed.
    return ContainsAfterFirst(name, "单周") && ContainsAfterFirst(name, "双周");
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) {
        // A separator is added only once output exists, so leading empty names leave no ";": {"",
        // "a"} gives "a".
        if (!out.empty()) out += ";";
        out += n;
    }
    return out;
}

}  // namespace kestrin
