#include "scheduler/clear_timetables.h"

#include "model/cell_ops.h"
#include "model/cell_text.h"
#include "rules/pending_transfer.h"
#include "rules/progress.h"

#include <set>

namespace kestrin {

namespace {

// Frees every mark of a grid over periods 1..last except blocks and fixed lessons.
void freeMarks(SlotGrid& g, int last) {
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= last; ++p)
            if (g.at(d, p) != kSlotBlocked && g.at(d, p) != kSlotFixed) g.at(d, p) = kSlotFree;
}

// A fixed odd/even pair counts one lesson for each of its two courses.
void restoreFixedPair(SchoolClass& c, int day, int period, const std::string& text) {
    PairParts parts;
    if (!SplitPairCell(text, parts)) return;
    CourseHours* first = FindCourseHours(c, parts.course1);
    CourseHours* second = FindCourseHours(c, parts.course2);
    if (!first || !second) return;
    first->placed += 1;
    second->placed += 1;
    SetClassCell(c, day, period, text);
}

// A fixed single lesson counts in the counter of the band it stands in.
void restoreFixedLesson(const SchoolInfo& info, SchoolClass& c, int day, int period, const std::string& text) {
    CourseHours* e = FindCourseHours(c, SplitCell(text).tail);
    if (!e) return;
    const int eveningStart = info.earlyPeriods + info.morningPeriods + info.afternoonPeriods;
    if (period > eveningStart && period <= info.periodsPerDay)
        e->eveningPlaced += 1;
    else if (period <= info.earlyPeriods)
        e->earlyPlaced += 1;
    else
        e->placed += 1;
    SetClassCell(c, day, period, text);
}

// The class a teacher cell names: before its first ":", and before the
// first "-" within that for a pair cell.
std::string_view cellClass(std::string_view cell) {
    std::string_view head = SplitCell(cell).head;
    if (const auto dash = head.find('-'); dash != std::string_view::npos) head = head.substr(0, dash);
    return head;
}

// Empties the teacher's cells of the cleared classes, sparing fixed lessons.
void clearTeacherLessons(Teacher& t, const std::set<std::string, std::less<>>& cleared) {
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kMaxPeriods; ++p) {
            const std::string& cell = t.timetable.at(d, p);
            if (cell.empty() || t.slotState.at(d, p) == kSlotFixed) continue;
            if (cleared.contains(cellClass(cell))) ClearTeacherCell(t, d, p);
        }
}

// A remaining teacher cell whose class holds no fixed lesson there is a
// stale fixed mark: the cell goes and both marks are freed.
void dropStaleFixedCells(SchoolModel& m, Teacher& t) {
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kMaxPeriods; ++p) {
            const std::string& cell = t.timetable.at(d, p);
            if (cell.empty()) continue;
            SchoolClass* c = m.FindClass(SplitCell(cell).head);
            if (!c || !c->fixedLessons.at(d, p).empty()) continue;
            if (c->slotState.at(d, p) == kSlotFixed) c->slotState.at(d, p) = kSlotFree;
            if (t.slotState.at(d, p) == kSlotFixed) t.slotState.at(d, p) = kSlotFree;
            ClearTeacherCell(t, d, p);
        }
}

}  // namespace

void ResetClassTimetable(const SchoolInfo& info, SchoolClass& c) {
    c.timetable.clearAll();
    for (auto* area : {&c.pending, &c.pendingCopy1, &c.pendingCopy2})
        for (std::string& text : *area) text.clear();
    c.forEachEntry([](CourseHours& e) {
        e.placed = 0;
        e.consecutivePlaced = 0;
        e.earlyPlaced = 0;
        e.eveningPlaced = 0;
    });
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kMaxUsablePeriods; ++p) {
            const std::string text = c.fixedLessons.at(d, p);
            if (text.empty()) continue;
            if (IsPairText(text))
                restoreFixedPair(c, d, p, text);
            else
                restoreFixedLesson(info, c, d, p, text);
        }
    freeMarks(c.slotState, kMaxPeriods);
}

void ClearTimetables(SchoolModel& m) {
    std::set<std::string, std::less<>> cleared;
    for (SchoolClass& c : m.classes) {
        ResetClassTimetable(m.info, c);
        cleared.insert(c.name);
    }
    for (Teacher& t : m.teachers) {
        clearTeacherLessons(t, cleared);
        freeMarks(t.slotState, kMaxUsablePeriods);
        ClearProgressTable(t);
        dropStaleFixedCells(m, t);
    }
}

}  // namespace kestrin
