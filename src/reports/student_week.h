// A student's own week: the administrative class's timetable with every
// block slot replaced by the student's teaching class, its teacher and room;
// and the roster (教学班名单) of a teaching class.
#pragma once

#include "model/school_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// The block a class timetable cell stands for (":选考A"), or null.
const ElectiveBlock* BlockOfClassCell(const Electives& electives, std::string_view cell);
// The student's teaching class in the block, or null when none.
const TeachingClass* TeachingClassOf(const Electives& electives, const Student& student, std::string_view block);

// What the student has at the slot: the class's lesson, or at a block slot
// "教学班 教师 教室" ("自习" when the student takes none of the block).
std::string StudentCell(const SchoolModel& model, const Student& student, int day, int period);
// The week as lines: a heading, the day names, then one line per period.
std::vector<std::string> StudentWeekLines(const SchoolModel& model, const Student& student);
// The roster: a heading with teacher, room and block, then one line per
// student (学号, 姓名, 性别, 行政班).
std::vector<std::string> RosterLines(const SchoolModel& model, const TeachingClass& teachingClass);

}  // namespace kestrin
