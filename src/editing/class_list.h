// The class lists of the editing pages: the grade box ("所有年级" and every
// grade) and the classes it lists, in model order.
#pragma once

#include "model/school_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

inline constexpr const char* kAllGrades = "所有年级";
inline constexpr const char* kChooseGrade = "选择年级";

// "所有年级" followed by the grade names in model order.
std::vector<std::string> GradeChoices(const SchoolModel& m);
// The classes of a grade in model order; "所有年级" (or an empty text) lists them all.
std::vector<std::string> ClassNamesOfGrade(const SchoolModel& m, std::string_view grade);
// The names of `names` that are ticked, kept in the order of `names`.
std::vector<std::string> KeepTicked(const std::vector<std::string>& names, const std::vector<std::string>& ticked);

}  // namespace kestrin
