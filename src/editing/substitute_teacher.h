// Substitution (代课): another teacher takes over one course of one class.
// The lessons already in the timetable go with it: the class cells, the
// fixed lessons, both teachers' cells and the pending lessons are rewritten
// together, or nothing changes when the new teacher is busy at one of them.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <string_view>

namespace kestrin {

// Gives the entry to `newName`. True when the entry may now name the new
// teacher (also when there was nothing to move); false with the reason told
// through the prompter and nothing changed. The caller sets the entry's
// teacher when either name is empty or a teacher is unknown.
bool SubstituteTeacher(SchoolModel& m, SchoolClass& c, CourseHours& entry, std::string_view oldName,
                       std::string_view newName, Prompter& prompter);

}  // namespace kestrin
