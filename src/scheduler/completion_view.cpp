/*
 * Lists the model's plain lessons by id, both placed and pending, and keeps flat class and teacher
 * occupancy grids in step with the model's cells. build scans teacher cells, then class cells,
 * then each class's pending area. place and remove are the search's edits: each journals a Step,
 * then write or erase update both model cells, the grids and the pending and relaxed counters
 * together, and rememberCells keeps each touched cell's first text. rollback replays the journal
 * backwards through the same helpers, so grids and counters return to the marked state.
 */
#include "scheduler/completion_view.h"

#include "model/cell_text.h"
#include "rules/counting.h"
#include "rules/merged_lessons.h"
#include "rules/pending_transfer.h"
#include "rules/slot_check.h"

#include <algorithm>
#include <unordered_map>

namespace kestrin {

namespace {

// The class's course is taught at the same time as other classes' courses.
bool inSyncGroup(const SchoolModel& m, std::string_view className, std::string_view course) {
    // Only the first kMaxRowsInUse rows are read; each row holds (class, course) pairs in columns
    // (1,2), (3,4) and so on while both columns lie below kCols.
    const int rows = std::min(m.syncGroups.rowCount(), SyncGroupTable::kMaxRowsInUse);
    for (int r = 1; r <= rows; ++r)
        for (int k = 1; k + 1 < SyncGroupTable::kCols; k += 2)
            if (m.syncGroups.at(r, k) == className && m.syncGroups.at(r, k + 1) == course) return true;
    return false;
}

// The band (first, last period) a period belongs to: early, day-time or evening.
std::pair<int, int> bandOf(const SchoolInfo& i, int period) {
    // Example: with one early period, lastRegularPeriod 9 and 11 periods a day, period 1 gives {1,
    // 1}, period 10 gives {10, 11} and period 5 gives {firstRegularPeriod, 9}.
    if (period <= i.earlyPeriods) return {1, i.earlyPeriods};
    if (period > i.lastRegularPeriod()) return {i.lastRegularPeriod() + 1, i.periodsPerDay};
    return {i.firstRegularPeriod(), i.lastRegularPeriod()};
}

// Counts the class cells in days 1..days and periods first..last that IsLessonText matches for
// this teacher and course.
int lessonsWithKey(const SchoolClass& c, std::string_view teacher, std::string_view course, int days, int first,
                   int last) {
    int n = 0;
    for (int d = 1; d <= days; ++d)
        for (int p = first; p <= last; ++p) n += IsLessonText(c.timetable.at(d, p), teacher, course) ? 1 : 0;
    return n;
}

}  // namespace

TimetableView::TimetableView(SchoolModel& m, const CompletionRules& rules) : m_(m), rules_(rules) { build(); }

void TimetableView::build() {
    for (SchoolClass& c : m_.classes) classes.push_back(&c);
    for (Teacher& t : m_.teachers) {
        // emplace keeps the first index when two teachers share a name, so teacherIndex never
        // returns the later one.
        teacherIndex_.emplace(t.name, static_cast<int>(teachers.size()));
        teachers.push_back(&t);
        excluders.push_back(ExcludersOf(m_, t));
    }
    // Every cell of every owner starts free; each owner gets a whole kGridRows by kGridCols block,
    // addressed through index().
    classOcc_.assign(classes.size() * kGridRows * kGridCols, kSlotFreeOfLessons);
    teacherOcc_.assign(teachers.size() * kGridRows * kGridCols, kSlotFreeOfLessons);
    classRemembered_.assign(classOcc_.size(), 0);
    teacherRemembered_.assign(teacherOcc_.size(), 0);
    classPending_.assign(classes.size(), 0);
    // Teacher cells are marked held before class cells are read, so addPlacedLesson can overwrite
    // a teacher cell with the id of the lesson it mirrors; any cell not claimed that way stays
    // held.
    for (int t = 0; t < static_cast<int>(teachers.size()); ++t)
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxPeriods; ++p)
                if (!teachers[t]->timetable.at(d, p).empty()) teacherOcc_[index(t, d, p)] = kSlotHeld;
    for (int c = 0; c < static_cast<int>(classes.size()); ++c)
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxPeriods; ++p)
                if (!classes[c]->timetable.at(d, p).empty()) {
                    classOcc_[index(c, d, p)] = kSlotHeld;
                    // Only cells inside the school's week can become lessons; a filled cell beyond
                    // daysPerWeek or periodsPerDay stays held.
                    if (d <= m_.info.daysPerWeek && p <= m_.info.periodsPerDay) addPlacedLesson(c, d, p);
                }
    // Pending lessons are added after all placed ones, so every pending id is higher than every
    // placed id.
    for (int c = 0; c < static_cast<int>(classes.size()); ++c) addPendingLessons(c);
}

