// Synthetic but realistic schools of any size, for benchmarks and demos:
// grades of classes with the usual Chinese courses and weekly hours fitted
// to the week, teachers who give a main course in two classes or a minor
// course in several, and some conditions of every kind (an exclusion pair,
// double periods, merged classes, blocked class and teacher slots, fixed
// lessons, synchronised courses, public rooms, odd/even-week courses, early
// reading and evening self-study). The same shape and seed always give the
// same school.
#pragma once

#include "model/school_model.h"

#include <cstdint>
#include <string>

namespace kestrin {

struct SchoolShape {
    int grades = 3;
    int classesPerGrade = 6;
    int daysPerWeek = 5;
    int periodsPerDay = 10;  // early reading + day-time + evening self-study periods
    int earlyPeriods = 1;
    int eveningPeriods = 1;
    std::uint32_t seed = 1;
    bool fillTimetables = false;  // place lessons greedily, the rest pending
    // A tight school: classes and teachers filled to this share of the
    // day-time week (0 keeps the usual one free period in six).
    double load = 0;
    // Built around a known complete timetable (then cleared, fixed lessons
    // kept): no merged, synchronised, odd/even or double lessons, and every
    // condition loose enough for that timetable.
    bool planted = false;
};

// Whether a school of this shape can be made and saved: empty when it can,
// otherwise the reason for the user.
std::string CheckSchoolShape(const SchoolShape& shape);

// The school of the shape; a shape that CheckSchoolShape refuses is first
// brought into range.
SchoolModel GenerateSchool(const SchoolShape& shape);

// Places every lesson at the first slot where class and teacher are free, at
// most one lesson of a course a day; what does not fit goes to the class's
// pending area. Odd/even-week courses are left to the scheduler.
void FillTimetablesGreedily(SchoolModel& model);

}  // namespace kestrin
