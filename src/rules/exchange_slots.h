// The building blocks of the exchange search: a week of slots in day-major
// order, which lessons may be moved at all, swapping two cells of a class,
// and the candidate and empty slots of a class for one lesson.
#pragma once

#include "model/school_model.h"
#include "rules/rule_context.h"

#include <array>

namespace kestrin {

// One (day, period) of the week; (0, 0) means "no slot".
struct DayPeriod {
    int day = 0;
    int period = 0;
    bool found() const { return day != 0 && period != 0; }
    bool operator==(const DayPeriod&) const = default;
};

inline constexpr DayPeriod kNoSlot{};

// Up to 119 slots, filled in day-major order; never allocates.
struct ExchangeSlotList {
    static constexpr int kCapacity = 119;
    std::array<DayPeriod, kCapacity> slots{};
    int count = 0;

    bool push(DayPeriod s);
    bool contains(DayPeriod s) const;
    bool empty() const { return count == 0; }
    const DayPeriod* begin() const { return slots.data(); }
    const DayPeriod* end() const { return slots.data() + count; }
};

// The searched week: 0 days count as 5, 0 periods as 7.
struct WeekBounds {
    int days = 5;
    int periods = 7;
};
WeekBounds SearchedWeek(const SchoolInfo& info);

// Calls f(slot) for every slot of the searched week, day-major.
template <typename F>
void ForEachWeekSlot(const SchoolInfo& info, F&& f) {
    const WeekBounds w = SearchedWeek(info);
    for (int d = 1; d <= w.days; ++d)
        for (int p = 1; p <= w.periods; ++p) f(DayPeriod{d, p});
}

// An empty cell, or a lesson that the search may shift: not odd/even, not
// part of a double period, not fixed, not merged, its teacher not locked.
bool IsMovableLesson(const SchoolModel& m, const SchoolClass& c, int day, int period);

// Swaps two cells of a class and the teachers' cells that go with them.
// Refuses (false, nothing changed) when a teacher is missing or already
// teaches at the other slot.
bool SwapClassCells(SchoolModel& m, SchoolClass& c, DayPeriod a, DayPeriod b);

// Which rule picks the candidate slots.
enum class CandidateRule { QuickSearch, ChainSearch };

// Slots where the lesson of `entry` could stand if the cell were free, and
// whose present lesson (if any) may move.
ExchangeSlotList CandidateSlots(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, int minGrade,
                                CandidateRule rule, const RuleContext& context = {});

// Open slots of the class with an empty cell.
ExchangeSlotList EmptySlots(const SchoolModel& m, const SchoolClass& c);

// The class and entry of a teacher's plain lesson at a slot, when both exist.
struct LessonRef {
    SchoolClass* schoolClass = nullptr;
    CourseHours* entry = nullptr;
    bool found() const { return schoolClass && entry; }
};
LessonRef TeacherLessonAt(SchoolModel& m, const Teacher& t, DayPeriod s);
// The entry of the lesson in the class cell at a slot (null for an empty cell).
CourseHours* ClassLessonEntry(SchoolClass& c, DayPeriod s);

}  // namespace kestrin
