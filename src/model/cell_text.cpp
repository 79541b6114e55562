/*
 * Splits and builds timetable cell texts by searching bytes for ":" and "-", and returns views
 * into the caller's text. Odd/even markers are looked for only after the first UTF-8 character.
 */
#include "model/cell_text.h"

namespace kestrin {

CellParts SplitCell(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return {text, {}, false};
    return {text.substr(0, colon), text.substr(colon + 1), true};
}

// On false, out is left as it was. On true, its four views point into text, which must outlive
// them: "王芳-语文单周:李明-数学双周" gives 王芳, 语文单周, 李明 and 数学双周.
bool SplitPairCell(std::string_view text, PairParts& out) {
    const CellParts parts = SplitCell(text);
    if (!parts.hasColon) return false;
    const auto dash1 = parts.head.find('-');
    const auto dash2 = parts.tail.find('-');
    if (dash1 == std::string_view::npos || dash2 == std::string_view::npos) return false;
    out.teacher1 = parts.head.substr(0, dash1);
    out.course1 = parts.head.substr(dash1 + 1);
    out.teacher2 = parts.tail.substr(0, dash2);
    out.course2 = parts.tail.substr(dash2 + 1);
    return true;
}

std::size_t FirstCharLength(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t n = 1;
    while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
    return n;
}

bool ContainsAfterFirst(std::string_view text, std::string_view what) {
    if (text.empty()) return false;
    // The search starts after the first character, so a text that begins with `what` does not
    // match at position 0.
    return text.find(what, FirstCharLength(text)) != std::string_view::npos;
}

bool HasOddEvenMarker(std::string_view text) {
    return ContainsAfterFirst(text, "单周") || ContainsAfterFirst(text, "双周");
}

std::string JoinCell(std::string_view head, std::string_view tail) {
    std::string text;
    text.reserve(head.size() + 1 + tail.size());
    return text.append(head).append(":").append(tail);
}

std::string MakeClassCell(std::string_view teacher, std::string_view course) { return JoinCell(teacher, course); }

std::string MakeTeacherCell(std::string_view className, std::string_view course) { return JoinCell(className, course); }

std::string MakePairHalf(std::string_view who, std::string_view course) {
    return std::string(who).append("-").append(course);
}

std::string MakePairCell(std::string_view who1, std::string_view course1, std::string_view who2,
                         std::string_view course2) {
    return JoinCell(MakePairHalf(who1, course1), MakePairHalf(who2, course2));
}

}  // namespace kestrin
