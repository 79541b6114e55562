// Settings that make sense for a 3+1+2 grade, for every course and level
// the students ask for and no setting covers yet: 选考 4 lessons a week and
// 学考 2, 10 to 50 students, the teachers who teach the course anywhere in
// the school (each with enough teaching classes to go round, one spare),
// and the grade's administrative classrooms as rooms. Each is shown and can
// be changed afterwards.
#pragma once

#include "model/school_model.h"

namespace kestrin {

inline constexpr int kDefaultChosenHours = 4;
inline constexpr int kDefaultPassHours = 2;
inline constexpr int kDefaultMinSize = 10;
inline constexpr int kDefaultMaxSize = 50;

// Adds the missing settings; returns how many.
int AddDefaultElectiveSettings(SchoolModel& model);

}  // namespace kestrin
