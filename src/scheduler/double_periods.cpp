#include "scheduler/double_periods.h"

#include "model/cell_ops.h"
#include "model/cell_text.h"
#include "rules/counting.h"
#include "rules/slot_check.h"
#include "scheduler/placement.h"

#include <algorithm>

namespace kestrin {

namespace {

// Whether the entry still wants a double period in this run.
bool wantsDoublePeriod(const CourseHours& e) {
    if (e.consecutive <= 0 || e.consecutivePlaced >= e.consecutive || !(e.placed < e.weeklyHours)) return false;
    if (HasOddEvenMarker(e.course) || e.teacher.empty()) return false;
    return e.isMain != 1 || e.weeklyHours > 1;
}

// A double period never starts at the end of the morning, nor at the second
// day-time period, nor where its first period would be the morning's last.
bool boundaryStart(const SchoolInfo& i, int s) {
    const int morning = i.morningPeriods > 0 ? i.morningPeriods : 4;
    return s == i.earlyPeriods + morning || s == i.earlyPeriods + 2;
}

// Starts the original skipped before testing the rules.
bool skippedStart(const SchoolInfo& i, int s) {
    return s == i.earlyPeriods + i.morningPeriods || s == i.earlyPeriods + i.morningPeriods + i.eveningPeriods;
}

// The period before the start already holds this course.
bool followsSameCourse(const SchoolClass& c, const CourseHours& e, int day, int s) {
    if (s < 2) return false;
    const std::string& cell = c.timetable.at(day, s - 1);
    return !cell.empty() && CoursePart(cell) == e.course;
}

void placeDoubleCells(SchoolClass& c, CourseHours& e, Teacher& t, DayPeriod at) {
    for (const int q : {at.period, at.period + 1}) {
        SetClassCell(c, at.day, q, MakeClassCell(t.name, e.course));
        SetTeacherCell(t, at.day, q, MakeTeacherCell(c.name, e.course));
        c.slotState.at(at.day, q) = kSlotDoublePeriod;
        t.slotState.at(at.day, q) = kSlotDoublePeriod;
    }
    e.consecutivePlaced += 1;
    e.placed += 2;
}

// perDay for the days without a double period (rounded up); with no such
// day left the remaining lessons themselves.
int lessonsPerFreeDay(int remaining, int freeDays) {
    if (freeDays <= 0) return remaining;
    return remaining / freeDays + (remaining % freeDays > 0 ? 1 : 0);
}

void recomputeEntryLimits(const SchoolInfo& info, const SchoolClass& c, CourseHours& e) {
    if (!(e.weeklyHours > 0) || e.consecutive <= 0 || e.weeklyHours * 0.5f == static_cast<float>(e.consecutive)) return;
    const int r = static_cast<int>(e.weeklyHours - static_cast<float>(2 * e.consecutivePlaced));
    if (r < 1) return;
    const int days = RunWeekOf(info).days;
    const int perDay = lessonsPerFreeDay(r, days - e.consecutivePlaced);
    for (int d = 1; d <= days; ++d) {
        const int n = CourseDayCount(info, c, e.course, d);
        e.maxPerDay[d - 1] = n >= 2 ? n : perDay;
    }
}

}  // namespace

void CollectDoubleCandidates(SchedulingRun& run, const SchoolClass& c, const CourseHours& entry) {
    run.grid.clear();
    const SchoolModel& m = run.model;
    if (!m.FindGrade(c.gradeName) || entry.consecutivePlaced >= entry.consecutive) return;
    const RunWeek w = RunWeekOf(m.info);
    const int lastStart = std::min(m.info.periodsPerDay - m.info.eveningPeriods, kMaxPeriods);
    // The second period must exist: with no evening band the last start
    // would reach past the end of the day.
    const int lastSecond = std::min(RunWeekOf(m.info).periods, kMaxPeriods);
    const ArrangeableWeek week = ArrangeableSlots(m, c, entry, m.options.minGrade(), w.days, lastSecond);
    for (int d = 1; d <= w.days; ++d)
        for (int s = 1; s <= lastStart; ++s) {
            if (skippedStart(m.info, s) || s + 1 > lastSecond) continue;
            if (!week.at[d][s] || !week.at[d][s + 1]) continue;
            if (boundaryStart(m.info, s) || followsSameCourse(c, entry, d, s)) continue;
            run.grid.set(d, s);
        }
}

void PlaceDoublePeriod(SchedulingRun& run, SchoolClass& c, CourseHours& entry, Teacher& teacher) {
    CollectDoubleCandidates(run, c, entry);
    DayPeriod s = PickRandomCandidate(run);
    if (!s.found()) return;
    if (s == DayPeriod{1, 5}) {
        // A draw at Monday's fifth period is drawn once more.
        CollectDoubleCandidates(run, c, entry);
        s = PickRandomCandidate(run);
        if (!s.found()) return;
    }
    placeDoubleCells(c, entry, teacher, s);
}

void ScheduleDoublePeriods(SchedulingRun& run) {
    SchoolModel& m = run.model;
    for (SchoolClass& c : m.classes)
        c.forEachEntry([&](CourseHours& e) {
            if (!wantsDoublePeriod(e)) return;
            if (Teacher* t = m.FindOrCreateTeacher(e.teacher)) PlaceDoublePeriod(run, c, e, *t);
        });
}

void RecomputeDailyLimits(SchedulingRun& run) {
    for (SchoolClass& c : run.model.classes)
        c.forEachEntry([&](CourseHours& e) { recomputeEntryLimits(run.model.info, c, e); });
}

}  // namespace kestrin
