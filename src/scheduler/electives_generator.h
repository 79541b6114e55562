// A generated grade under the subject-choice reform: the last grade of a
// school gets students with realistic 3+1+2 combinations (one of 物理 and
// 历史, two of 化学, 生物, 政治 and 地理, each taken as 选考 and the other
// three as 学考), the settings, teachers and rooms their teaching classes
// need, and no longer teaches those six courses in its administrative
// classes. The same count and seed always give the same students.
#pragma once

#include "model/school_model.h"

#include <cstdint>

namespace kestrin {

inline constexpr int kMostGeneratedStudents = 9999;

// Weekly lessons of a teaching class at each level.
inline constexpr int kGeneratedChosenHours = 4;
inline constexpr int kGeneratedPassHours = 2;

// Adds `students` students (1..kMostGeneratedStudents) to the model's last
// grade; a school without grades is left alone.
void AddElectiveStudents(SchoolModel& model, int students, std::uint32_t seed);

}  // namespace kestrin
