// Timetable cell operations of classes and teachers, and the pending area.
// Days 1..7 and periods 1..15; anything else is refused with 0 and changes
// nothing. Every grid keeps its filled-cell count (see TextGrid).
#pragma once

#include "model/records.h"

#include <optional>
#include <string>
#include <string_view>

namespace kestrin {

inline constexpr std::string_view kRestrictedCell = "ristrict";

int SetClassCell(SchoolClass& c, int day, int period, std::string text);
int ClearClassCell(SchoolClass& c, int day, int period);
// Called as a clear with day = period = -1 in the original: empties all cells.
void ClearClassTimetable(SchoolClass& c);
// The text of a filled cell; nothing for an empty cell or a slot out of range.
std::optional<std::string> GetClassCell(const SchoolClass& c, int day, int period);

int SetFixedCell(SchoolClass& c, int day, int period, std::string text);
int ClearFixedCell(SchoolClass& c, int day, int period);
void ClearFixedLessons(SchoolClass& c);
std::optional<std::string> GetFixedCell(const SchoolClass& c, int day, int period);

// Stores the text; a non-empty text adds one to the count. With day 0 or
// period 0 the number in the text is added to the count instead.
int SetTeacherCell(Teacher& t, int day, int period, std::string text);
int ClearTeacherCell(Teacher& t, int day, int period);
std::optional<std::string> GetTeacherCell(const Teacher& t, int day, int period);
// Copies a filled cell to the target and empties the source; count unchanged.
int MoveTeacherCell(Teacher& t, int fromDay, int fromPeriod, int toDay, int toPeriod);
// Empties every cell of days 1..7 except "ristrict" cells; count becomes 0.
void ClearTeacherTimetable(Teacher& t);

// Pending area: slots 1..34.
int AddPending(SchoolClass& c, std::string text);          // first empty slot; 0 when full
int RemovePending(SchoolClass& c, std::string_view text);  // first slot containing text
int PendingCount(const SchoolClass& c);
const std::string& GetPending(const SchoolClass& c, int slot);  // "" outside 1..34

}  // namespace kestrin
