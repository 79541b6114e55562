/*
 * Totals a class's lessons over its entries, capping placed and pending so that together they
 * never exceed an entry's required count, and counting anything above it as surplus.
 */
#include "scheduler/unplaced_lessons.h"

#include "reports/invariant_check.h"

#include <algorithm>

namespace kestrin {

LessonTally TallyLessons(const SchoolClass& c) {
    LessonTally tally;
    c.forEachEntry([&](const CourseHours& e) {
        const int required = RequiredLessons(e);
        const EntryLessons n = CountEntryLessons(c, e);
        const int placed = std::min(required, n.inTimetable);
        // Example: with 4 required, 3 in the timetable and 2 pending, placed is 3, pending 1,
        // missing 0 and surplus 1.
        const int pending = std::min(required - placed, n.pending);
        tally.required += required;
        tally.placed += placed;
        tally.pending += pending;
        tally.missing += required - placed - pending;
        tally.surplus += std::max(0, n.inTimetable + n.pending - required);
    });
    return tally;
}

}  // namespace kestrin
