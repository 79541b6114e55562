/*
 * Routes each class and teacher cell operation to the matching TextGrid of the record, and keeps
 * the class pending area as a 1-based array of slots where an empty string marks a free slot.
 * Reads go through one helper that turns an out-of-range slot or an empty cell into an empty
 * optional, so callers never index a grid with an unchecked slot.
 */
#include "model/cell_ops.h"

#include <cstdlib>
#include <utility>

namespace kestrin {

namespace {
std::optional<std::string> cellOf(const TextGrid& grid, int day, int period) {
    // The slot is tested first because at() indexes the array without any bounds check.
    if (!IsValidSlot(day, period) || grid.at(day, period).empty()) return std::nullopt;
    return grid.at(day, period);
}
}  // namespace

bool SetClassCell(SchoolClass& c, int day, int period, std::string text) {
    return c.timetable.set(day, period, std::move(text));
}
bool ClearClassCell(SchoolClass& c, int day, int period) { return c.timetable.clear(day, period); }
void ClearClassTimetable(SchoolClass& c) { c.timetable.clearAll(); }
std::optional<std::string> GetClassCell(const SchoolClass& c, int day, int period) {
    return cellOf(c.timetable, day, period);
}

bool SetFixedCell(SchoolClass& c, int day, int period, std::string text) {
    return c.fixedLessons.set(day, period, std::move(text));
}
bool ClearFixedCell(SchoolClass& c, int day, int period) { return c.fixedLessons.clear(day, period); }
void ClearFixedLessons(SchoolClass& c) { c.fixedLessons.clearAll(); }
std::optional<std::string> GetFixedCell(const SchoolClass& c, int day, int period) {
    return cellOf(c.fixedLessons, day, period);
}

bool SetTeacherCell(Teacher& t, int day, int period, std::string text) {
    // Any call with day 0 or period 0 is taken as a write to the count, and the text itself is not
    // stored: text "3" adds 3, and text without leading digits adds 0 because atoi returns 0. It
    // reports success whatever the other coordinate is.
    if (day == 0 || period == 0) {
        t.timetable.addToCount(std::atoi(text.c_str()));
        return true;
    }
    return t.timetable.setCountingNonEmpty(day, period, std::move(text));
}
bool ClearTeacherCell(Teacher& t, int day, int period) { return t.timetable.clear(day, period); }
std::optional<std::string> GetTeacherCell(const Teacher& t, int day, int period) {
    return cellOf(t.timetable, day, period);
}
bool MoveTeacherCell(Teacher& t, int fromDay, int fromPeriod, int toDay, int toPeriod) {
    return t.timetable.move(fromDay, fromPeriod, toDay, toPeriod);
}

// Empties every lesson in place and keeps the restricted slots; the count
// ends at 0 as restricted slots are not lessons. (Building a fresh local grid
// here crashes clang 14, which the fuzz targets are built with.)
void ClearTeacherTimetable(Teacher& t) {
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kMaxPeriods; ++p)
            if (t.timetable.at(d, p) != kRestrictedCell) t.timetable.clear(d, p);
    t.timetable.setCount(0);
}

bool AddPending(SchoolClass& c, std::string text) {
    for (int i = 1; i <= kPendingSlots; ++i) {
        // Slots are scanned from 1, so the text lands in the lowest free slot. It is not compared
        // with the texts already stored, so the same text can fill several slots.
        if (c.pending[i].empty()) {
            c.pending[i] = std::move(text);
            return true;
        }
    }
    return false;
}

bool RemovePending(SchoolClass& c, std::string_view text) {
    for (int i = 1; i <= kPendingSlots; ++i) {
        // Matching is by substring, so "语文" empties the first slot whose text merely contains it.
        // Only that one slot is emptied, even when later slots also match.
        if (!c.pending[i].empty() && c.pending[i].find(text) != std::string::npos) {
            c.pending[i].clear();
            return true;
        }
    }
    return false;
}

int PendingCount(const SchoolClass& c) {
    int n = 0;
    for (int i = 1; i <= kPendingSlots; ++i) n += c.pending[i].empty() ? 0 : 1;
    return n;
}

const std::string& GetPending(const SchoolClass& c, int slot) {
    // A function-local static gives an out-of-range slot a reference that stays valid after the
    // function returns.
    static const std::string kEmpty;
    return slot >= 1 && slot <= kPendingSlots ? c.pending[slot] : kEmpty;
}

}  // namespace kestrin
