// The regular placement of one class's lessons: the entry with the highest
// priority first, one lesson at a time, each at a slot chosen in up to three
// passes of falling placement grade with the exchange search as fallback;
// an entry that finds no slot goes with its remaining lessons to the pending
// area. The early and evening phases run the same loop on their own hours.
#pragma once

#include "rules/exchange_slots.h"
#include "scheduler/run_state.h"

#include <vector>

namespace kestrin {

// Places the class's remaining lessons (or sends them to the pending area).
void ScheduleRegularLessons(SchedulingRun& run, SchoolClass& c);

// The entry to place next, or null. Entries in `passedOver` are left alone.
CourseHours* PickNextCourse(SchedulingRun& run, SchoolClass& c, const std::vector<const CourseHours*>& passedOver = {});

// Unplaced lessons of the teacher over the whole school.
int TeacherRemainingLoad(const SchoolModel& m, std::string_view teacher);

// A slot for the next lesson of the entry, or (0, 0).
DayPeriod ChooseSlot(SchedulingRun& run, SchoolClass& c, const CourseHours& entry, const Teacher& teacher);

// Fills the run's grid with the free slots where the lesson may stand with
// at least the given grade.
void CollectCandidates(SchedulingRun& run, const SchoolClass& c, const CourseHours& entry, int minGrade);

// A main course takes the earliest period of the week (earliest day among
// equals); a minor course a random candidate.
DayPeriod PickCandidate(SchedulingRun& run, const CourseHours& entry);
// The k-th candidate in day-major order, k drawn from the run's generator.
DayPeriod PickRandomCandidate(SchedulingRun& run);

// Writes one lesson into the class and teacher timetables.
void PlaceLesson(SchedulingRun& run, Teacher& teacher, SchoolClass& c, CourseHours& entry, DayPeriod at);

// Puts the entry's remaining whole lessons into the pending area.
void SendToPending(SchedulingRun& run, const CourseHours& entry, SchoolClass& c);
// Whether the entry's lessons wait in the class's pending area.
bool IsPending(const CourseHours& entry, const SchoolClass& c);

// Sets each entry's placed counter to its lessons in periods first..last.
void RecountPlaced(SchoolClass& c, int first, int last);

}  // namespace kestrin
