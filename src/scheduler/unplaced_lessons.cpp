#include "scheduler/unplaced_lessons.h"

#include "model/cell_text.h"
#include "rules/counting.h"

#include <algorithm>

namespace kestrin {

namespace {

// Lessons a week the entry asks for, over all three bands.
int requiredLessons(const CourseHours& e) {
    const float day = HasOddEvenMarker(e.course) ? 2 * e.weeklyHours : e.weeklyHours;
    return std::max(0, static_cast<int>(day)) + std::max(0, static_cast<int>(e.earlyHours)) +
           std::max(0, static_cast<int>(e.eveningHours));
}

}  // namespace

LessonTally TallyLessons(const SchoolClass& c) {
    LessonTally tally;
    c.forEachEntry([&](const CourseHours& e) {
        const int required = requiredLessons(e);
        int inCells = 0;
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxPeriods; ++p) inCells += LessonsOfCourseInCell(c.timetable.at(d, p), e.course);
        int waiting = 0;
        for (int i = 1; i <= kPendingSlots; ++i) waiting += LessonsOfCourseInCell(c.pending[i], e.course);
        const int placed = std::min(required, inCells);
        const int pending = std::min(required - placed, waiting);
        tally.required += required;
        tally.placed += placed;
        tally.pending += pending;
        tally.missing += required - placed - pending;
    });
    return tally;
}

}  // namespace kestrin
