// The teacher's assignment detail: every class course the teacher gives,
// class by class in school order, main courses first.
#pragma once

#include "model/school_model.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// "%s老师课程安排详情"
std::string TeacherWorkTitle(std::string_view teacher);
// Rows of "班级", "课程", "周课时" (the hours printed without decimals).
std::vector<std::array<std::string, 3>> TeacherWorkRows(const SchoolModel& m, std::string_view teacher);

}  // namespace kestrin
