/*
 * Edits per-class course hours of one kind (weekly, early or evening) from a typed value, a fill
 * over a grade or a pasted block. Every path parses text with parse and collects Changes, then
 * hands them to applyAll. applyAll checks each change, gathers side-effect warnings and asks once,
 * then applies everything and resyncs room capacities. field and placedOf map a HoursKind onto the
 * entry's members. leave checks every class's hour sums against the slots of the week.
 */
#include "editing/weekly_hours_step.h"

#include "common/text_format.h"
#include "editing/class_lists.h"
#include "editing/conditions/public_rooms.h"
#include "editing/entry_messages.h"
#include "editing/entry_names.h"
#include "editing/entry_references.h"
#include "reports/reference_check.h"
#include "scheduler/default_rules.h"

#include <algorithm>
#include <functional>

#include <cmath>
#include <cstdlib>

namespace kestrin {
namespace t = entry_text;
namespace {

// No cell can ask for more lessons than a week of 7 days of 14 periods holds.
constexpr int kMaxCellHours = kMaxDays * 14;

// Weekly is the fallback after the switch.
float& field(CourseHours& e, HoursKind kind) {
    switch (kind) {
        case HoursKind::Evening: return e.eveningHours;
        case HoursKind::Early: return e.earlyHours;
        case HoursKind::Weekly: break;
    }
    return e.weeklyHours;
}

// Early and evening placed counts are integers and are converted to float; the weekly count
// already is one.
float placedOf(const CourseHours& e, HoursKind kind) {
    switch (kind) {
        case HoursKind::Evening: return static_cast<float>(e.eveningPlaced);
        case HoursKind::Early: return static_cast<float>(e.earlyPlaced);
        case HoursKind::Weekly: break;
    }
    return e.placed;
}

// Whole values print without decimals, so 3.0 gives "3". Others use %g, so 2.5 gives "2.5".
std::string numberText(float value) {
    if (value == std::floor(value)) return std::to_string(static_cast<int>(value));
    return Format("%g", static_cast<double>(value));
}

// The most double periods the entry's weekly hours hold.
int FittingDoubles(const CourseHours& e) {
    // Works on a copy: consecutive is lowered one at a time until DoublePeriodsFitHours accepts it
    // or it reaches 0. The entry itself is left unchanged.
    CourseHours probe = e;
    while (probe.consecutive > 0 && !DoublePeriodsFitHours(probe)) --probe.consecutive;
    return probe.consecutive;
}

// One sum of a class against the slots of the week that take it.
struct WeekCheck {
    // When false, the check is skipped, e.g. for a school without evening periods.
    bool applies;
    int sum;
    int limit;
    const char* above;     // refusal: more hours than slots
    const char* farBelow;  // question: fewer than half
};

}  // namespace

// Gives 0 for an unknown class or a missing entry, the same as an existing entry with 0 hours.
float WeeklyHoursStep::hours(const std::string& className, const std::string& course, HoursKind kind) const {
    SchoolClass* c = ctx_.model.FindClass(className);
    CourseHours* e = c ? FindCourseHours(*c, course) : nullptr;
    return e ? field(*e, kind) : 0.0f;
}

std::string WeeklyHoursStep::cellText(const std::string& className, const std::string& course, HoursKind kind) const {
    const float value = hours(className, course, kind);
    // Zero hours show as an empty cell.
    return value == 0 ? std::string() : numberText(value);
}

// Sums the chosen kind over all entries. An unknown class gives "", and a class without entries
// gives "0".
std::string WeeklyHoursStep::totalText(const std::string& className, HoursKind kind) const {
    SchoolClass* c = ctx_.model.FindClass(className);
    if (!c) return {};
    float total = 0;
    c->forEachEntry([&](CourseHours& e) { total += field(e, kind); });
    return numberText(total);
}

// Blanks are removed first, and an empty text means 0, which clears the cell. strtod must consume
// the whole text. A value that is non-finite, negative or above kMaxCellHours is refused with a
// message, so "3x" or "-1" yields nullopt and "2.5" yields 2.5.
std::optional<float> WeeklyHoursStep::parse(const std::string& typed) const {
    const std::string text = RemoveBlanks(typed);
    if (text.empty()) return 0.0f;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value < 0 || value > kMaxCellHours) {
        ctx_.refuse(Format(t::kHoursNotNumber, kMaxCellHours, typed.c_str()));
        return std::nullopt;
    }
    return static_cast<float>(value);
}

