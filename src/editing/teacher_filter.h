// The teacher list of the teacher timetable page: its teaching-research
// group box and the filter by the initials of a name ("zw" for 张伟).
#pragma once

#include "model/school_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

inline constexpr const char* kAllGroups = "所有教研组";

// The group names of the teachers, each once, newest first occurrence on
// top (each name not yet listed goes to the front), then "所有教研组".
std::vector<std::string> TeacherGroupNames(const SchoolModel& m);
// The teachers of a group in model order; "所有教研组" lists them all.
std::vector<std::string> TeachersOfGroup(const SchoolModel& m, std::string_view group);

// The teachers listed for what was typed into the name-initial box (see
// FilterByNameInitials), in model order.
std::vector<std::string> FilterTeachersByInitials(const SchoolModel& m, std::string_view typed);

// The names of `names` (in their order) of teachers of the group ("所有教研组"
// or an empty text keeps every group) whose initials agree with what was typed.
std::vector<std::string> FilterTeacherNames(const SchoolModel& m, const std::vector<std::string>& names,
                                            std::string_view group, std::string_view typed);

}  // namespace kestrin
