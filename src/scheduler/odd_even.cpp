#include "scheduler/odd_even.h"

#include "common/text_format.h"
#include "model/cell_ops.h"
#include "model/cell_text.h"
#include "rules/counting.h"
#include "rules/slot_check.h"
#include "scheduler/placement.h"

#include <algorithm>

namespace kestrin {

namespace {

bool passed(const std::vector<const CourseHours*>& list, const CourseHours& e) {
    return std::find(list.begin(), list.end(), &e) != list.end();
}

// Walks one course list, the later entry replacing an earlier one.
template <typename List>
void scanPairCourses(const SchoolClass& c, List& list, const std::vector<const CourseHours*>& passedOver,
                     OddEvenPair& pair) {
    for (CourseHours& e : list) {
        if (!(e.weeklyHours > 0) || !(2 * e.weeklyHours > e.placed) || passed(passedOver, e) || IsPending(e, c))
            continue;
        if (ContainsAfterFirst(e.course, "双周")) {
            pair.even = e.course;
            pair.evenEntry = &e;
        } else if (ContainsAfterFirst(e.course, "单周")) {
            pair.odd = e.course;
            pair.oddEntry = &e;
        }
    }
}

// The class cell of a pair, odd week first.
std::string pairText(const CourseHours& odd, const CourseHours& even) {
    return MakePairCell(odd.teacher, odd.course, even.teacher, even.course);
}

// Lessons still to give of a half-hour course: both weeks count as one each.
int pairLessonsLeft(const CourseHours& e) { return static_cast<int>(2 * e.weeklyHours - e.placed); }

bool textHas(std::string_view text, std::string_view what) { return text.find(what) != std::string_view::npos; }

// The two halves of a pair with their teachers.
struct PairEntries {
    CourseHours* odd = nullptr;
    CourseHours* even = nullptr;
    Teacher* oddTeacher = nullptr;
    Teacher* evenTeacher = nullptr;
};

// The entries found are used themselves, so that a course name given twice
// cannot send the phase round in circles.
PairEntries pairEntriesOf(SchoolModel& m, const OddEvenPair& pair) {
    PairEntries p;
    p.odd = pair.oddEntry;
    p.even = pair.evenEntry;
    if (p.odd) p.oddTeacher = m.FindTeacher(p.odd->teacher);
    if (p.even) p.evenTeacher = m.FindTeacher(p.even->teacher);
    return p;
}

// Whether the teacher may take one period of a paired double period.
bool teacherTakesDouble(const SchoolModel& m, const Teacher& t, int day, int period) {
    return TeacherDayCount(m.info, t, day) < t.maxPerDay[day - 1] &&
           TeacherPeriodCount(t, period) < t.maxPerPeriod[period - 1] && t.slotState.at(day, period) > 0 &&
           t.timetable.at(day, period).empty();
}

// Whether the course's public room has room at the slot.
bool roomFree(const SchoolModel& m, const SchoolClass& c, const CourseHours& e, int day, int period) {
    return e.capacity <= 0 || RoomLoad(m, c, e, day, period) < e.capacity;
}

// Whether the pair may stand as a double period at (day, s) and (day, s + 1).
bool doubleFits(const SchoolModel& m, const SchoolClass& c, const Grade& g, const PairEntries& p, int day, int s) {
    if (g.dayPeriods[day] < s + 1) return false;
    for (const int q : {s, s + 1}) {
        if (c.slotState.at(day, q) <= 0 || !c.timetable.at(day, q).empty()) return false;
        if (!teacherTakesDouble(m, *p.oddTeacher, day, q) || !teacherTakesDouble(m, *p.evenTeacher, day, q))
            return false;
        if (SlotGradeAt(*p.odd, day, q) < 0 || SlotGradeAt(*p.even, day, q) < 0) return false;
        if (!roomFree(m, c, *p.odd, day, q) || !roomFree(m, c, *p.even, day, q)) return false;
    }
    return true;
}

// Writes the pair as a double period: class cells, teacher cells, marks.
void placePairDouble(SchoolClass& c, const PairEntries& p, int day, int s) {
    const bool oneTeacher = p.oddTeacher == p.evenTeacher;
    for (const int q : {s, s + 1}) {
        SetClassCell(c, day, q, pairText(*p.odd, *p.even));
        c.slotState.at(day, q) = kSlotDoublePeriod;
        if (oneTeacher) {
            // One cell for both weeks, as a pair of one teacher is written.
            SetTeacherCell(*p.oddTeacher, day, q, MakePairCell(c.name, p.even->course, c.name, p.odd->course));
        } else {
            SetTeacherCell(*p.oddTeacher, day, q, MakeTeacherCell(c.name, p.odd->course));
            SetTeacherCell(*p.evenTeacher, day, q, MakeTeacherCell(c.name, p.even->course));
        }
        p.oddTeacher->slotState.at(day, q) = kSlotDoublePeriod;
        p.evenTeacher->slotState.at(day, q) = kSlotDoublePeriod;
    }
    for (CourseHours* e : {p.odd, p.even}) {
        e->consecutivePlaced += 1;
        e->placed += 2;
    }
}

// One attempt at a paired double period for the class.
void scheduleClassPairDouble(SchedulingRun& run, SchoolClass& c) {
    SchoolModel& m = run.model;
    const OddEvenPair pair = FindOddEvenPair(c);
    if (!pair.complete()) return;
    const PairEntries p = pairEntriesOf(m, pair);
    if (!p.odd || !p.even || p.odd->consecutive <= 0 || p.even->consecutive <= 0) return;
    // A pair of half-hour courses has one lesson each and never takes this road.
    if (!(2 * p.odd->weeklyHours - p.odd->placed > 1) || !(2 * p.even->weeklyHours - p.even->placed > 1)) return;
    if (!p.oddTeacher || !p.evenTeacher) return;
    const Grade* g = m.FindGrade(c.gradeName);
    const RunWeek w = RunWeekOf(m.info);
    const int lastStart = m.info.periodsPerDay - m.info.eveningPeriods - 1;
    for (int d = 1; g && d <= w.days; ++d)
        for (int s = 1; s <= lastStart && s + 1 <= kMaxPeriods; ++s)
            if (doubleFits(m, c, *g, p, d, s)) return placePairDouble(c, p, d, s);
    const std::string text = MakePairCell(p.even->teacher, p.even->course, p.odd->teacher, p.odd->course);
    for (int i = 0; i < pairLessonsLeft(*p.even); ++i) run.addPending(c, text);
}

// The teacher's cell may take the other week of a lesson given elsewhere.
bool complementsEven(const std::string& cell) {
    return cell.empty() || (textHas(cell, "单周") && !textHas(cell, "双周"));
}
bool complementsOdd(const std::string& cell) {
    return cell.empty() || (textHas(cell, "双周") && !textHas(cell, "单周"));
}

// A teacher's slot open to a pair: free, or already holding a pair half.
bool pairTeacherOpen(const Teacher& t, int day, int period) {
    const int s = t.slotState.at(day, period);
    return s > 0 || s == kSlotOddEvenPair;
}

// Random slot where both halves pass the rule check.
DayPeriod randomPairSlot(SchedulingRun& run, const SchoolClass& c, const PairEntries& p) {
    const SchoolModel& m = run.model;
    const RunWeek w = RunWeekOf(m.info);
    run.grid.clear();
    const ArrangeableWeek odd = ArrangeableSlots(m, c, *p.odd, m.options.minGrade(), w.days, w.periods);
    const ArrangeableWeek even = ArrangeableSlots(m, c, *p.even, m.options.minGrade(), w.days, w.periods);
    for (int d = 1; d <= w.days; ++d)
        for (int q = 1; q <= w.periods; ++q)
            if (odd.at[d][q] && even.at[d][q]) run.grid.set(d, q);
    return PickRandomCandidate(run);
}

// Adds one half's lesson to a teacher's cell: alone, or beside the other
// week's lesson the teacher already gives at that time.
void addPairTeacherCell(Teacher& t, const SchoolClass& c, const CourseHours& e, DayPeriod s) {
    const std::string& cell = t.timetable.at(s.day, s.period);
    if (cell.empty()) {
        SetTeacherCell(t, s.day, s.period, MakeTeacherCell(c.name, e.course));
    } else {
        std::string joined = cell;
        std::replace(joined.begin(), joined.end(), ':', '-');
        t.timetable.put(s.day, s.period, JoinCell(joined, MakePairHalf(c.name, e.course)));
    }
    t.slotState.at(s.day, s.period) = kSlotOddEvenPair;
}

// Writes the pair at the slot: one teacher makes it a fixed lesson.
void placePair(SchoolClass& c, const PairEntries& p, DayPeriod s) {
    if (p.odd->teacher == p.even->teacher) {
        const std::string& t = p.odd->teacher;
        const std::string text = MakePairCell(t, p.even->course, t, p.odd->course);
        SetClassCell(c, s.day, s.period, text);
        SetFixedCell(c, s.day, s.period, text);
        SetTeacherCell(*p.oddTeacher, s.day, s.period, MakePairCell(c.name, p.even->course, c.name, p.odd->course));
        c.slotState.at(s.day, s.period) = kSlotFixed;
        p.oddTeacher->slotState.at(s.day, s.period) = kSlotFixed;
    } else {
        SetClassCell(c, s.day, s.period, pairText(*p.odd, *p.even));
        c.slotState.at(s.day, s.period) = kSlotOddEvenPair;
        addPairTeacherCell(*p.oddTeacher, c, *p.odd, s);
        addPairTeacherCell(*p.evenTeacher, c, *p.even, s);
    }
    p.odd->placed += 1;
    p.even->placed += 1;
}

void schedulePairsOfClass(SchedulingRun& run, SchoolClass& c) {
    SchoolModel& m = run.model;
    std::vector<const CourseHours*> passedOver;
    for (OddEvenPair pair = FindOddEvenPair(c); pair.complete(); pair = FindOddEvenPair(c, passedOver)) {
        const PairEntries p = pairEntriesOf(m, pair);
        if (!p.oddTeacher || !p.evenTeacher) {
            passedOver.insert(passedOver.end(), {p.odd, p.even});
            run.notes.push_back(Format("班级：%s的单双周课程：%s和%s有任课教师不存在，未能排课", c.name.c_str(),
                                       pair.odd.c_str(), pair.even.c_str()));
            continue;
        }
        DayPeriod s = PreferredPairSlot(m, c, *p.odd, *p.even);
        if (!s.found()) s = randomPairSlot(run, c, p);
        if (s.found()) {
            placePair(c, p, s);
            continue;
        }
        for (int i = 0; i < pairLessonsLeft(*p.odd); ++i) run.addPending(c, pairText(*p.odd, *p.even));
        // A pair the full pending area could not take is not offered again.
        if (!IsPending(*p.odd, c) || !IsPending(*p.even, c)) passedOver.insert(passedOver.end(), {p.odd, p.even});
    }
}

}  // namespace

OddEvenPair FindOddEvenPair(SchoolClass& c, const std::vector<const CourseHours*>& passedOver) {
    OddEvenPair pair;
    scanPairCourses(c, c.mainCourses, passedOver, pair);
    if (!pair.complete()) scanPairCourses(c, c.minorCourses, passedOver, pair);
    return pair;
}

void ScheduleOddEvenDoubles(SchedulingRun& run) {
    for (SchoolClass& c : run.model.classes) scheduleClassPairDouble(run, c);
}

DayPeriod PreferredPairSlot(const SchoolModel& m, const SchoolClass& c, const CourseHours& odd,
                            const CourseHours& even) {
    const Teacher* to = m.FindTeacher(odd.teacher);
    const Teacher* te = m.FindTeacher(even.teacher);
    if (!to || !te) return kNoSlot;
    const RunWeek w = RunWeekOf(m.info);
    for (int d = 1; d <= w.days; ++d)
        for (int p = 1; p <= w.periods; ++p) {
            if (!c.timetable.at(d, p).empty() || c.slotState.at(d, p) < 1) continue;
            if (!pairTeacherOpen(*to, d, p) || !pairTeacherOpen(*te, d, p)) continue;
            if (SlotGradeAt(odd, d, p) < 0 || SlotGradeAt(even, d, p) < 0) continue;
            const std::string& oddCell = to->timetable.at(d, p);
            const std::string& evenCell = te->timetable.at(d, p);
            if (oddCell.empty() && evenCell.empty()) continue;
            if (complementsEven(evenCell) && complementsOdd(oddCell)) return {d, p};
        }
    return kNoSlot;
}

void ScheduleOddEvenPairs(SchedulingRun& run) {
    for (SchoolClass& c : run.model.classes) schedulePairsOfClass(run, c);
}

}  // namespace kestrin
