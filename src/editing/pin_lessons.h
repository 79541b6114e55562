// Pinning a lesson where it stands (固定这节课 / 取消固定): the lesson the
// class timetable already holds at a slot becomes a fixed lesson there, as
// the fixed-lesson page would fix it, without leaving the timetable first;
// releasing it makes it an ordinary, movable lesson again. A pin only marks
// the slot (the fixed-lesson cell and the fixed mark of the class and the
// teacher); the course's placement grades stay as the user set them.
#pragma once

#include "common/prompter.h"
#include "editing/timetable_display.h"
#include "model/school_model.h"

#include <string_view>

namespace kestrin {

inline constexpr const char* kPinLabel = "固定这节课";
inline constexpr const char* kUnpinLabel = "取消固定";
// The mark a fixed lesson carries in the timetable views and in print.
inline constexpr const char* kFixedMark = "📌";

// Whether the class's lesson at the slot is pinned (a fixed lesson).
bool IsPinned(const SchoolClass& c, int day, int period);

// The teacher's lesson at the slot is a fixed lesson.
bool IsPinnedForTeacher(const Teacher& t, int day, int period);
// The cell text as the views and print show it: the fixed mark before a
// fixed lesson.
std::string WithFixedMark(const std::string& text, bool pinned);
// Every fixed lesson of the week display (days across, periods down) gets its mark.
void MarkFixedLessons(const SchoolClass& c, TimetableDisplay& d);
void MarkFixedLessons(const Teacher& t, TimetableDisplay& d);

// Pins the plain lesson standing at the slot, after the fixed-lesson page's
// checks for its own slot (blocks, 不排, grade and per-period maximum asked).
// Every refusal is told.
bool PinLesson(SchoolModel& m, std::string_view className, int day, int period, Prompter& prompter);

// Releases the pinned lesson at the slot: it stays where it is, movable.
bool UnpinLesson(SchoolModel& m, std::string_view className, int day, int period, Prompter& prompter);

// What a click on a fixed lesson tells.
std::string FixedLessonClickText(const SchoolClass& c, int day, int period);

}  // namespace kestrin
