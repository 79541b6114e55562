// Renaming and removing teachers, courses and classes so that nothing else
// in the project names the old record: timetables, fixed lessons, pending
// lessons, course entries and catalogues, merged-class and synchronised
// rows, public rooms, teacher exclusions. The data-entry steps check first
// whether a removal is allowed; these operations only carry it out.
#pragma once

#include "model/school_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

enum class LessonName { Teacher, Course };

// A class cell or pending text ("teacher:course", or an odd/even pair) with
// the teacher's or the course's old name replaced; other texts unchanged.
std::string RenameInClassCell(std::string_view cell, LessonName which, std::string_view oldName,
                              std::string_view newName);
// A teacher cell ("class:course", a combined pair, a merged lesson) with the
// course's old name replaced.
std::string RenameCourseInTeacherCell(std::string_view cell, std::string_view oldName, std::string_view newName);

// The caller has made sure the new name is free.
void RenameTeacherEverywhere(SchoolModel& m, std::string_view oldName, std::string_view newName);
void RenameCourseEverywhere(SchoolModel& m, std::string_view oldName, std::string_view newName);

// Removes the teacher; its course entries are left without a teacher, its
// merged-class rows and the exclusions naming it go.
void RemoveTeacherEverywhere(SchoolModel& m, std::string_view name);
// Removes the course from every class and catalogue, its merged-class rows,
// its places in synchronised rows and its room bindings.
void RemoveCourseEverywhere(SchoolModel& m, std::string_view course);
// Removes one class entry; once no class of the grade has the course, the
// grade's catalogue keeps it without hours (the course list still names
// it). Merged and synchronised rows are the caller's to check.
void RemoveClassEntry(SchoolModel& m, SchoolClass& c, std::string_view course);
// Removes the class with its timetables and pending lessons, its teacher
// cells, and its places in merged, synchronised and room rows.
void RemoveClassEverywhere(SchoolModel& m, std::string_view className);

// What removing these classes, this course or this teacher takes with it,
// as the question names it: "3节固定课", "1条课程同步",
// "公共教室机房中的绑定", …; empty when nothing but the record goes.
std::vector<std::string> ClassRemovalLosses(const SchoolModel& m, const std::vector<std::string>& classNames);
std::vector<std::string> CourseRemovalLosses(const SchoolModel& m, std::string_view course);
std::vector<std::string> TeacherRemovalLosses(const SchoolModel& m, std::string_view teacher);
// "将同时删除：" and the losses joined by "、".
std::string RemovalLossText(const std::vector<std::string>& losses);

// A merged-class or synchronised row names this course of this class.
bool EntryInGroups(const SchoolModel& m, std::string_view className, std::string_view course);

}  // namespace kestrin