void TimetableView::addPlacedLesson(int cls, int day, int period) {
    SchoolClass& c = *classes[cls];
    const std::string& text = c.timetable.at(day, period);
    // Each early return leaves both cells held: the class cell must read teacher:course for an
    // entry of that teacher, and the teacher's cell must read class:course.
    if (IsPairText(text)) return;
    const CellParts parts = SplitCell(text);
    CourseHours* e = FindCourseHours(c, parts.tail);
    if (!parts.hasColon || !e || e->teacher != parts.head) return;
    const int ti = teacherIndex(parts.head);
    if (ti < 0) return;
    Teacher& t = *teachers[ti];
    if (t.timetable.at(day, period) != c.name + ":" + e->course) return;

    ViewLesson l;
    l.cls = cls;
    l.teacher = ti;
    l.entry = e;
    l.day = l.startDay = day;
    l.period = l.startPeriod = period;
    std::tie(l.firstPeriod, l.lastPeriod) = bandOf(m_.info, period);
    const int id = static_cast<int>(lessons.size());
    lessons.push_back(l);
    classOcc_[index(cls, day, period)] = id;
    teacherOcc_[index(l.teacher, day, period)] = id;

    // A lesson next to the same lesson in the period before or after is held when the entry asks
    // for consecutive periods or concentration is on.
    const bool beside = (period > 1 && IsLessonText(c.timetable.at(day, period - 1), e->teacher, e->course)) ||
                        IsLessonText(c.timetable.at(day, period + 1), e->teacher, e->course);
    const bool held = !c.fixedLessons.at(day, period).empty() || c.slotState.at(day, period) < 1 ||
                      t.slotState.at(day, period) < 1 || t.locked != 0 ||
                      (beside && (e->consecutive > 0 || rules_.concentrateMode == ConcentrateMode::Concentrate)) ||
                      FindMergedGroup(m_, c.name, e->course) != 0 || inSyncGroup(m_, c.name, e->course) ||
                      (rules_.progressKept && ParallelClassCount(m_, c, *e) >= 1);
    // A lesson the run left against a rule may move too: wherever it goes it
    // must keep every rule; where it stays it is not held to them.
    lessons[id].mustStand = stands(id);
    lessons[id].movable = !held;
}

