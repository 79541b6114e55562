// How many of a class's lessons stand in its timetable, wait in its
// pending area, or are in neither (lost for want of pending room, or left
// by a missing teacher).
#pragma once

#include "model/school_model.h"

namespace kestrin {

struct LessonTally {
    int required = 0;  // whole weekly, early and evening lessons of every entry
    int placed = 0;    // of those, lessons in the timetable
    int pending = 0;   // of those, lessons in the pending area
    int missing = 0;   // neither placed nor pending
    int surplus = 0;   // lessons beyond the weekly hours, in the timetable or pending
};

// An odd/even-week course counts one lesson per half-hour; each half of a
// pair cell or pair text counts for its own course.
LessonTally TallyLessons(const SchoolClass& c);

}  // namespace kestrin
