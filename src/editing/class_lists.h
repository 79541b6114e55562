// Classes by grade and what a class holds of a course: shared by the data
// entry steps and the condition pages.
#pragma once

#include "model/school_model.h"

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kestrin {

// The classes of a grade in model order; pointers to const for a const model.
template <typename Model>
requires std::same_as<std::remove_const_t<Model>, SchoolModel>
auto ClassesOfGrade(Model& m, std::string_view gradeName) {
    std::vector<decltype(&*m.classes.begin())> out;
    for (auto& c : m.classes)
        if (c.gradeName == gradeName) out.push_back(&c);
    return out;
}

// A lesson stands in the class timetable (fixed lessons stand there too).
bool ClassHasLessons(const SchoolClass& c);

// The course is in the class's timetable, fixed lessons or pending area
// (either half of an odd/even pair counts).
bool ClassHasLessonsOf(const SchoolClass& c, std::string_view course);

// The teacher gives a lesson waiting in the class's pending area.
bool PendingNamesTeacher(const SchoolClass& c, std::string_view teacher);

}  // namespace kestrin
