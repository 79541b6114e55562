// Substitution (代课) reached from the teacher view's context menu on a
// lesson: the lesson's course in its class goes to another teacher, with
// every lesson of it (SubstituteTeacher does the timetables).
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <string_view>

namespace kestrin {

// "代课…" on a lesson: `newName` takes over the course in the class from its
// present teacher. The entry names the new teacher afterwards when the
// substitution went through.
bool SubstituteInClass(SchoolModel& m, std::string_view className, std::string_view course, std::string_view newName,
                       Prompter& prompter);

}  // namespace kestrin
