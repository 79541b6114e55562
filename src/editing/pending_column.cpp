/*
 * Carries lessons between a class timetable and its pending column in both directions. Each public
 * entry first rules out an invalid slot or an empty source. It then sorts the lesson into one of
 * three kinds, tested in this order: an odd/even pair text, a course the class shares in a merged
 * group (FindMergedGroup gives a non-zero row), or a plain teacher:course lesson. Each kind has
 * its own helper for each direction. The plain helpers update the teacher timetable, the class
 * timetable and the course's placed count themselves. Pair and merged moves go through
 * PairToPending, PlacePairLesson, MergedToPending and PlaceMergedLesson.
 */
#include "editing/pending_column.h"

#include "common/text_format.h"
#include "model/cell_ops.h"
#include "model/cell_text.h"
#include "rules/hand_checks.h"
#include "rules/merged_lessons.h"
#include "rules/pair_lessons.h"
#include "rules/pending_area.h"
#include "rules/pending_transfer.h"
#include "rules/slot_check.h"

#include <string>

namespace kestrin {

namespace {

// Title shared by the two yes/no questions asked before a merged lesson moves.
const std::string kContinueTitle = "是否继续操作？";

bool pairToPending(SchoolModel& m, SchoolClass& c, int day, int period, const std::string& text, Prompter& prompter) {
    // Room is checked for one lesson before the pair is taken out, so a full pending area leaves
    // the timetable untouched. The text is added only after PairToPending succeeds.
    if (!EnsurePendingRoom(c, 1, &prompter) || !PairToPending(m, c, day, period, prompter)) return false;
    AddPending(c, text);
    return true;
}

bool mergedToPending(SchoolModel& m, SchoolClass& c, int row, int day, int period, const std::string& course,
                     Prompter& prompter) {
    const std::string question = Format(
        "您即将移入待排课区域的课程(班级：%s 星期：%d第%d节 "
        "课程：%s)为合班课，将这节课移入待排课区域将同时移入如下班级(%s)的这节课到待排课区域，是否继续？",
        c.name.c_str(), day, period, course.c_str(), MergedGroupNames(m, row).c_str());
    // A "no" answer stops here with nothing moved. A "yes" moves the lesson for every class of
    // merged row `row`.
    return prompter.askYesNo(question, kContinueTitle) && MergedToPending(m, row, day, period, prompter);
}

bool refuseOk(Prompter& prompter, const std::string& text) {
    // The OK/Cancel answer is ignored; the caller always gets false.
    prompter.askOkCancel(text, kReminderTitle);
    return false;
}

bool plainToPending(SchoolModel& m, SchoolClass& c, int day, int period, int pendingRow, const std::string& text,
                    Prompter& prompter) {
    const CellParts parts = SplitCell(text);
    Teacher* t = m.FindTeacher(parts.head);
    CourseHours* e = FindCourseHours(c, parts.tail);
    // A cell whose teacher or course cannot be found stays in place, and no message is shown.
    if (!t || !e) return false;
    if (!PendingAtRow(c, pendingRow).empty()) {
        prompter.inform("当前缓冲区中已经存在内容，请更换其他缓冲区", kReminderTitle);
        return false;
    }
    if (t->locked) {
        prompter.inform(Format("教师：%s已锁定，无法调课", t->name.c_str()), kReminderTitle);
        return false;
    }
    // Every refusal comes before the first change, so a refused move leaves both timetables and
    // the placed count as they were.
    if (!EnsurePendingRoom(c, 1, &prompter)) return false;
    t->timetable.clear(day, period);
    c.timetable.clear(day, period);
    // The guard keeps the placed count from going below 0.
    if (e->placed >= 1) e->placed -= 1;
    AddPending(c, text);
    return true;
}

// Tells why a plain pending lesson may not go to the slot; true when it may.
bool plainTargetOpen(const SchoolModel& m, const SchoolClass& c, const Teacher& t, int day, int period,
                     Prompter& prompter) {
    auto refuse = [&](const std::string& text) {
        prompter.askOkCancel(text, kReminderTitle);
        return false;
    };
    const char* who = t.name.c_str();
    if (!t.timetable.at(day, period).empty())
        return refuse(Format("教师%s在星期%d第%d节有课，缓冲区中的课程不能移动到该节课", who, day, period));
    if (!IsOpen(t.slotState.at(day, period)))
        return refuse(Format("教师%s在星期%d第%d节限制排课，不能移动到该节课", who, day, period));
    // A busy excluded teacher of this teacher also blocks the move. A name that finds no teacher
    // blocks nothing.
    if (const Teacher* other = m.FindTeacher(t.excludedTeacher); other && !other->timetable.at(day, period).empty())
        return refuse(Format("教师的互斥教师%s在星期%d第%d节有课，不能移动到该节课", other->name.c_str(), day, period));
    if (!c.timetable.at(day, period).empty())
        return refuse(Format("班级%s在星期%d第%d节有课，缓冲区中的课程不能移动到该节课", c.name.c_str(), day, period));
    if (!IsOpen(c.slotState.at(day, period)))
        return refuse(Format("班级%s在星期%d第%d节限制排课，不能移动到该节课", c.name.c_str(), day, period));
    return true;
}

bool plainIn(SchoolModel& m, SchoolClass& c, int slot, int day, int period, Prompter& prompter) {
    // Copied, because the slot is cleared below after the text has been written into the class
    // timetable.
    const std::string text = c.pending[slot];
    const CellParts parts = SplitCell(text);
    Teacher* t = parts.head.empty() ? nullptr : m.FindTeacher(parts.head);
    if (!t || !plainTargetOpen(m, c, *t, day, period, prompter)) return false;
    CourseHours* e = FindCourseHours(c, parts.tail);
    if (!e) return false;
    // A negative slot grade means the course may not stand at this slot.
    if (SlotGradeAt(*e, day, period) < 0) {
        prompter.askOkCancel(Format("课程：%s在星期%d第%d节限制排课，不能移动到该节课", e->course.c_str(), day, period),
                             kReminderTitle);
        return false;
    }
    // Capped at the weekly hours: a course already at 4 of 4 stays at 4.
    if (e->placed < e->weeklyHours) e->placed += 1;
    t->timetable.put(day, period, MakeTeacherCell(c.name, parts.tail));
    c.timetable.put(day, period, text);
    c.pending[slot].clear();
    return true;
}

// Tells why a pending pair may not go to the slot: the class's and both
// teachers' blocks, a busy class cell, a full public room; true when it may.
bool pairTargetOpen(const SchoolModel& m, const SchoolClass& c, const PairParts& pair, int day, int period,
                    Prompter& prompter) {
    if (!c.timetable.at(day, period).empty())
        return refuseOk(
            prompter, Format("班级%s在星期%d第%d节有课，缓冲区中的课程不能移动到该节课", c.name.c_str(), day, period));
    if (!IsOpen(c.slotState.at(day, period)))
        return refuseOk(prompter,
                        Format("班级%s在星期%d第%d节限制排课，不能移动到该节课", c.name.c_str(), day, period));
    // A pair teacher whose name cannot be found is skipped rather than refused.
    for (const std::string_view name : {pair.teacher1, pair.teacher2})
        if (const Teacher* t = m.FindTeacher(name); t && !IsOpen(t->slotState.at(day, period)))
            return refuseOk(prompter,
                            Format("教师%s在星期%d第%d节限制排课，不能移动到该节课", t->name.c_str(), day, period));
    for (const std::string_view course : {pair.course1, pair.course2})
        if (!CheckRoomCapacity(m, c, course, day, period))
            return refuseOk(prompter, RoomFullText(std::string(course), {day, period}));
    return true;
}

bool pairIn(SchoolModel& m, SchoolClass& c, int slot, int day, int period, Prompter& prompter) {
    const std::string text = c.pending[slot];
    PairParts pair;
    if (!SplitPairCell(text, pair)) return false;
    const CourseHours* odd = FindCourseHours(c, pair.course1);
    const CourseHours* even = FindCourseHours(c, pair.course2);
    if (!odd || !even) return false;
    // Both halves' course grades are checked before the class and teacher checks, so this message
    // comes first when both kinds of check would fail.
    if (SlotGradeAt(*odd, day, period) < 0 || SlotGradeAt(*even, day, period) < 0) {
        prompter.inform(
            Format("课程：%s或%s的星期：%d,节次：%d限制排课", odd->course.c_str(), even->course.c_str(), day, period),
            kReminderTitle);
        return false;
    }
    if (!pairTargetOpen(m, c, pair, day, period, prompter)) return false;
    // The class, block and room checks have already passed at this point, so a failed placement is
    // reported as the pair's teachers being busy.
    if (!PlacePairLesson(m, c, day, period, text, false))
        return refuseOk(prompter,
                        Format("单双周课的教师在星期%d第%d节有课，缓冲区中的课程不能移动到该节课", day, period));
    // The pending slot is emptied only after a successful placement.
    c.pending[slot].clear();
    return true;
}

bool mergedIn(SchoolModel& m, SchoolClass& c, int row, int day, int period, const std::string& course,
              Prompter& prompter) {
    const std::string question = Format(
        "您即将移入排课区域的课程(班级：%s 星期：%d第%d节 "
        "课程：%s)为合班课，将这节课移入排课区域将同时移入如下班级(%s)的这节课到排课区域，是否继续？",
        c.name.c_str(), day, period, course.c_str(), MergedGroupNames(m, row).c_str());
    return prompter.askYesNo(question, kContinueTitle) && PlaceMergedLesson(m, row, day, period, true, true, prompter);
}

}  // namespace

bool MoveToPending(SchoolModel& m, SchoolClass& c, int day, int period, int pendingRow, Prompter& prompter) {
    if (!IsValidSlot(day, period)) return false;
    const std::string text = c.timetable.at(day, period);
    if (text.empty()) return false;
    PairParts pair;
    // Pair text is recognised first; only a cell that is not a pair is split into teacher and
    // course.
    if (SplitPairCell(text, pair)) return pairToPending(m, c, day, period, text, prompter);
    const std::string course(SplitCell(text).tail);
    // Only the course part decides whether the lesson belongs to a merged group.
    if (const int row = FindMergedGroup(m, c.name, course); row != 0)
        return mergedToPending(m, c, row, day, period, course, prompter);
    return plainToPending(m, c, day, period, pendingRow, text, prompter);
}

bool MovePendingIn(SchoolModel& m, SchoolClass& c, int pendingRow, int day, int period, Prompter& prompter) {
    // The clicked row of the packed column is mapped to a pending slot. A result of 0 stops here
    // with nothing moved.
    const int slot = PendingSlotOfRow(c, pendingRow);
    if (slot == 0 || !IsValidSlot(day, period)) return false;
    const std::string text = c.pending[slot];
    if (IsPairText(text)) return pairIn(m, c, slot, day, period, prompter);
    const std::string course(SplitCell(text).tail);
    if (const int row = FindMergedGroup(m, c.name, course); row != 0)
        return mergedIn(m, c, row, day, period, course, prompter);
    return plainIn(m, c, slot, day, period, prompter);
}

}  // namespace kestrin
