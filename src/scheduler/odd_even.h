// Odd/even-week courses: two half-hour courses of a class ("…单周" and
// "…双周") sharing one weekly slot, and pairs of them given as a double
// period.
#pragma once

#include "rules/exchange_slots.h"
#include "scheduler/run_state.h"

#include <string>
#include <vector>

namespace kestrin {

struct OddEvenPair {
    std::string odd;   // the odd-week course
    std::string even;  // the even-week course
    CourseHours* oddEntry = nullptr;
    CourseHours* evenEntry = nullptr;
    bool complete() const { return !odd.empty() && !even.empty(); }
};

// The class's odd- and even-week courses that still need a lesson and do
// not wait in the pending area; entries in `passedOver` are left alone.
OddEvenPair FindOddEvenPair(SchoolClass& c, const std::vector<const CourseHours*>& passedOver = {});

// Odd/even pairs with double periods, one attempt per class.
void ScheduleOddEvenDoubles(SchedulingRun& run);

// A slot where both teachers can give the opposite week of a lesson they
// already give elsewhere at that time, or (0, 0).
DayPeriod PreferredPairSlot(const SchoolModel& m, const SchoolClass& c, const CourseHours& odd,
                            const CourseHours& even);

// Every class's odd/even pairs: one teacher makes a fixed lesson, two
// teachers a marked pair; a pair without a slot goes to the pending area.
void ScheduleOddEvenPairs(SchedulingRun& run);

}  // namespace kestrin
