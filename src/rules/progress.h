// Keeping the teaching progress of parallel classes in step: a teacher who
// gives a course in several classes of a grade records, in the progress
// table, when the first class received its lessons; the other classes must
// then receive their k-th lesson in the same window of the week.
#pragma once

#include "model/school_model.h"

#include <string_view>

namespace kestrin {

// Records a lesson of `course` at (day, period) in the teacher's table: the
// first course recorded owns the table; rows stay in time order and are
// numbered 1..n. Only while the course's weekly hours exceed n.
void RecordProgress(const SchoolInfo& info, Teacher& t, std::string_view course, float weeklyHours, int lessonNumber,
                    int day, int period);
// Empties all rows of the table.
void ClearProgressTable(Teacher& t);

// Whether the class's next lesson of the entry may go to (day, period)
// without running ahead of or falling behind the recorded class.
bool ProgressConsistent(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, const Teacher& t, int day,
                        int period);

}  // namespace kestrin
