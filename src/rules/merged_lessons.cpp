/*
 * Places, removes and moves merged-class lessons. Each group is one row of the model's
 * merged-group table: column 0 names the teacher, column 1 the course and columns 2 to 6 the
 * classes. Every operation first resolves the row into its existing classes and runs all checks
 * across those classes. Only then does it write, so a refusal leaves the class timetables as they
 * were. Class cells hold the text built from the row's teacher and course, and MergedToPending
 * finds the lesson again by comparing cells with that text.
 */
#include "rules/merged_lessons.h"

#include "common/text_format.h"
#include "model/cell_ops.h"
#include "model/cell_text.h"
#include "rules/hand_checks.h"
#include "rules/pending_area.h"
#include "rules/slot_check.h"

#include <algorithm>

namespace kestrin {

namespace {

// Class names sit in columns 2 through 6, so a group has at most five classes; both loops below
// include column 6.
constexpr int kFirstClassColumn = 2;
constexpr int kLastClassColumn = 6;

// Rows counted from the table, kept between 0 and kMaxRowsInUse, so rows past that limit are never
// read.
int usedRows(const SchoolModel& m) { return std::clamp(m.mergedGroups.rowCount(), 0, MergedGroupTable::kMaxRowsInUse); }

// Rows are numbered from 1, which lets 0 serve as the not-found answer of FindMergedGroup.
bool validRow(const SchoolModel& m, int row) { return row >= 1 && row <= usedRows(m); }

std::string lessonText(const SchoolModel& m, int row) {
    // The class-cell text of the group's lesson, built from column 0 (teacher) and column 1
    // (course).
    return MakeClassCell(m.mergedGroups.at(row, 0), m.mergedGroups.at(row, 1));
}

// Each class can take the lesson at the slot: open, free, hours left, not "不排".
bool classesAccept(const SchoolModel& m, const std::vector<SchoolClass*>& classes, const std::string& course, int day,
                   int period, bool interactive, Prompter& prompter) {
    // Checks class by class and stops at the first refusal. A class that lacks the course, or has
    // all its weekly hours placed, is refused without a message.
    for (const SchoolClass* c : classes) {
        if (!CheckClassSlot(m, *c, day, period, interactive, false, prompter)) return false;
        const CourseHours* e = FindCourseHours(*c, course);
        if (!e || e->placed >= e->weeklyHours) return false;
        // A negative grade at the slot is a hard refusal. Its message goes through the prompter
        // whatever `interactive` says.
        if (SlotGradeAt(*e, day, period) < 0) {
            prompter.inform(
                Format("课程：%s在星期:%d 节次：%d限制排课，无法完成指定操作，请核查！", course.c_str(), day, period),
                kReminderTitle);
            return false;
        }
    }
    return true;
}

// The teacher of the lesson standing in a class cell, when the cell holds one.
Teacher* cellTeacher(SchoolModel& m, const SchoolClass& c, DayPeriod s) {
    const std::string& cell = c.timetable.at(s.day, s.period);
    // Null for an empty cell; otherwise whatever FindTeacher gives for the teacher part at the
    // head of the cell.
    return cell.empty() ? nullptr : m.FindTeacher(SplitCell(cell).head);
}

// Whether the lesson at `from` (when there is one) may stand at `to` in this class.
Result checkMove(const SchoolModel& m, SchoolClass& c, DayPeriod from, DayPeriod to) {
    const std::string& cell = c.timetable.at(from.day, from.period);
    // An empty source has nothing to move, so that direction of the swap always passes.
    if (cell.empty()) return Result::Ok();
    const CourseHours* e = FindCourseHours(c, SplitCell(cell).tail);
    if (!e) return Result::Fail(Format("课程：%s不是本班的课程", std::string(SplitCell(cell).tail).c_str()));
    // The course comes from the cell itself, so the verdict concerns the lesson actually standing
    // there, not the group's course.
    MoveTargetVerdict verdict = CheckMoveTarget(m, c, *e, to.day, to.period);
    return verdict.ok() ? Result::Ok() : Result::Fail(std::move(verdict.reason));
}

}  // namespace

int FindMergedGroup(const SchoolModel& m, std::string_view className, std::string_view course) {
    // Empty names never match. Rows are scanned top down, so when a class appears with the same
    // course in two rows, the upper row wins.
    if (className.empty() || course.empty()) return 0;
    const int rows = usedRows(m);
    for (int r = 1; r <= rows; ++r) {
        if (m.mergedGroups.at(r, 1) != course) continue;
        for (int col = kFirstClassColumn; col <= kLastClassColumn; ++col)
            if (m.mergedGroups.at(r, col) == className) return r;
    }
    return 0;
}

std::vector<SchoolClass*> MergedGroupClasses(SchoolModel& m, int row) {
    std::vector<SchoolClass*> out;
    if (!validRow(m, row)) return out;
    for (int col = kFirstClassColumn; col <= kLastClassColumn; ++col)
        if (SchoolClass* c = m.FindClass(m.mergedGroups.at(row, col))) out.push_back(c);
    return out;
}

std::string MergedGroupNames(SchoolModel& m, int row) {
    std::string names;
    for (const SchoolClass* g : MergedGroupClasses(m, row)) {
        if (!names.empty()) names += " ";
        names += g->name;
    }
    return names;
}

std::string MergedTeacherText(const std::vector<SchoolClass*>& classes, std::string_view course) {
    std::string text;
    for (const SchoolClass* c : classes) {
        if (!text.empty()) text += "-";
        text += c->name;
    }
    return MakeTeacherCell(text, course);
}

bool PlaceMergedLesson(SchoolModel& m, int row, int day, int period, bool interactive, bool fromPending,
                       Prompter& prompter) {
    if (!validRow(m, row) || !IsValidSlot(day, period)) return false;
    // Columns 2 and 3 must both name existing classes, so a group needs at least two. Later
    // columns may be empty or unknown; MergedGroupClasses skips those.
    if (!m.FindClass(m.mergedGroups.at(row, 2)) || !m.FindClass(m.mergedGroups.at(row, 3))) return false;
    const std::string teacherName = m.mergedGroups.at(row, 0);
    const std::string course = m.mergedGroups.at(row, 1);
    const std::vector<SchoolClass*> classes = MergedGroupClasses(m, row);
    if (!classesAccept(m, classes, course, day, period, interactive, prompter)) return false;
    // A teacher the model does not know yet is free everywhere; it is only
    // added once the lesson is certain to be placed.
    if (const Teacher* known = m.FindTeacher(teacherName);
        known && !CheckTeacherSlot(m, *known, day, period, interactive, false, prompter))
        return false;
    Teacher* t = m.FindOrCreateTeacher(teacherName);
    if (!t) return false;
    // The teacher's cell lists only the classes that exist, in column order; classes A and B give
    // MakeTeacherCell("A-B", course).
    t->timetable.put(day, period, MergedTeacherText(classes, course));
    const std::string text = lessonText(m, row);
    for (SchoolClass* c : classes) {
        c->timetable.put(day, period, text);
        // A lesson coming back from pending is dropped from each class's pending area. A new
        // lesson is instead stored as fixed, with its slot marked kSlotFixed in every class and,
        // below, for the teacher.
        if (fromPending) {
            RemovePendingExact(*c, text);
        } else {
            c->fixedLessons.put(day, period, text);
            c->slotState.at(day, period) = kSlotFixed;
        }
    }
    if (!fromPending) t->slotState.at(day, period) = kSlotFixed;
    return true;
}

bool MergedToPending(SchoolModel& m, int row, int day, int period, Prompter& prompter) {
    if (!validRow(m, row) || !IsValidSlot(day, period)) return false;
    Teacher* t = m.FindTeacher(m.mergedGroups.at(row, 0));
    if (!t) return false;
    if (t->locked) {
        prompter.inform(Format("教师：%s已被锁定", t->name.c_str()), kReminderTitle);
        return false;
    }
    const std::string text = lessonText(m, row);
    std::vector<SchoolClass*> holding;
    for (SchoolClass* c : MergedGroupClasses(m, row))
        if (c->timetable.at(day, period) == text) holding.push_back(c);
    if (holding.empty()) return false;
    // Pending room is checked for every holding class before any class changes, so one full
    // pending area refuses the whole operation.
    for (const SchoolClass* c : holding)
        if (!EnsurePendingRoom(*c, 1, &prompter)) return false;
    for (SchoolClass* c : holding) {
        c->timetable.clear(day, period);
        c->fixedLessons.clear(day, period);
        // The placed count is lowered only while it is at least 1, so it never goes below zero.
        if (CourseHours* e = FindCourseHours(*c, m.mergedGroups.at(row, 1)); e && e->placed >= 1) e->placed -= 1;
        AddPending(*c, text);
    }
    t->timetable.clear(day, period);
    // The lesson's own mark goes; a block the user set stays.
    if (t->slotState.at(day, period) < kSlotBlocked) t->slotState.at(day, period) = kSlotFree;
    return true;
}

bool MoveMergedLesson(SchoolModel& m, int row, DayPeriod from, DayPeriod to, Prompter& prompter) {
    // Moving a lesson onto its own slot counts as a refusal.
    if (!validRow(m, row) || !IsValidSlot(from.day, from.period) || !IsValidSlot(to.day, to.period) || from == to)
        return false;
    const std::vector<SchoolClass*> classes = MergedGroupClasses(m, row);
    for (SchoolClass* c : classes) {
        Result fits = checkMove(m, *c, from, to);
        // Both directions are checked because the swap also sends whatever stands at `to` back to
        // `from`.
        if (fits) fits = checkMove(m, *c, to, from);
        if (fits) continue;
        prompter.inform(Format("%s不能将课程从%d-%d调整到%d-%d,原因是：%s", c->name.c_str(), from.day, from.period,
                               to.day, to.period, fits.reason().c_str()),
                        kReminderTitle);
        return false;
    }
    // The teachers whose cells follow the swap: each moves once, however many
    // classes its lesson spans.
    std::vector<Teacher*> leaving, arriving;
    // Teachers are gathered before any class cell changes, since cellTeacher reads those cells.
    for (SchoolClass* c : classes) {
        if (Teacher* t = cellTeacher(m, *c, from); t && std::find(leaving.begin(), leaving.end(), t) == leaving.end())
            leaving.push_back(t);
        if (Teacher* t = cellTeacher(m, *c, to); t && std::find(arriving.begin(), arriving.end(), t) == arriving.end())
            arriving.push_back(t);
    }
    for (SchoolClass* c : classes) {
        // Copies are taken before both slots are cleared, so each old text survives; an empty side
        // stays empty.
        const std::string a = c->timetable.at(from.day, from.period);
        const std::string b = c->timetable.at(to.day, to.period);
        c->timetable.clear(from.day, from.period);
        c->timetable.clear(to.day, to.period);
        if (!a.empty()) c->timetable.put(to.day, to.period, a);
        if (!b.empty()) c->timetable.put(from.day, from.period, b);
    }
    for (Teacher* t : leaving) t->timetable.move(from.day, from.period, to.day, to.period);
    for (Teacher* t : arriving) t->timetable.move(to.day, to.period, from.day, from.period);
    return true;
}

}  // namespace kestrin
