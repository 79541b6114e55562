// Rules of thumb that most schools never type in: the placement grade of
// every class course at every slot and the daily and per-period maxima of
// class courses and teachers. Regenerating overwrites without asking.
#pragma once

#include "model/school_model.h"

#include <string_view>

namespace kestrin {

// Default grades of every entry of the class: main entries, then minor ones.
void GenerateDefaultGrades(const SchoolInfo& info, SchoolClass& schoolClass);
// Default grades of one entry; the main-course total always comes from the class.
void GenerateEntryGrades(const SchoolInfo& info, SchoolClass& schoolClass, CourseHours& entry);
// Default daily and per-period maxima of the class's entry for the course.
void GenerateDefaultLimits(const SchoolInfo& info, SchoolClass& schoolClass, std::string_view course);
// GenerateDefaultLimits for every main entry, then every minor entry.
void GenerateClassLimits(const SchoolInfo& info, SchoolClass& schoolClass);
// Default maxima of every teacher, from the weekly hours the teacher gives.
void ResetTeacherLimits(SchoolModel& model);

// GenerateDefaultGrades then GenerateClassLimits for every class.
void GenerateAllClassDefaults(SchoolModel& model);

}  // namespace kestrin
