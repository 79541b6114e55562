// The course lists of the rule dialogs: a class's entries or a grade's
// catalogue as rows of course name and hours.
#pragma once

#include "editing/rule_dialogs/check_list.h"
#include "model/school_model.h"

#include <vector>

namespace kestrin {

// True when the entry has weekly, evening or early hours.
bool HasAnyHours(const CourseHours& entry);

// The class's main entries, then its minor entries: course, weekly, evening
// and early hours ("%.1f"), all ticked. `onlyWithHours` leaves out entries
// without any hours.
std::vector<CheckRow> ClassCourseRows(const SchoolClass& schoolClass, bool onlyWithHours);

// The grade's catalogue: course and weekly hours ("%d" from 1 on, "0", or
// "0.5" for a half hour), none ticked.
std::vector<CheckRow> CatalogueCourseRows(const Grade& grade);

// Every class in model order, or the classes of one grade, all ticked.
std::vector<CheckRow> ClassRows(const SchoolModel& m, const std::string* gradeName = nullptr);

}  // namespace kestrin
