/*
 * Sets and clears the temporary slot marks of a run. ReserveBand marks a period band as reserved
 * in every day of a class, leaving blocked and fixed slots alone. ReleaseRunMarks clears negative
 * marks on every class and teacher. When merging, it first hands the two pending stashes back
 * through the run's addPending, which counts a text that finds no room as lost.
 */
#include "scheduler/run_marks.h"

#include <algorithm>

namespace kestrin {

namespace {

// A run's own mark: below 0 and not a fixed lesson.
void releaseMarks(SlotGrid& g) {
    // Any value below zero other than kSlotFixed goes back to free, whatever mark it holds.
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kMaxPeriods; ++p)
            if (g.at(d, p) < 0 && g.at(d, p) != kSlotFixed) g.at(d, p) = kSlotFree;
}

// Brings a stash back into the pending area and empties it.
void mergeStash(SchedulingRun& run, SchoolClass& c, std::array<std::string, kPendingSlots + 1>& stash) {
    for (std::string& text : stash) {
        // The moved-from string is left valid but unspecified, so it is cleared to leave the stash
        // empty.
        if (!text.empty()) run.addPending(c, std::move(text));
        text.clear();
    }
}

}  // namespace

void ReserveBand(SchoolClass& c, int first, int last) {
    // Clamping makes an empty band harmless: ReserveBand(c, 1, 0) for a school with no early
    // periods touches nothing.
    first = std::max(first, 1);
    last = std::min(last, kMaxPeriods);
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = first; p <= last; ++p) {
            int& s = c.slotState.at(d, p);
            if (s != kSlotBlocked && s != kSlotFixed) s = kSlotReserved;
        }
}

void ReleaseRunMarks(SchedulingRun& run, bool merge) {
    for (SchoolClass& c : run.model.classes) {
        if (merge) {
            // The second stash goes first, so its texts take the lower free pending slots.
            mergeStash(run, c, c.pendingCopy2);
            mergeStash(run, c, c.pendingCopy1);
        }
        releaseMarks(c.slotState);
    }
    for (Teacher& t : run.model.teachers) releaseMarks(t.slotState);
}

}  // namespace kestrin
