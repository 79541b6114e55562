// The timetable quality report: the finished class and teacher timetables
// measured against every condition the school entered, in thirteen numbered
// sections. Each section lists where its condition is broken, or closes with
// a line saying it is fully met or was never set. Read only.
#pragma once

#include "model/school_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// The report's rows, in order: section headers ("1.互斥" … "13.课程同步"),
// finding lines and closing lines, each with its own leading blanks.
std::vector<std::string> BuildQualityReport(const SchoolModel& m);

// Double periods of the course in the class over the week (the lesson
// exactly, at consecutive day-time periods, counted in non-overlapping pairs).
int CountDoublePeriods(const SchoolInfo& info, const SchoolClass& c, std::string_view course);
// Double periods of the course on one day, periods 1..14.
int CountDayDoublePeriods(const SchoolClass& c, const CourseHours& entry, int day);

// What is wrong with one cell of a class timetable, as the class view shows
// it: grade 不排, course maxima, a blocked slot, a fixed lesson that differs.
std::string DiagnoseClassSlot(const SchoolModel& m, const SchoolClass& c, int day, int period);

// The class quality panel: per course with weekly hours, its lessons on day
// 1..daysPerWeek (index 0 = Monday).
struct CourseDayRow {
    std::string course;
    std::vector<int> lessonsPerDay;
};
std::vector<CourseDayRow> ClassQualityRows(const SchoolModel& m, const SchoolClass& c);

// Whether the teacher's lessons keep parallel classes in step: for a course
// the teacher gives in two or more classes of a grade, no class receives its
// (k+1)-th lesson of the week before another has received its k-th.
bool TeacherProgressConsistent(const SchoolModel& m, const Teacher& t);

}  // namespace kestrin
