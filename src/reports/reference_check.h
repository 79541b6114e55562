// Whether every name the project holds leads somewhere: classes name their
// grade, entries and lessons name teachers and courses that exist, group
// rows and room bindings name class courses that exist, no class course is
// served by two rooms, and every double-period count fits its hours. Read only.
#pragma once

#include "model/school_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// One finding per dangling or ambiguous reference, as the officer reads it;
// empty when the project is sound.
std::vector<std::string> CheckReferences(const SchoolModel& m);

// The rooms whose class list and course list together name this class
// course, in list order. More than one is an ambiguous binding.
std::vector<const PublicRoom*> RoomsServing(const SchoolModel& m, std::string_view className, std::string_view course);

// Whether the double-period count of the entry fits its weekly hours (an
// odd/even course one per half hour, any other course two periods each).
bool DoublePeriodsFitHours(const CourseHours& e);

}  // namespace kestrin
