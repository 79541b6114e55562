// Merged-class lessons: one teacher gives one course to up to five classes at
// the same slot. Each class cell holds teacher ":" course; the teacher's cell
// holds the class names joined by "-", ":" and the course. Such a lesson
// moves, leaves and returns in all classes of its group at once.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"
#include "rules/exchange_slots.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// The first merged-group row naming the class and the course, or 0.
int FindMergedGroup(const SchoolModel& m, std::string_view className, std::string_view course);

// The existing classes of a merged-group row, in column order.
std::vector<SchoolClass*> MergedGroupClasses(SchoolModel& m, int row);

// The names of the group's existing classes joined by " ", as questions name them.
std::string MergedGroupNames(SchoolModel& m, int row);

// The teacher's cell text of a merged lesson: class names joined by "-", ":", course.
std::string MergedTeacherText(const std::vector<SchoolClass*>& classes, std::string_view course);

// Places the group's lesson at the slot in every class. Without fromPending
// the lesson becomes a fixed lesson. Refuses with nothing changed.
bool PlaceMergedLesson(SchoolModel& m, int row, int day, int period, bool interactive, bool fromPending,
                       Prompter& prompter);

// Takes the group's lesson at the slot out of every class into its pending
// area. Refuses, changing nothing, when the teacher is missing or locked or
// when some class has no pending room left.
bool MergedToPending(SchoolModel& m, int row, int day, int period, Prompter& prompter);

// Swaps the group's lesson at `from` with whatever stands at `to`, in every
// class at once; the first class that may not tells why and nothing changes.
bool MoveMergedLesson(SchoolModel& m, int row, DayPeriod from, DayPeriod to, Prompter& prompter);

}  // namespace kestrin
