// Row lists of the report windows beyond the statistics themselves: the
// teaching assignments of one teacher, the quality report narrowed to one
// class, and the public rooms' weeks and loads. Read only.
#pragma once

#include "model/school_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// One course a teacher gives in a class, weekly hours printed whole.
struct TeacherAssignment {
    std::string className, course, weeklyHours;
};
// Class by class in model order, main courses before minor ones.
std::vector<TeacherAssignment> TeacherAssignments(const SchoolModel& m, std::string_view teacher);

// The quality report as one class sees it: section headers and closing
// lines stay, findings stay when they name the class. An empty name keeps
// every row.
std::vector<std::string> QualityRowsOfClass(const std::vector<std::string>& rows, std::string_view className);

// A public room's week: for each day 1..daysPerWeek and period
// 1..periodsPerDay the lessons of the room's courses in the room's classes,
// as "class:course" lines.
struct RoomWeek {
    int days = 0, periods = 0;
    std::vector<std::vector<std::string>> cells;  // [day-1][period-1]
};
RoomWeek BuildRoomWeek(const SchoolModel& m, const PublicRoom& room);

// One row per room and course of the room held by one of its classes:
// lessons over the week and the busiest slot against the capacity.
struct RoomUsage {
    std::string room;
    int capacity = 0;
    int lessons = 0;      // over the week, all classes and courses of the room
    int busiestSlot = 0;  // the most classes at one slot
    std::string detail;   // "[class:course(n)]" per class and course with lessons
};
std::vector<RoomUsage> RoomUsages(const SchoolModel& m);

}  // namespace kestrin
