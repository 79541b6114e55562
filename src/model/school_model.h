// The school model: the one in-memory state of a project. Records are found
// by exact name (byte for byte) through indexes the record lists keep; an
// empty name never matches. A record's name changes through its list's
// rename() (RenameClass does), so that the indexes stay right without a look
// through the whole list. Grades, classes
// and course entries are appended; a new teacher goes to the front, so the
// teacher list runs from the newest to the oldest.
#pragma once

#include "common/result.h"
#include "model/electives.h"
#include "model/records.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

class SchoolModel {
public:
    SchoolInfo info;
    RecordList<Teacher> teachers;
    RecordList<Grade> grades;
    RecordList<SchoolClass> classes;
    RecordList<PublicRoom> rooms;
    MergedGroupTable mergedGroups;
    SyncGroupTable syncGroups;
    ScheduleOptions options;
    std::string backupFolder;
    std::string templateFolder;
    // Access text given to a teacher created implicitly by a loader. A
    // setting of the installation (the profile), never a built-in secret.
    std::string defaultAccessCode;
    // Students, their subject choices and the teaching classes of one grade.
    Electives electives;

    // Empties every list and table and restores the calendar defaults; the
    // school's name, year and term and the access-text setting stay.
    void clear();

    Grade* FindGrade(std::string_view name);
    const Grade* FindGrade(std::string_view name) const;
    SchoolClass* FindClass(std::string_view name);
    const SchoolClass* FindClass(std::string_view name) const;
    Teacher* FindTeacher(std::string_view name);
    const Teacher* FindTeacher(std::string_view name) const;
    PublicRoom* FindRoom(std::string_view name);

    // Appends a grade with an empty catalogue and answers it. Refuses an empty
    // name, a class count of 0 or a name already in use. `extra` is not used.
    Expected<Grade*> AddGrade(std::string_view name, int classCount, std::string_view extra = {});
    // Inserts a teacher at the front of the list with all slots free and the
    // default maxima, and answers it. Refuses an empty code or name, or a
    // name in use.
    Expected<Teacher*> AddTeacher(std::string_view code, std::string_view name, std::string_view accessCode,
                                  std::string_view group, int locked);
    // Finds the teacher, creating it first (code "001", the default access
    // text, no group) when a loader meets an unknown name. Null for "".
    Teacher* FindOrCreateTeacher(std::string_view name);
    // Appends a class of the grade with all slots free and empty grids.
    SchoolClass& AddClass(std::string_view gradeName, std::string_view name);
    // Creates the classes grade name + "(n)班", n = 1..classCount, that do not
    // exist yet.
    void CreateClassesOfGrade(const Grade& grade);
    void CreateAllClasses();
    // Appends a public room; refuses (null) an empty or used name.
    PublicRoom* AddRoom(std::string_view name, int capacity);

    // Sets days per week and the four segment counts (periods per day is
    // their sum) and gives every grade that many periods on days 1..days.
    void SetCalendar(int daysPerWeek, int earlyPeriods, int morningPeriods, int afternoonPeriods, int eveningPeriods);

    // Renames the class and keeps its rename record (first name ":" latest
    // name). The caller rewrites the teacher cells that name the old class.
    void RenameClass(SchoolClass& schoolClass, std::string_view newName);
};

// The class's entry for a course: main courses are searched first.
CourseHours* FindCourseHours(SchoolClass& schoolClass, std::string_view course);
const CourseHours* FindCourseHours(const SchoolClass& schoolClass, std::string_view course);
CourseHours* FindCatalogueCourse(Grade& grade, std::string_view course);
// Appends a course to the grade's catalogue; refuses (null) a name it holds.
CourseHours* AddCatalogueCourse(Grade& grade, std::string_view course, float weeklyHours, bool isMain, int capacity);
// Appends a class entry to its main or minor list (by isMain).
CourseHours& AddClassEntry(SchoolClass& schoolClass, CourseHours entry);

// Class totals.
float TotalWeeklyHours(const SchoolClass& schoolClass);
float TotalEveningHours(const SchoolClass& schoolClass);
int EntriesWithEveningHours(const SchoolClass& schoolClass);
int EntriesWithEarlyHours(const SchoolClass& schoolClass);

// The name of the n-th class of a grade: grade name + "(n)班".
std::string ClassNameOf(std::string_view gradeName, int n);

}  // namespace kestrin
