// Fixed lessons (固定课): lessons pinned by hand to one slot of a class before
// scheduling. A fixed lesson stands in the class timetable, the teacher's
// timetable and the class's fixed-lesson grid, its slot is locked (−4) for
// the class and the teacher and its course is marked 不排 there, so that a
// scheduling run builds around it and the hand edits leave it alone until
// it is converted back into an ordinary lesson.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <string>
#include <string_view>

namespace kestrin {

// Fixes the course's lesson (with its teacher) at the slot of the class.
// Every refusal is told; a Yes/No question answered No refuses too.
bool FixLesson(SchoolModel& m, std::string_view className, int day, int period, std::string_view course,
               Prompter& prompter);
// Fixes the course alone, without a teacher ("无教师").
bool FixNoTeacherLesson(SchoolModel& m, std::string_view className, int day, int period, std::string_view course,
                        Prompter& prompter);
// Fixes an odd/even pair of the class's two half-hour courses at the slot;
// a half without a teacher asks for a name (that teacher is added when new,
// the course entry keeps no teacher).
bool FixPairLesson(SchoolModel& m, SchoolClass& c, CourseHours& clicked, CourseHours& partner, int day, int period,
                   Prompter& prompter);
// The other week's course of an odd/even course that still has a lesson to
// place; "" when there is none.
std::string FindPairPartner(const SchoolClass& c, std::string_view course);
// Turns the fixed lesson at the slot back into an ordinary lesson.
bool ConvertFixedLesson(SchoolModel& m, std::string_view className, int day, int period, Prompter& prompter);

}  // namespace kestrin
