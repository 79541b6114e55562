// Per-slot grids of classes, teachers and course entries.
//
// Text grids (timetables, fixed lessons) keep the number of filled cells in
// the count cell (day 0, period 0). The count is adjusted by each set and
// clear exactly as the timetable operations prescribe: a set on a filled cell
// still adds one, so callers clear a cell before they set it.
#pragma once

#include "model/time_grid.h"

#include <array>
#include <string>

namespace kestrin {

// Integer grid [day][period], day 0..7 and period 0..Cols-1.
template <int Cols>
struct IntGrid {
    std::array<std::array<int, Cols>, kGridRows> cells{};

    explicit IntGrid(int initial = 0) { fill(initial); }
    void fill(int value) {
        for (auto& row : cells) row.fill(value);
    }
    int& at(int day, int period) { return cells[day][period]; }
    int at(int day, int period) const { return cells[day][period]; }
    bool operator==(const IntGrid&) const = default;
};

using SlotGrid = IntGrid<kGridCols>;          // slotState of classes and teachers
using CourseGrid = IntGrid<kCourseGridCols>;  // slotGrade, slotQuality of course entries

class TextGrid {
public:
    // Raw cell access for days 0..7 and periods 0..15 (no count bookkeeping).
    const std::string& at(int day, int period) const { return cells_[day][period]; }

    int count() const { return count_; }
    // The count cell as the decimal text stored at (0,0).
    std::string countText() const { return std::to_string(count_); }
    void addToCount(int delta) { count_ += delta; }
    void setCount(int value) { count_ = value; }

    // Store a text and add one to the count (even when the cell was filled).
    // Refuses slots outside day 1..7, period 1..15 with false.
    bool set(int day, int period, std::string text);
    // Store a text, adding one to the count only when the text is not empty.
    bool setCountingNonEmpty(int day, int period, std::string text);
    // Empty a filled cell and take one from the count (never below 0).
    // An empty cell or a slot out of range gives false.
    bool clear(int day, int period);
    // Empty every slot of days 1..7 and set the count to 0.
    void clearAll();
    // Empty the cell when filled, then store the text: the count stays right.
    bool put(int day, int period, std::string text);
    // Copy a filled cell to another slot and empty the source; count unchanged.
    bool move(int fromDay, int fromPeriod, int toDay, int toPeriod);
    // The number of filled slots, counted afresh.
    int countFilled() const;

    bool operator==(const TextGrid&) const = default;

private:
    std::array<std::array<std::string, kGridCols>, kGridRows> cells_{};
    int count_ = 0;
};

}  // namespace kestrin
