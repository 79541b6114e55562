// The moves of the teacher timetable view: one of the teacher's lessons goes
// to a free slot of the teacher, and the class timetable follows (the
// class's lesson at the target, if any, is swapped into the vacated slot and
// its own teacher's cell moves with it). Odd/even pairs and merged lessons
// are moved in the class view only.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"
#include "rules/exchange_slots.h"
#include "rules/rule_context.h"

#include <string>
#include <string_view>

namespace kestrin {

inline constexpr const char* kTeacherMoveFailed = "此次调课没有成功";
inline constexpr const char* kTeacherNoPairMoves = "教师课表中暂不支持单双周调课，请到班级课表中调整";
inline constexpr const char* kTeacherNoMergedMoves = "教师课表中暂不支持合班课调课，请到班级课表中调整";

// Whether the teacher's lesson at `from` may be shown as movable to `to`:
// the class lessons at both slots pass the rule check at the other slot
// (the quality mode as the lowest grade, the teacher cell tested) and the
// teacher is free at `to`. Advisory only; a failure says why not.
Result TeacherMoveCandidate(const SchoolModel& m, const Teacher& t, DayPeriod from, DayPeriod to);

// Moves the teacher's lesson at `from` to the teacher's free slot `to`,
// swapping the class's lesson there into `from`. Every refusal is told (or
// asked, for the teacher's maxima) and changes nothing.
bool MoveTeacherLesson(SchoolModel& m, std::string_view teacherName, DayPeriod from, DayPeriod to, Prompter& prompter,
                       const RuleContext& context = {});

}  // namespace kestrin
