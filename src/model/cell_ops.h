// Timetable cell operations of classes and teachers, and the pending area.
// Days 1..7 and periods 1..15; anything else is refused and changes nothing.
// A cell operation answers whether it stored anything: its one way to fail is
// a slot out of range (or an empty cell to clear or move, a full pending
// area), which the caller tests, and no reason would reach a user. Every grid
// keeps its filled-cell count (see TextGrid).
#pragma once

#include "model/records.h"

#include <optional>
#include <string>
#include <string_view>

namespace kestrin {

inline constexpr std::string_view kRestrictedCell = "ristrict";

bool SetClassCell(SchoolClass& c, int day, int period, std::string text);
bool ClearClassCell(SchoolClass& c, int day, int period);
// Called as a clear with day = period = -1 in the original: empties all cells.
void ClearClassTimetable(SchoolClass& c);
// The text of a filled cell; nothing for an empty cell or a slot out of range.
std::optional<std::string> GetClassCell(const SchoolClass& c, int day, int period);

bool SetFixedCell(SchoolClass& c, int day, int period, std::string text);
bool ClearFixedCell(SchoolClass& c, int day, int period);
void ClearFixedLessons(SchoolClass& c);
std::optional<std::string> GetFixedCell(const SchoolClass& c, int day, int period);

// Stores the text; a non-empty text adds one to the count. With day 0 or
// period 0 the number in the text is added to the count instead.
bool SetTeacherCell(Teacher& t, int day, int period, std::string text);
bool ClearTeacherCell(Teacher& t, int day, int period);
std::optional<std::string> GetTeacherCell(const Teacher& t, int day, int period);
// Copies a filled cell to the target and empties the source; count unchanged.
bool MoveTeacherCell(Teacher& t, int fromDay, int fromPeriod, int toDay, int toPeriod);
// Empties every cell of days 1..7 except "ristrict" cells; count becomes 0.
void ClearTeacherTimetable(Teacher& t);

// Pending area: slots 1..34.
bool AddPending(SchoolClass& c, std::string text);          // first empty slot; false when full
bool RemovePending(SchoolClass& c, std::string_view text);  // first slot containing text
int PendingCount(const SchoolClass& c);
const std::string& GetPending(const SchoolClass& c, int slot);  // "" outside 1..34

}  // namespace kestrin