// A missing entry passes, because apply creates it. The entry is evaluated as it would be after
// the change. If all three kinds would reach zero, the entry would be removed, so this is refused
// while the class still has lessons of the course or the entry sits in groups. Otherwise the new
// value may not drop below what is already placed: with 3 placed, typing 2 is refused.
Result WeeklyHoursStep::check(const Change& ch, HoursKind kind) const {
    const SchoolClass& c = *ch.schoolClass;
    const CourseHours* e = FindCourseHours(c, ch.course);
    if (!e) return Result::Ok();
    CourseHours after = *e;
    field(after, kind) = ch.value;
    if (after.weeklyHours <= 0 && after.eveningHours <= 0 && after.earlyHours <= 0) {
        if (ClassHasLessonsOf(c, ch.course))
            return Result::Fail(Format(t::kEntryHasLessons, c.name.c_str(), ch.course.c_str()));
        if (EntryInGroups(ctx_.model, c.name, ch.course))
            return Result::Fail(Format(t::kCourseInGroups, c.name.c_str(), ch.course.c_str()));
        return Result::Ok();
    }
    const float placed = placedOf(*e, kind);
    if (ch.value < placed)
        return Result::Fail(Format(t::kHoursBelowPlaced, c.name.c_str(), ch.course.c_str(), static_cast<int>(placed)));
    return Result::Ok();
}

// A missing entry is created only for a positive value. isMain is 0 only when the course list
// knows the course and marks it not main. A course the grade catalogue lacks is added to it,
// carrying the value only for weekly hours.
void WeeklyHoursStep::apply(const Change& ch, HoursKind kind) {
    SchoolModel& m = ctx_.model;
    SchoolClass& c = *ch.schoolClass;
    CourseHours* e = FindCourseHours(c, ch.course);
    if (!e) {
        if (ch.value <= 0) return;
        const CourseItem* item = courses_.find(ch.course);
        const int isMain = item && !item->isMain ? 0 : 1;
        if (Grade* g = m.FindGrade(c.gradeName); g && !FindCatalogueCourse(*g, ch.course))
            AddCatalogueCourse(*g, ch.course, kind == HoursKind::Weekly ? ch.value : 0, isMain, 0);
        CourseHours entry;
        entry.course = ch.course;
        entry.isMain = isMain;
        e = &AddClassEntry(c, std::move(entry));
    }
    field(*e, kind) = ch.value;
    // With all three kinds at zero the entry is removed and the default grades are regenerated
    // without it.
    if (e->weeklyHours <= 0 && e->eveningHours <= 0 && e->earlyHours <= 0) {
        RemoveClassEntry(m, c, ch.course);
        GenerateDefaultGrades(m.info, c);
        return;
    }
    // Lowering consecutive keeps the double periods within the new hours.
    if (!DoublePeriodsFitHours(*e)) e->consecutive = FittingDoubles(*e);
    if (kind == HoursKind::Weekly)
        if (Grade* g = m.FindGrade(c.gradeName))
            if (CourseHours* catalogue = FindCatalogueCourse(*g, ch.course)) catalogue->weeklyHours = ch.value;
    GenerateDefaultGrades(m.info, c);
    GenerateDefaultLimits(m.info, c, ch.course);
}

