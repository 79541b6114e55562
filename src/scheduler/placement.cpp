#include "scheduler/placement.h"

#include "model/cell_ops.h"
#include "model/cell_text.h"
#include "rules/counting.h"
#include "rules/exchange_search.h"
#include "rules/progress.h"
#include "rules/slot_check.h"

#include <algorithm>
#include <array>

namespace kestrin {

namespace {

// The lesson text of an entry: teacher ":" course.
std::string lessonText(const CourseHours& e) { return MakeClassCell(e.teacher, e.course); }

// Odd/even-week courses are placed by their own phase, full entries need nothing.
bool needsRegularLesson(const CourseHours& e) { return e.placed < e.weeklyHours && e.weeklyHours != 0.5f; }

// Adds an entry's unplaced lessons to a teacher's load, whole lessons only.
int addRemaining(int load, const CourseHours& e) {
    return e.placed < e.weeklyHours ? static_cast<int>(static_cast<float>(load) + e.weeklyHours - e.placed) : load;
}

// TeacherRemainingLoad over the run's index of the teacher's entries (the
// same entries in the same order, without walking the whole school).
int teacherRemainingLoad(SchedulingRun& run, std::string_view teacher) {
    if (teacher.empty()) return 0;
    int load = 0;
    for (const CourseHours* e : run.teacherEntries.of(run.model, teacher)) load = addRemaining(load, *e);
    return load;
}

// Priority of an entry: its teacher's unplaced lessons weigh most, then the
// entry's own, then (strict progress) the parallel classes of the teacher.
int courseScore(SchedulingRun& run, const SchoolClass& c, const CourseHours& e) {
    const SchoolModel& m = run.model;
    const int parallel = m.options.progressMode == ProgressMode::Required ? ParallelClassCount(m, c, e) : 0;
    const int load = teacherRemainingLoad(run, e.teacher);
    return static_cast<int>(4.0f * (e.weeklyHours - e.placed) + static_cast<float>(3 * parallel + 5 * load));
}

// The best-scoring entry of one list above `best`, first one on ties.
template <typename List>
CourseHours* bestOf(SchedulingRun& run, const SchoolClass& c, List& list, int& best,
                    const std::vector<const CourseHours*>& passedOver) {
    CourseHours* choice = nullptr;
    for (CourseHours& e : list) {
        if (!needsRegularLesson(e)) continue;
        if (std::find(passedOver.begin(), passedOver.end(), &e) != passedOver.end()) continue;
        const int score = courseScore(run, c, e);
        if (score > best && !IsPending(e, c)) {
            best = score;
            choice = &e;
        }
    }
    return choice;
}

// The slot found by the exchange search is still taken by the teacher or the class.
bool exchangeSlotTaken(const SchoolClass& c, const Teacher& t, DayPeriod s) {
    return !t.timetable.at(s.day, s.period).empty() || !c.timetable.at(s.day, s.period).empty();
}

// The course is below its daily and per-period maxima at the slot.
bool withinCourseMaxima(const SchoolModel& m, const SchoolClass& c, const CourseHours& e, DayPeriod s) {
    return CourseDayCount(m.info, c, e.course, s.day) < e.maxPerDay[s.day - 1] &&
           CoursePeriodCount(c, e.course, s.period) < e.maxPerPeriod[s.period - 1];
}

}  // namespace

int TeacherRemainingLoad(const SchoolModel& m, std::string_view teacher) {
    if (teacher.empty()) return 0;
    int load = 0;
    for (const SchoolClass& c : m.classes)
        c.forEachEntry([&](const CourseHours& e) {
            if (e.teacher == teacher) load = addRemaining(load, e);
        });
    return load;
}

CourseHours* PickNextCourse(SchedulingRun& run, SchoolClass& c, const std::vector<const CourseHours*>& passedOver) {
    int best = 0;
    if (CourseHours* main = bestOf(run, c, c.mainCourses, best, passedOver)) return main;
    best = 0;
    return bestOf(run, c, c.minorCourses, best, passedOver);
}

void CollectCandidates(SchedulingRun& run, const SchoolClass& c, const CourseHours& entry, int minGrade) {
    run.grid.clear();
    const RunWeek w = RunWeekOf(run.model.info);
    const ArrangeableWeek week = ArrangeableSlots(run.model, c, entry, minGrade, w.days, w.periods);
    for (int d = 1; d <= w.days; ++d)
        for (int p = 1; p <= w.periods; ++p)
            if (week.at[d][p]) run.grid.set(d, p);
}

DayPeriod PickRandomCandidate(SchedulingRun& run) {
    if (run.grid.count() == 0) return kNoSlot;
    int k = run.random.next() % run.grid.count() + 1;
    const RunWeek w = RunWeekOf(run.model.info);
    for (int d = 1; d <= w.days; ++d)
        for (int p = 1; p <= w.periods; ++p)
            if (run.grid.at(d, p) && --k == 0) return {d, p};
    return kNoSlot;
}

DayPeriod PickCandidate(SchedulingRun& run, const CourseHours& entry) {
    if (entry.isMain == 1) {
        const RunWeek w = RunWeekOf(run.model.info);
        DayPeriod kept = kNoSlot;
        int smallest = 15;
        for (int d = 1; d <= w.days; ++d)
            for (int p = 1; p <= w.periods; ++p)
                if (run.grid.at(d, p) && p < smallest) {
                    smallest = p;
                    kept = {d, p};
                }
        if (kept.found()) return kept;
    }
    return PickRandomCandidate(run);
}

DayPeriod ChooseSlot(SchedulingRun& run, SchoolClass& c, const CourseHours& entry, const Teacher& teacher) {
    const int quality = run.model.options.minGrade();
    const int lowest = quality <= 0 ? 0 : quality == 1 ? 1 : 2;
    for (int grade = 2; grade >= lowest; --grade) {
        CollectCandidates(run, c, entry, grade);
        if (run.grid.count() > 0)
            if (const DayPeriod s = PickCandidate(run, entry); s.found()) return s;
        const DayPeriod s = ExBlankCourseX(run.model, teacher, c, entry, grade);
        if (s.found()) {
            if (exchangeSlotTaken(c, teacher, s)) return kNoSlot;
            if (grade != 2 || withinCourseMaxima(run.model, c, entry, s)) return s;
        }
        if (grade == lowest) return s;
    }
    return kNoSlot;
}

void PlaceLesson(SchedulingRun& run, Teacher& teacher, SchoolClass& c, CourseHours& entry, DayPeriod at) {
    SchoolModel& m = run.model;
    SetClassCell(c, at.day, at.period, lessonText(entry));
    SetTeacherCell(teacher, at.day, at.period, MakeTeacherCell(c.name, entry.course));
    // A lesson in the first two day-time periods stays put for the rest of the run.
    if (at.period <= m.info.earlyPeriods + 2) c.slotState.at(at.day, at.period) = kSlotReserved;
    entry.placed += 1;
    if (m.options.progressMode == ProgressMode::Required && ParallelClassCount(m, c, entry) >= 1)
        RecordProgress(m.info, teacher, entry.course, entry.weeklyHours, static_cast<int>(entry.placed), at.day,
                       at.period);
}

void SendToPending(SchedulingRun& run, const CourseHours& entry, SchoolClass& c) {
    const int n = static_cast<int>(entry.weeklyHours - entry.placed);
    for (int i = 0; i < n; ++i) run.addPending(c, lessonText(entry));
}

bool IsPending(const CourseHours& entry, const SchoolClass& c) {
    const std::string pairKey = entry.teacher + "-" + entry.course;
    const bool pair = ContainsAfterFirst(pairKey, "单周") || ContainsAfterFirst(pairKey, "双周");
    const std::string key = pair ? pairKey : lessonText(entry);
    for (int i = 1; i <= kPendingSlots; ++i) {
        const std::string& text = c.pending[i];
        if (text.empty()) continue;
        if (pair ? text.find(key) != std::string::npos : text == key) return true;
    }
    return false;
}

void RecountPlaced(SchoolClass& c, int first, int last) {
    if (first > kMaxPeriods) return;
    last = std::min(last, kMaxPeriods);
    c.forEachEntry([&](CourseHours& e) {
        int n = 0;
        for (int p = std::max(first, 1); p <= last; ++p) n += CoursePeriodCount(c, e.course, p);
        e.placed = static_cast<float>(n);
    });
}

void ScheduleRegularLessons(SchedulingRun& run, SchoolClass& c) {
    // Entries whose remaining lessons could not be marked pending are left
    // for the rest of this pass, so the loop always ends.
    std::vector<const CourseHours*> passedOver;
    for (CourseHours* e = PickNextCourse(run, c, passedOver); e; e = PickNextCourse(run, c, passedOver)) {
        Teacher* t = run.model.FindTeacher(e->teacher);
        if (!t) return;  // the class stays partly unscheduled
        const DayPeriod s = ChooseSlot(run, c, *e, *t);
        if (s.day >= 1 && s.period >= 1) {
            PlaceLesson(run, *t, c, *e, s);
            continue;
        }
        SendToPending(run, *e, c);
        if (!IsPending(*e, c)) passedOver.push_back(e);
    }
}

}  // namespace kestrin
