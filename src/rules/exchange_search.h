// Freeing a slot for a lesson by moving other lessons. The quick form only
// moves the lessons that keep the lesson's teacher busy; the full form then
// also shifts lessons of the class along chains of moves. Both return the
// slot the caller should place the lesson at, or (0, 0).
//
// Every move made is legal at the moment it is made, and moves are not
// undone: a search that finally fails may still have rearranged lessons.
#pragma once

#include "model/school_model.h"
#include "rules/exchange_slots.h"

namespace kestrin {

// A new place for the lesson the teacher gives at `s` (the caller moves it
// there, swapping with the lesson found at the new place). On the way it may
// itself make one swap through CanExChangeX2.
DayPeriod CanExChangeX(SchoolModel& m, const Teacher& teacher, DayPeriod s, const RuleContext& context = {});

// Moves the lesson the teacher gives at `s` away by one swap inside its class.
bool CanExChangeX2(SchoolModel& m, const Teacher& teacher, DayPeriod s, const RuleContext& context = {});

// The quick form: a free, open slot of the class where the lesson fits with
// at least minGrade, made free for the teacher if need be.
DayPeriod ExBlankCourseX(SchoolModel& m, const Teacher& teacher, SchoolClass& c, const CourseHours& entry, int minGrade,
                         const RuleContext& context = {});

// The full form, at the school's quality mode: the quick search first, then
// chains of moves inside the class that end at a candidate slot.
DayPeriod FindSlotWithChain(SchoolModel& m, SchoolClass& c, const CourseHours& entry, const Teacher& teacher);

// Step 2 of the quick form over given candidate and empty slots.
DayPeriod FreeTeacherAtCandidate(SchoolModel& m, const Teacher& teacher, const ExchangeSlotList& candidates,
                                 const ExchangeSlotList& empty, const RuleContext& context = {});

}  // namespace kestrin
