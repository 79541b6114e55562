// Substitution (代课): another teacher takes over one course of one class,
// with every lesson of it already in the timetable: the class cells, the
// fixed lessons, both teachers' cells and the pending lessons change
// together, or nothing changes when the new teacher is busy at one of them.
// Reached from the teacher view's context menu on a lesson.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <string_view>

namespace kestrin {

// Gives the entry's lessons from `oldName` to `newName` and the entry to
// the new teacher. True also when there was nothing to move (a name empty,
// a teacher unknown, a class without lessons: the entry then changes
// nothing here); false with the reason told and nothing changed.
bool SubstituteCourseTeacher(SchoolModel& m, SchoolClass& c, CourseHours& entry, std::string_view oldName,
                             std::string_view newName, Prompter& prompter);

// "代课…" on a lesson: `newName` takes over the course in the class from its
// present teacher. The entry names the new teacher afterwards when the
// substitution went through.
bool SubstituteInClass(SchoolModel& m, std::string_view className, std::string_view course, std::string_view newName,
                       Prompter& prompter);

}  // namespace kestrin
