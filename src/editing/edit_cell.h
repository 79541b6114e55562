// A cell of the class view: a (day, period) of the week, or a row of the
// pending column (1 = top).
#pragma once

#include "rules/exchange_slots.h"

namespace kestrin {

struct EditCell {
    int day = 0;
    int period = 0;
    int pendingRow = 0;

    static EditCell slot(int day, int period) { return {day, period, 0}; }
    static EditCell pending(int row) { return {0, 0, row}; }
    bool isPending() const { return pendingRow > 0; }
    DayPeriod dayPeriod() const { return {day, period}; }
    bool operator==(const EditCell&) const = default;
};

}  // namespace kestrin
