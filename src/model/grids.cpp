/*
 * Implements the TextGrid operations over a fixed two-dimensional string array. The count is kept
 * by hand, apart from the cells, and countFilled recounts the cells without reading that count.
 */
#include "model/grids.h"

#include <utility>

namespace kestrin {

bool TextGrid::set(int day, int period, std::string text) {
    if (!IsValidSlot(day, period)) return false;
    cells_[day][period] = std::move(text);
    ++count_;
    return true;
}

bool TextGrid::setCountingNonEmpty(int day, int period, std::string text) {
    if (!IsValidSlot(day, period)) return false;
    const bool counts = !text.empty();
    cells_[day][period] = std::move(text);
    if (counts) ++count_;
    return true;
}

bool TextGrid::clear(int day, int period) {
    if (!IsValidSlot(day, period)) return false;
    std::string& cell = cells_[day][period];
    if (cell.empty()) return false;
    cell.clear();
    // The floor stops a count lowered through setCount or addToCount from going negative.
    if (count_ > 0) --count_;
    return true;
}

void TextGrid::clearAll() {
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kMaxPeriods; ++p) cells_[d][p].clear();
    count_ = 0;
}

bool TextGrid::put(int day, int period, std::string text) {
    if (!IsValidSlot(day, period)) return false;
    // A failed clear of an empty cell is ignored. With count 5 and a filled cell, clear gives 4
    // and storing a non-empty text gives 5 again.
    clear(day, period);
    return setCountingNonEmpty(day, period, std::move(text));
}

bool TextGrid::move(int fromDay, int fromPeriod, int toDay, int toPeriod) {
    if (!IsValidSlot(fromDay, fromPeriod) || !IsValidSlot(toDay, toPeriod)) return false;
    std::string& source = cells_[fromDay][fromPeriod];
    if (source.empty()) return false;
    // Without this check, moving a cell onto itself would move the string out and then clear it,
    // losing the lesson.
    if (fromDay == toDay && fromPeriod == toPeriod) return true;
    cells_[toDay][toPeriod] = std::move(source);
    source.clear();
    return true;
}

int TextGrid::countFilled() const {
    int n = 0;
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kMaxPeriods; ++p) n += cells_[d][p].empty() ? 0 : 1;
    return n;
}

}  // namespace kestrin
