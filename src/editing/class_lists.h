// Classes by grade and what a class holds of a course: shared by the data
// entry steps and the condition pages.
#pragma once

#include "model/school_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// The classes of a grade in model order.
std::vector<SchoolClass*> ClassesOfGrade(SchoolModel& m, std::string_view gradeName);
std::vector<const SchoolClass*> ClassesOfGrade(const SchoolModel& m, std::string_view gradeName);

// A lesson stands in the class timetable (fixed lessons stand there too).
bool ClassHasLessons(const SchoolClass& c);

// The course is in the class's timetable, fixed lessons or pending area
// (either half of an odd/even pair counts).
bool ClassHasLessonsOf(const SchoolClass& c, std::string_view course);

// The teacher gives a lesson waiting in the class's pending area.
bool PendingNamesTeacher(const SchoolClass& c, std::string_view teacher);

}  // namespace kestrin
