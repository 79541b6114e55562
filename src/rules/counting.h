// Counting lessons in timetables: per course and day or period, per teacher
// and day or period, per public room, and the school's placed, pending and
// missing lessons that every summary shows. Read only.
#pragma once

#include "model/cell_text.h"
#include "model/school_model.h"

#include <string_view>

namespace kestrin {

// The course part of a class cell: the text after its first ":".
std::string_view CoursePart(std::string_view cell);

// Lessons of the course in one class cell: an odd/even pair counts each half.
int LessonsOfCourseInCell(std::string_view cell, std::string_view course);

// Day-time cells of the day whose text contains the course name anywhere (so
// "音乐" also counts "音乐(单周)").
int CourseDayCountByText(const SchoolInfo& info, const SchoolClass& c, std::string_view course, int day);
// Day-time cells of the day whose course part is the course; each half of an
// odd/even pair counts on its own.
int CourseDayCount(const SchoolInfo& info, const SchoolClass& c, std::string_view course, int day);
// Cells at the period over days 1..7 holding the course; an odd/even pair is
// split only when both the course and the cell carry a marker.
int CoursePeriodCount(const SchoolClass& c, std::string_view course, int period);
// The teacher's lessons in the day-time periods of the day.
int TeacherDayCount(const SchoolInfo& info, const Teacher& t, int day);
// The teacher's lessons at the period over days 1..7 (period 15 too).
int TeacherPeriodCount(const Teacher& t, int period);
enum class DaySegment { Morning = 0, Afternoon = 1 };
// Whether the teacher has any lesson in the morning or afternoon of the day.
bool TeacherHasSegmentLesson(const SchoolInfo& info, const Teacher& t, int day, DaySegment segment);
// The first day-time period of the day holding the course, or 0.
int FirstCoursePeriod(const SchoolInfo& info, const SchoolClass& c, std::string_view course, int day);
// Lessons of the room's courses at the slot in the room's classes (each half
// of an odd/even pair counts).
int CountRoomClasses(const SchoolModel& m, const PublicRoom& room, int day, int period);
// Room lessons at the slot in the public room that serves this class and
// course (0 when there is none).
int RoomLoad(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, int day, int period);
// Classes of the grade whose entry for the course has this entry's teacher;
// 0 for a course of at most one weekly hour or one some class lacks.
int ParallelClassCount(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry);
// (day − 1) × periods per day + period.
int TimeIndex(const SchoolInfo& info, int day, int period);
// Whether the teacher teaches class:course strictly between two time indexes.
bool TeacherLessonBetween(const SchoolInfo& info, const Teacher& t, int timeA, int timeB, std::string_view className,
                          std::string_view course);

// How many of the lessons of a class (or of the whole school) stand in the
// timetable, wait in the pending area, or are in neither (lost for want of
// pending room, or left by a missing teacher). The one count behind every
// summary: the project's overview, the edit summary, the run's status line
// and its table.
// The lessons a week a class course asks for, over its three bands; an
// odd/even-week course counts one lesson per half hour.
int RequiredLessons(const CourseHours& e);

// Lessons of the course in a class cell or pending text: each half of an
// odd/even pair counts for its own course, and a lesson without a teacher
// (the course name alone) counts too.
int LessonsOfEntry(std::string_view cell, std::string_view course);

// Where the class course stands: lessons in the timetable and in the pending area.
struct EntryLessons {
    int inTimetable = 0;
    int pending = 0;
};
EntryLessons CountEntryLessons(const SchoolClass& c, const CourseHours& e);

struct LessonTally {
    int required = 0;  // whole weekly, early and evening lessons of every entry
    int placed = 0;    // of those, lessons in the timetable
    int pending = 0;   // of those, lessons in the pending area
    int missing = 0;   // neither placed nor pending
    int fixed = 0;     // of the placed lessons, those that are fixed lessons
    int surplus = 0;   // lessons beyond the weekly hours, in the timetable or pending
};

// Each half of an odd/even-week pair cell or pair text counts as a lesson of
// its own course (an odd/even course asks for one lesson per half-hour); a
// merged lesson counts in each of its classes; an entry without a teacher
// asks for its lessons like any other; cells beyond what an entry asks for
// count for nothing.
LessonTally TallyLessons(const SchoolClass& c);
// The sum over the school's classes.
LessonTally TallyLessons(const SchoolModel& m);

}  // namespace kestrin
