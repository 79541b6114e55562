// The teacher list of the teacher timetable page: its teaching-research
// group box and the filter by the initials of a name ("zw" for 张伟).
#pragma once

#include "model/school_model.h"

#include <functional>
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

// The initial letters of a name's characters, upper case.
using InitialsOf = std::function<std::string(std::string_view)>;

// The teachers listed for what was typed into the name-initial box:
// nothing typed lists all; one letter lists every teacher whose first
// character has that initial; two or more letters list the first teacher
// whose name has as many characters as letters and whose initials agree in
// the first three letters. Typed text is compared as it is: upper case
// matches nothing.
std::vector<std::string> FilterTeachersByInitials(const SchoolModel& m, std::string_view typed,
                                                  const InitialsOf& initials);

// The name without ASCII or full-width blanks.
std::string WithoutBlanks(std::string_view name);

}  // namespace kestrin
