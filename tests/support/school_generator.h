// The school generator of the core, with the shape the tests and benchmarks
// use: three grades of six classes, one early reading and one evening period
// around eight day-time periods, timetables filled greedily.
#pragma once

#include "scheduler/school_generator.h"

#include <cstdint>

namespace kestrin::testing {

struct SchoolShape {
    int grades = 3;
    int classesPerGrade = 6;
    std::uint32_t seed = 1;
    bool earlyAndEvening = true;  // one early reading and one evening period
    bool fillTimetables = true;   // place lessons greedily, the rest pending
};

inline SchoolModel GenerateSchool(const SchoolShape& shape) {
    kestrin::SchoolShape s;
    s.grades = shape.grades;
    s.classesPerGrade = shape.classesPerGrade;
    s.seed = shape.seed;
    s.earlyPeriods = shape.earlyAndEvening ? 1 : 0;
    s.eveningPeriods = shape.earlyAndEvening ? 1 : 0;
    s.periodsPerDay = 8 + s.earlyPeriods + s.eveningPeriods;
    s.fillTimetables = shape.fillTimetables;
    return kestrin::GenerateSchool(s);
}

using kestrin::FillTimetablesGreedily;

}  // namespace kestrin::testing
