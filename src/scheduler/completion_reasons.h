// Why a pending lesson cannot go: first a counting bound that no timetable
// can beat (the teacher's lessons exceed the slots open to the teacher and
// allowed for the courses, the class's main courses or the course itself
// need more slots of the required grade than exist, the course's daily or
// per-period maxima sum below its weekly hours), otherwise the rules that
// refuse the lesson's best slots, in the words of the slot check.
#pragma once

#include "scheduler/completion_view.h"

#include <string>

namespace kestrin {

// The strongest reason the pass can name for the pending lesson `id`.
std::string PendingLessonReason(TimetableView& v, int id);

// The counting bound that keeps the lesson out, or "" when none does.
std::string CountingBound(const TimetableView& v, const ViewLesson& lesson);

}  // namespace kestrin
