// What is wrong with the lessons of a teacher's timetable: daily and
// per-period maxima exceeded, lessons in slots the teacher keeps free.
#pragma once

#include "model/school_model.h"

#include <string>

namespace kestrin {

// True when the teacher's lesson at the slot is fine; otherwise the
// findings are appended to `findings`.
bool DiagnoseTeacherSlot(const SchoolModel& m, const Teacher& t, int day, int period, std::string& findings);
// The number of slots (days 1..7, periods 1..14) with findings; each slot's
// findings are appended once, followed by ";".
int DiagnoseTeacher(const SchoolModel& m, const Teacher& t, std::string& text);

}  // namespace kestrin
