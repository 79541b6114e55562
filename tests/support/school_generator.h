// Realistic schools of any size for tests and benchmarks: grades of classes
// with the usual Chinese courses and weekly hours, teachers who give a main
// course in two classes or a minor course in several, and some conditions of
// every kind (exclusions, double periods, merged classes, blocked slots,
// fixed lessons, synchronised courses, public rooms, odd/even-week courses,
// early reading and evening self-study). Deterministic for a seed.
#pragma once

#include "model/school_model.h"

#include <cstdint>

namespace kestrin::testing {

struct SchoolShape {
    int grades = 3;
    int classesPerGrade = 6;
    std::uint32_t seed = 1;
    bool earlyAndEvening = true;  // one early reading and one evening period
    bool fillTimetables = true;   // place lessons greedily, the rest pending
};

SchoolModel GenerateSchool(const SchoolShape& shape);

// Places every lesson at the first slot where class and teacher are free;
// what does not fit goes to the class's pending area.
void FillTimetablesGreedily(SchoolModel& model);

}  // namespace kestrin::testing
