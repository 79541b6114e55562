// "待排课自动放入": every pending lesson of every class is put into the first
// slot that takes it, without regard to how the course or the teacher's
// week is spread. A teacher busy with another class at a free slot of this
// class may have that other lesson shifted within its own class.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"
#include "rules/exchange_slots.h"

namespace kestrin {

// The number of pending lessons placed.
int PlacePendingLessons(SchoolModel& m, Prompter& prompter);

// A slot for a plain pending lesson of the class: the first empty open slot
// where teacher and course may have it; when the teacher teaches another
// class there, that lesson is swapped away inside its class first. (0, 0)
// when no slot works. Limits, progress and concentration are not tested.
DayPeriod FindFreeSlotForPending(SchoolModel& m, Teacher& teacher, SchoolClass& c, const CourseHours& entry);

}  // namespace kestrin