void TimetableView::addPendingLessons(int cls) {
    SchoolClass& c = *classes[cls];
    std::unordered_map<const CourseHours*, int> taken;  // pending lessons of the entry seen so far
    const SchoolInfo& i = m_.info;
    for (int slot = 1; slot <= kPendingSlots; ++slot) {
        const std::string& text = c.pending[slot];
        if (text.empty()) continue;
        // Every non-empty text counts toward the class's pending total, even those skipped below,
        // while pendingCount_ counts only texts that become lessons.
        countPending(cls, 1);
        if (IsPairText(text)) continue;
        const CellParts parts = SplitCell(text);
        CourseHours* e = FindCourseHours(c, parts.tail);
        if (!parts.hasColon || !e || e->teacher != parts.head) continue;
        const int ti = teacherIndex(parts.head);
        // Lessons of locked teachers and of merged or synchronised courses stay in the pending
        // area untouched.
        if (ti < 0 || teachers[ti]->locked != 0) continue;
        if (FindMergedGroup(m_, c.name, e->course) != 0 || inSyncGroup(m_, c.name, e->course)) continue;

        // Which band the lesson misses: the day-time lessons first, then the
        // early reading, then the evening self-study.
        const int days = i.daysPerWeek;
        const int dayMissing =
            static_cast<int>(e->weeklyHours) -
            lessonsWithKey(c, e->teacher, e->course, days, i.firstRegularPeriod(), i.lastRegularPeriod());
        const int earlyMissing =
            static_cast<int>(e->earlyHours) - lessonsWithKey(c, e->teacher, e->course, days, 1, i.earlyPeriods);
        // k numbers the entry's pending lessons in slot order. Example: 5 weekly hours with 3
        // day-time lessons placed give dayMissing 2, and 1 early hour with none placed gives
        // earlyMissing 1; k 0 and 1 take the day band, k 2 the early band, and k 3 the evening
        // band if the entry has evening hours, else the day band.
        const int k = taken[e]++;
        ViewLesson l;
        if (k < dayMissing || (i.earlyPeriods < 1 && i.eveningPeriods < 1)) {
            l.firstPeriod = i.firstRegularPeriod(), l.lastPeriod = i.lastRegularPeriod();
        } else if (k < std::max(dayMissing, 0) + earlyMissing && i.earlyPeriods >= 1) {
            l.firstPeriod = 1, l.lastPeriod = i.earlyPeriods;
        } else if (i.eveningPeriods >= 1 && e->eveningHours >= 1) {
            l.firstPeriod = i.lastRegularPeriod() + 1, l.lastPeriod = i.periodsPerDay;
        } else {
            l.firstPeriod = i.firstRegularPeriod(), l.lastPeriod = i.lastRegularPeriod();
        }
        l.cls = cls;
        l.teacher = ti;
        l.entry = e;
        // A pending lesson stays at day and period 0 and is held to every rule wherever it is
        // placed.
        l.movable = true;
        l.mustStand = true;
        l.pendingSlot = slot;
        lessons.push_back(l);
        ++pendingCount_;
    }
}

int TimetableView::teacherIndex(std::string_view name) const {
    const auto it = teacherIndex_.find(std::string(name));
    return it == teacherIndex_.end() ? -1 : it->second;
}

void TimetableView::countPending(int cls, int delta) {
    // overfull_ changes only when the class crosses kPendingSlots: going from kPendingSlots to one
    // more adds one, and coming back takes it off.
    const bool wasOver = classPending_[cls] > kPendingSlots;
    classPending_[cls] += delta;
    const bool isOver = classPending_[cls] > kPendingSlots;
    overfull_ += (isOver ? 1 : 0) - (wasOver ? 1 : 0);
}

void TimetableView::rememberCells(const ViewLesson& l, int day, int period) {
    // Each cell once: the flags spare the maps a lookup on every step.
    const int slot = day * kGridCols + period;
    if (char& seen = classRemembered_[index(l.cls, day, period)]; !seen) {
        seen = 1;
        // try_emplace never overwrites, so each cell keeps its text from before the first change
        // however often the search returns to it.
        classBefore_.try_emplace({l.cls, slot}, classes[l.cls]->timetable.at(day, period));
    }
    if (char& seen = teacherRemembered_[index(l.teacher, day, period)]; !seen) {
        seen = 1;
        teacherBefore_.try_emplace({l.teacher, slot}, teachers[l.teacher]->timetable.at(day, period));
    }
}

void TimetableView::write(int id, int day, int period) {
    ViewLesson& l = lessons[id];
    rememberCells(l, day, period);
    SchoolClass& c = *classes[l.cls];
    c.timetable.put(day, period, l.entry->teacher + ":" + l.entry->course);
    teachers[l.teacher]->timetable.put(day, period, c.name + ":" + l.entry->course);
    classOcc_[index(l.cls, day, period)] = id;
    teacherOcc_[index(l.teacher, day, period)] = id;
    l.day = day;
    l.period = period;
    // relaxedCount_ follows l.relaxed at the moment of writing, so place and rollback set relaxed
    // before calling write.
    relaxedCount_ += l.relaxed != Relaxation::None ? 1 : 0;
    --pendingCount_;
    countPending(l.cls, -1);
}

