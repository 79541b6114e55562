// The school the edit-script target edits, shared with the seed writer so
// that the seed scripts name its classes, teachers and courses: one grade of
// three classes from the generator, timetables filled.
#pragma once

#include "scheduler/school_generator.h"

namespace kestrin::fuzz {

inline SchoolModel EditSchool() {
    SchoolShape shape;
    shape.grades = 1;
    shape.classesPerGrade = 3;
    shape.seed = 1;
    shape.fillTimetables = true;
    return GenerateSchool(shape);
}

}  // namespace kestrin::fuzz
