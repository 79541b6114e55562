#include "model/cell_text.h"

namespace kestrin {

CellParts SplitCell(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return {text, {}, false};
    return {text.substr(0, colon), text.substr(colon + 1), true};
}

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
    return text.find(what, FirstCharLength(text)) != std::string_view::npos;
}

bool IsOddEvenCourse(std::string_view course) {
    return ContainsAfterFirst(course, "单周") || ContainsAfterFirst(course, "双周");
}

}  // namespace kestrin