void TimetableView::erase(int id) {
    ViewLesson& l = lessons[id];
    // The lesson's day and period are read before they are zeroed; relaxedCount_ drops by the
    // level the lesson stood under, so remove resets relaxed only after erase.
    rememberCells(l, l.day, l.period);
    classes[l.cls]->timetable.clear(l.day, l.period);
    teachers[l.teacher]->timetable.clear(l.day, l.period);
    classOcc_[index(l.cls, l.day, l.period)] = kSlotFreeOfLessons;
    teacherOcc_[index(l.teacher, l.day, l.period)] = kSlotFreeOfLessons;
    l.day = 0;
    l.period = 0;
    relaxedCount_ -= l.relaxed != Relaxation::None ? 1 : 0;
    ++pendingCount_;
    countPending(l.cls, 1);
}

void TimetableView::place(int id, int day, int period, Relaxation level) {
    ViewLesson& l = lessons[id];
    // The step records the lesson as coming from the pending area (0, 0) with its old mustStand
    // and relaxed, which rollback restores.
    journal_.push_back({id, 0, 0, day, period, l.mustStand, l.relaxed});
    l.relaxed = level;
    write(id, day, period);
    l.mustStand = true;
}

void TimetableView::remove(int id) {
    ViewLesson& l = lessons[id];
    journal_.push_back({id, l.day, l.period, 0, 0, l.mustStand, l.relaxed});
    erase(id);
    l.relaxed = Relaxation::None;  // a pending lesson breaks no rule
}

void TimetableView::rollback(std::size_t mark) {
    while (journal_.size() > mark) {
        // Steps are undone newest first: a placement is erased, the old relaxed level is set
        // between erase and write so relaxedCount_ falls and rises by matching amounts, and a
        // removal writes the lesson back to its former cell.
        const Step s = journal_.back();
        journal_.pop_back();
        if (s.toDay != 0) erase(s.id);
        lessons[s.id].relaxed = s.relaxedBefore;
        if (s.fromDay != 0) write(s.id, s.fromDay, s.fromPeriod);
        lessons[s.id].mustStand = s.mustStandBefore;
    }
}

bool TimetableView::fits(int id, int day, int period, std::string_view& reason, Relaxation level) {
    const ViewLesson& l = lessons[id];
    // A copy per call, so the relaxation level never reaches rules_.
    CompletionRules own = rules_;
    own.relax = level;
    return LessonFits(m_, *classes[l.cls], *l.entry, *teachers[l.teacher], excluders[l.teacher], day, period, own,
                      reason);
}

bool TimetableView::stands(int id) {
    const ViewLesson& l = lessons[id];
    SchoolClass& c = *classes[l.cls];
    Teacher& t = *teachers[l.teacher];
    const int d = l.day, p = l.period;
    // Both cells are emptied because fits expects them empty, then their exact texts are put back;
    // the occupancy grids are not touched.
    std::string classText = c.timetable.at(d, p), teacherText = t.timetable.at(d, p);
    c.timetable.clear(d, p);
    t.timetable.clear(d, p);
    std::string_view reason;
    const bool ok = fits(id, d, p, reason, l.relaxed);
    c.timetable.put(d, p, std::move(classText));
    t.timetable.put(d, p, std::move(teacherText));
    return ok;
}

bool TimetableView::dayKeepsConcentration(int cls, const CourseHours& entry, int day) const {
    if (rules_.concentrateMode != ConcentrateMode::Concentrate) return true;
    const SchoolClass& c = *classes[cls];
    std::vector<int> periods;
    // Collects every day-time period whose course part matches, whichever teacher or kind of
    // lesson fills it.
    for (int p = m_.info.firstRegularPeriod(); p <= m_.info.lastRegularPeriod(); ++p)
        if (CoursePart(c.timetable.at(day, p)) == entry.course) periods.push_back(p);
    for (const int q : periods) {
        const int id = classOcc_[index(cls, day, q)];
        // A lesson relaxed down to the hard rules need not join the day's first.
        if (id < 0 || !lessons[id].mustStand || lessons[id].relaxed >= Relaxation::SoftRules) continue;
        // w is the day's first matching period, or its second when q is the first. Example:
        // periods {2, 3, 6}: q 2 is checked against 3, q 3 against 2, and q 6 against 2, which
        // fails. A lone period gets w 0 and passes.
        const int w = periods.front() != q ? periods.front() : (periods.size() > 1 ? periods[1] : 0);
        if (w != 0 && q != w - 1 && q != w + 1) return false;
    }
    return true;
}

}  // namespace kestrin