// The after lambda applies every change for the same class and course, the last one winning, so
// checks see the batch as a whole. Removals gather their rooms without duplicates into one loss
// message. Entries whose doubles no longer fit report the old count, the new hours and the count
// that fits.
std::vector<std::string> WeeklyHoursStep::sideEffects(const std::vector<Change>& changes, HoursKind kind) const {
    const SchoolModel& m = ctx_.model;
    std::vector<std::string> lines, rooms;
    auto after = [&](const SchoolClass& c, const std::string& course, const CourseHours& e) {
        CourseHours copy = e;
        for (const Change& ch : changes)
            if (ch.schoolClass == &c && ch.course == course) field(copy, kind) = ch.value;
        return copy;
    };
    for (const Change& ch : changes) {
        const CourseHours* e = FindCourseHours(*ch.schoolClass, ch.course);
        // Changes that would create an entry have no side effects to report.
        if (!e) continue;
        const CourseHours next = after(*ch.schoolClass, ch.course, *e);
        if (next.weeklyHours <= 0 && next.eveningHours <= 0 && next.earlyHours <= 0) {
            for (const std::string& r : RoomsOfEntry(m, ch.schoolClass->name, ch.course))
                if (std::find(rooms.begin(), rooms.end(), r) == rooms.end()) rooms.push_back(r);
        } else if (!DoublePeriodsFitHours(next)) {
            lines.push_back(Format(t::kDoublePeriodsLowered, ch.schoolClass->name.c_str(), ch.course.c_str(),
                                   e->consecutive, numberText(next.weeklyHours).c_str(), FittingDoubles(next)));
        }
    }
    if (!rooms.empty()) {
        std::vector<std::string> losses;
        for (const std::string& r : rooms) losses.push_back(RoomBindingLoss(r));
        lines.push_back(RemovalLossText(losses));
    }
    if (kind != HoursKind::Weekly) return lines;
    // Only weekly hours are compared across sync groups, and only the rows up to kMaxRowsInUse.
    // Each row holds up to 5 class/course pairs, in columns 2k+1 and 2k+2.
    for (int r = 1; r <= std::min(m.syncGroups.rowCount(), SyncGroupTable::kMaxRowsInUse); ++r) {
        std::vector<int> hours;
        bool touched = false;
        for (int k = 0; k < 5; ++k) {
            const SchoolClass* c = m.FindClass(m.syncGroups.at(r, 2 * k + 1));
            const std::string& course = m.syncGroups.at(r, 2 * k + 2);
            const CourseHours* e = c ? FindCourseHours(*c, course) : nullptr;
            if (!e) continue;
            // A row counts as touched only through pairs whose entry exists.
            for (const Change& ch : changes) touched = touched || (ch.schoolClass == c && ch.course == course);
            // Hours are truncated to int, so 2.5 and 2 compare equal.
            hours.push_back(static_cast<int>(after(*c, course, *e).weeklyHours));
        }
        // adjacent_find with not_equal_to finds any neighbouring pair that differs, i.e. the row's
        // hours are not all the same.
        if (touched && std::adjacent_find(hours.begin(), hours.end(), std::not_equal_to<>()) != hours.end())
            lines.push_back(Format(t::kSyncHoursDiffer, r));
    }
    return lines;
}

// No change is applied unless every check passes and the user accepts the side effects. An empty
// list returns false, while fillGrade and paste treat an empty list as success before calling
// here.
bool WeeklyHoursStep::applyAll(const std::vector<Change>& changes, HoursKind kind) {
    for (const Change& ch : changes)
        if (const Result possible = check(ch, kind); !possible) return ctx_.refuse(possible.reason());
    if (const std::vector<std::string> lines = sideEffects(changes, kind); !lines.empty()) {
        std::string question;
        for (const std::string& l : lines) question += l + "\n";
        if (!ctx_.ask(question + "是否继续？")) return false;
    }
    for (const Change& ch : changes) apply(ch, kind);
    // Room capacities are resynced once, after the whole batch.
    SyncRoomCapacities(ctx_.model);
    return !changes.empty();
}

bool WeeklyHoursStep::setHours(const std::string& className, const std::string& course, HoursKind kind, float value) {
    SchoolClass* c = ctx_.model.FindClass(className);
    // Unknown class or course and out-of-range values are rejected silently. parse is the path
    // that shows a refusal.
    if (!c || !courses_.find(course) || value < 0 || value > kMaxCellHours) return false;
    // An unchanged value succeeds without checks or questions.
    if (hours(className, course, kind) == value) return true;
    return applyAll({{c, course, value}}, kind);
}

bool WeeklyHoursStep::setHoursText(const std::string& className, const std::string& course, HoursKind kind,
                                   const std::string& text) {
    const std::optional<float> value = parse(text);
    return value && setHours(className, course, kind, *value);
}

bool WeeklyHoursStep::fillGrade(const std::string& gradeName, const std::string& course, HoursKind kind,
                                const std::string& text) {
    const std::optional<float> value = parse(text);
    if (!value || !courses_.find(course)) return false;
    std::vector<Change> changes;
    for (SchoolClass* c : ClassesOfGrade(ctx_.model, gradeName))
        if (hours(c->name, course, kind) != *value) changes.push_back({c, course, *value});
    return changes.empty() || applyAll(changes, kind);
}

