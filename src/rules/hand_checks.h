// The checks behind every hand edit of a timetable. Hard rules refuse with a
// message; soft rules (grades, daily and per-period maxima) ask the user, and
// pass without a question when the context ignores limits. With `interactive`
// false they refuse silently wherever a message or a question would come.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"
#include "rules/exchange_slots.h"
#include "rules/rule_context.h"

#include <string>
#include <string_view>

namespace kestrin {

bool ConfirmCourseDayLimit(const SchoolModel& m, const SchoolClass& c, std::string_view course, bool interactive,
                           int day, Prompter& prompter, const RuleContext& context = {});
bool ConfirmCoursePeriodLimit(const SchoolModel& m, const SchoolClass& c, std::string_view course, bool interactive,
                              int period, Prompter& prompter, const RuleContext& context = {});
// A lesson of the course moving from one slot to another: grade, then the
// daily maximum (when the day changes), then the per-period maximum.
bool ConfirmCourseSlot(const SchoolModel& m, const SchoolClass& c, std::string_view course, bool interactive,
                       int fromDay, int fromPeriod, int toDay, int toPeriod, Prompter& prompter,
                       const RuleContext& context = {});
// Placing a lesson of the course by hand: "不排" is a hard refusal here.
bool CheckCourseSlot(const SchoolModel& m, const SchoolClass& c, std::string_view course, int day, int period,
                     bool interactive, bool skipDayLimit, bool skipPeriodLimit, Prompter& prompter,
                     const RuleContext& context = {});
bool CheckClassSlot(const SchoolModel& m, const SchoolClass& c, int day, int period, bool interactive,
                    bool allowOccupied, Prompter& prompter);
// Both cells of a class may take part in a move: open, and not fixed lessons
// (messages always shown).
bool CheckClassCellsMovable(const SchoolClass& c, int day1, int period1, int day2, int period2, Prompter& prompter);
// Swapping two cells of a class timetable (messages always shown).
bool CheckClassSwap(const SchoolModel& m, const SchoolClass& c, int day1, int period1, int day2, int period2,
                    Prompter& prompter, const RuleContext& context = {});
// The teacher's side of moving the teacher's lesson from (d1, p1) to (d2, p2).
bool CheckTeacherMove(const SchoolModel& m, const Teacher* t, bool interactive, int day1, int period1, int day2,
                      int period2, Prompter& prompter, const RuleContext& context = {});
bool CheckTeacherSlot(const SchoolModel& m, const Teacher& t, int day, int period, bool interactive, bool allowOccupied,
                      Prompter& prompter);
// The teacher can take a lesson at the slot (no messages).
bool TeacherSlotFree(const SchoolModel& m, const Teacher& t, int day, int period, bool ignoreDayLimit,
                     bool ignorePeriodLimit, bool ignoreOccupied);
// Why a room course cannot go to the slot: its public room is full there.
std::string RoomFullText(const std::string& course, DayPeriod slot);
// The public room of the class's course has room at the slot (no message).
bool CheckRoomCapacity(const SchoolModel& m, const SchoolClass& c, std::string_view course, int day, int period);

}  // namespace kestrin
