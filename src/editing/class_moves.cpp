/*
 * Applies hand moves to a class's timetable and to its teachers' timetables together.
 * MoveOrSwapLesson moves an ordinary lesson or swaps it with the lesson at the target;
 * SwapPairLesson does the same for an odd/even pair, whose two halves may have two teachers. Each
 * function runs all its checks (teacher slots, class cells, room capacity) before writing
 * anything, so every refusal leaves the model as it was. The writes then update class cells and
 * teacher cells together.
 */
#include "editing/class_moves.h"

#include "common/text_format.h"
#include "model/cell_text.h"
#include "rules/hand_checks.h"
#include "rules/merged_lessons.h"
#include "rules/pair_lessons.h"
#include "rules/pending_transfer.h"

#include <string>

namespace kestrin {

namespace {

// Writes a teacher cell, emptying it when the text is empty.
void writeTeacherCell(Teacher& t, DayPeriod s, const std::string& text) {
    if (text.empty())
        t.timetable.clear(s.day, s.period);
    else
        t.timetable.put(s.day, s.period, text);
}

// The teacher's cell of one lesson follows it from one slot to another.
void moveTeacherCell(Teacher& t, DayPeriod from, DayPeriod to) {
    t.timetable.move(from.day, from.period, to.day, to.period);
}

// Swaps the contents of two class cells (either may be empty).
void swapClassCells(SchoolClass& c, DayPeriod a, DayPeriod b) {
    // Both texts are copied before clearing, and empty texts are not put back, so an empty side
    // stays a cleared cell.
    const std::string ta = c.timetable.at(a.day, a.period);
    const std::string tb = c.timetable.at(b.day, b.period);
    c.timetable.clear(a.day, a.period);
    c.timetable.clear(b.day, b.period);
    if (!tb.empty()) c.timetable.put(a.day, a.period, tb);
    if (!ta.empty()) c.timetable.put(b.day, b.period, ta);
}

bool refuseOk(Prompter& prompter, const std::string& text) {
    // The answer to the box is ignored; returning false lets each refusal be one return statement.
    prompter.askOkCancel(text, kReminderTitle);
    return false;
}

// One half of a pair: the teacher and the course.
struct PairHalf {
    Teacher* teacher;
    std::string course;
};

}  // namespace

bool MoveOrSwapLesson(SchoolModel& m, SchoolClass& c, DayPeriod s, DayPeriod t, Prompter& prompter,
                      const RuleContext& context) {
    const std::string source = c.timetable.at(s.day, s.period);
    Teacher* teacher = m.FindTeacher(SplitCell(source).head);
    if (!CheckTeacherMove(m, teacher, true, s.day, s.period, t.day, t.period, prompter, context)) return false;
    // The teacher's own cell at s names the class in its head and the course in its tail; if the
    // head is not a class, the move ends without a message.
    const CellParts own = SplitCell(teacher->timetable.at(s.day, s.period));
    if (!m.FindClass(own.head)) return false;
    const std::string course(own.tail);
    if (!CheckClassSwap(m, c, s.day, s.period, t.day, t.period, prompter, context)) return false;
    if (!CheckRoomCapacity(m, c, course, t.day, t.period)) return refuseOk(prompter, RoomFullText(course, t));

    const std::string target = c.timetable.at(t.day, t.period);
    // An empty target: the lesson just moves, and only its teacher's cell follows.
    if (target.empty()) {
        swapClassCells(c, s, t);
        moveTeacherCell(*teacher, s, t);
        return true;
    }
    const CellParts other = SplitCell(target);
    // A target lesson without a teacher head cannot be swapped.
    if (other.head.empty()) return refuseOk(prompter, "在目标节次中没有找到教师，请核查");
    Teacher* otherTeacher = m.FindTeacher(other.head);
    if (!CheckTeacherMove(m, otherTeacher, true, t.day, t.period, s.day, s.period, prompter, context)) return false;
    // The target's course must also fit the room at the source slot.
    if (!CheckRoomCapacity(m, c, other.tail, s.day, s.period))
        return refuseOk(prompter, RoomFullText(std::string(other.tail), s));
    swapClassCells(c, s, t);
    // The target teacher's lesson leaves t before the source teacher's arrives.
    moveTeacherCell(*otherTeacher, t, s);
    moveTeacherCell(*teacher, s, t);
    return true;
}

bool SwapPairLesson(SchoolModel& m, std::string_view className, DayPeriod s, DayPeriod t, Prompter& prompter) {
    SchoolClass* c = m.FindClass(className);
    if (!c) return refuseOk(prompter, "指定班级不存在，请核查");
    const std::string pair = c->timetable.at(s.day, s.period);
    const std::string target = c->timetable.at(t.day, t.period);
    const char* name = c->name.c_str();
    if (pair.empty() && target.empty())
        return refuseOk(
            prompter, Format("班级：%s源节次（星期：%d第%d节）和目标节次（星期：%d第%d节）都没有课，不可调课，请核查！",
                             name, s.day, s.period, t.day, t.period));
    PairParts parts;
    // The source must be a pair text that splits into two halves.
    if (!IsPairText(pair) || !SplitPairCell(pair, parts))
        return refuseOk(prompter, Format("班级：%s源节次（星期：%d第%d节）和目标节次（星期：%d第%"
                                         "d节）都不属于单双周课，不可用单双周调课，请核查！",
                                         name, s.day, s.period, t.day, t.period));
    if (!CheckClassCellsMovable(*c, s.day, s.period, t.day, t.period, prompter)) return false;
    const PairHalf halves[] = {{m.FindTeacher(parts.teacher1), std::string(parts.course1)},
                               {m.FindTeacher(parts.teacher2), std::string(parts.course2)}};
    for (const PairHalf& h : halves) {
        if (!h.teacher) return refuseOk(prompter, "指定教师不存在，请核查");
        if (!CheckTeacherSlot(m, *h.teacher, t.day, t.period, true, false, prompter)) return false;
        // When one teacher gives both halves, that teacher's slot at t was already checked, so the
        // second check is skipped.
        if (&h == &halves[1] && halves[0].teacher == h.teacher) break;  // one teacher gives both halves
    }
    Teacher* otherTeacher = nullptr;
    if (!target.empty()) {
        const CellParts other = SplitCell(target);
        // A target lesson of a merged class is refused.
        if (FindMergedGroup(m, c->name, other.tail) != 0)
            return refuseOk(prompter, "软件暂时不支持单双周和合班课调课，如需调整请移动一节到待排课区域中转");
        otherTeacher = m.FindTeacher(other.head);
        if (!otherTeacher) return refuseOk(prompter, "在目标节次中没有找到教师，请核查");
        if (!CheckTeacherSlot(m, *otherTeacher, s.day, s.period, true, false, prompter)) return false;
        if (!CheckRoomCapacity(m, *c, other.tail, s.day, s.period)) return false;
    }
    for (const PairHalf& h : halves)
        if (!CheckRoomCapacity(m, *c, h.course, t.day, t.period)) return false;

    // The halves leave s first, so s is free when the other teacher's lesson moves from t to s;
    // the halves are then added at t. With one teacher for both halves the same cell is rewritten
    // twice, each time reading the current text and dropping one half.
    for (const PairHalf& h : halves)
        writeTeacherCell(*h.teacher, s, WithoutPairHalf(h.teacher->timetable.at(s.day, s.period), c->name, h.course));
    if (otherTeacher) moveTeacherCell(*otherTeacher, t, s);
    for (const PairHalf& h : halves)
        writeTeacherCell(*h.teacher, t, WithPairHalf(h.teacher->timetable.at(t.day, t.period), c->name, h.course));
    // The class cells swap last, once every teacher cell is written.
    swapClassCells(*c, s, t);
    return true;
}

}  // namespace kestrin