// The block's top-left cell lands at row, column. Blank pasted cells are skipped, even outside the
// grid. The first non-blank cell outside the grid refuses the whole paste, and a bad number aborts
// with parse's refusal. Nothing is applied until every cell has been read.
bool WeeklyHoursStep::paste(int row, int column, HoursKind kind, const std::string& block) {
    const std::vector<GridRow> gridRows = rows();
    const std::vector<std::string> gridColumns = columns();
    const auto cells = SplitPastedBlock(block);
    std::vector<Change> changes;
    for (std::size_t r = 0; r < cells.size(); ++r)
        for (std::size_t col = 0; col < cells[r].size(); ++col) {
            const std::size_t gr = row + r, gc = column + col;
            if (RemoveBlanks(cells[r][col]).empty()) continue;
            // The row < 0 and column < 0 tests catch negative origins, whose size_t sums would
            // wrap.
            if (row < 0 || column < 0 || gr >= gridRows.size() || gc >= gridColumns.size())
                return ctx_.refuse(
                    Format(t::kPasteOutside, static_cast<int>(gridRows.size()), static_cast<int>(gridColumns.size())));
            const std::optional<float> value = parse(cells[r][col]);
            if (!value) return false;
            if (hours(gridRows[gr].className, gridColumns[gc], kind) == *value) continue;
            changes.push_back({ctx_.model.FindClass(gridRows[gr].className), gridColumns[gc], *value});
        }
    return changes.empty() || applyAll(changes, kind);
}

// Uses info.daysPerWeek as it is, not ShownDays. Truncation after every entry means two entries of
// 2.5 give a total of 4, not 5. The total is checked against days × periodsPerDay, day lessons
// against morning plus afternoon periods, and early and evening only when the school has such
// periods.
bool WeeklyHoursStep::checkClass(const SchoolClass& c, bool& acceptAll) const {
    const SchoolInfo& info = ctx_.model.info;
    const int days = info.daysPerWeek;
    int total = 0, day = 0, early = 0, evening = 0;
    c.forEachEntry([&](const CourseHours& e) {
        // Each running sum is cut to a whole number after every entry.
        total = static_cast<int>(total + e.weeklyHours + e.eveningHours + e.earlyHours);
        day = static_cast<int>(day + e.weeklyHours);
        early = static_cast<int>(early + e.earlyHours);
        evening = static_cast<int>(evening + e.eveningHours);
    });
    if (total == 0) return ctx_.refuse(Format(t::kNoHours, c.name.c_str()));
    const int dayPeriods = info.morningPeriods + info.afternoonPeriods;
    const WeekCheck checks[] = {
        {true, total, days * info.periodsPerDay, t::kTotalAboveWeek, t::kTotalFarBelowWeek},
        {dayPeriods > 0, day, dayPeriods * days, t::kDayAbove, t::kDayFarBelow},
        {info.earlyPeriods > 0, early, info.earlyPeriods * days, t::kEarlyAbove, t::kEarlyFarBelow},
        {info.eveningPeriods > 0, evening, info.eveningPeriods * days, t::kEveningAbove, t::kEveningFarBelow},
    };
    for (const WeekCheck& check : checks) {
        if (!check.applies) continue;
        if (check.sum > check.limit) return ctx_.refuse(Format(check.above, c.name.c_str(), check.sum, check.limit));
        // A sum strictly below half its limit asks the question: with a limit of 45, a sum of 22
        // asks and 23 does not.
        if (2 * check.sum < check.limit) {
            // Yes goes back to the hours; No takes the step as it is, unchecked further.
            if (ctx_.ask(Format(check.farBelow, c.name.c_str(), check.sum, check.limit))) return false;
            acceptAll = true;
            return true;
        }
    }
    return true;
}

// Classes are checked in model order. The first refusal, or the first far-below question answered
// No, ends the check for all remaining classes.
bool WeeklyHoursStep::leave() {
    bool acceptAll = false;
    for (const SchoolClass& c : ctx_.model.classes) {
        if (!checkClass(c, acceptAll)) return false;
        if (acceptAll) return true;
    }
    return true;
}

}  // namespace kestrin
