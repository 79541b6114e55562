/*
 * Previews and carries out the teacher view's hand moves. TeacherMoveCandidate only reads the
 * model, for highlighting. MoveTeacherLesson runs a fixed chain of checks in which a refusal comes
 * before any change. It then either moves the lesson into an empty class cell, or swaps it with
 * the class lesson at the target, whose own teacher is found by followingTeacher and moves the
 * other way. confirmTeacherLimits asks questions rather than refusing.
 */
#include "editing/teacher_moves.h"

#include "common/text_format.h"
#include "editing/timetable_display.h"
#include "model/cell_text.h"
#include "rules/counting.h"
#include "rules/hand_checks.h"
#include "rules/merged_lessons.h"
#include "rules/slot_check.h"

namespace kestrin {

namespace {

const char* kLimitTail = ",继续调课请点击是，取消排课请点击否（要忽略该提示请勾选[忽略课时限制和课程质量]复选框）";

// The class lesson at `at` may stand at `to` (an empty cell always may).
Result classLessonFits(const SchoolModel& m, const SchoolClass& c, DayPeriod at, DayPeriod to) {
    // An empty cell at `at` passes at once. Otherwise the cell's course part names the class's
    // CourseHours entry, and CheckSlot judges that entry at `to` with the teacher cell tested. A
    // failure reads "course：reason", with a fixed reason when the class has no such course.
    const std::string& text = c.timetable.at(at.day, at.period);
    if (text.empty()) return Result::Ok();
    const CourseHours* e = FindCourseHours(c, CoursePart(text));
    std::string_view why = "班级课表中的课没有对应的课程";
    if (e) {
        const SlotVerdict v = CheckSlot(m, {.schoolClass = c,
                                            .entry = *e,
                                            .day = to.day,
                                            .period = to.period,
                                            .minGrade = m.options.minGrade(),
                                            .testTeacherCell = true});
        if (v.ok()) return Result::Ok();
        why = v.reason;
    }
    return Result::Fail(std::string(CoursePart(text)) + "：" + std::string(why));
}

// Both lessons of the class at the two slots fit at the other slot.
Result classSwapFits(const SchoolModel& m, const SchoolClass& c, DayPeriod a, DayPeriod b) {
    // Checked both ways because a swap puts a's lesson at b and b's at a; the first failure is
    // returned, so one reason is shown.
    if (Result fits = classLessonFits(m, c, a, b); !fits) return fits;
    return classLessonFits(m, c, b, a);
}

// Shows the text and returns false, so callers can write `return refuse(...)`.
bool refuse(Prompter& prompter, const std::string& text) {
    prompter.inform(text, kReminderTitle);
    return false;
}

// The teacher's soft maxima at the target: asked, skipped while limits are
// ignored; a lesson keeping its day or its period is already counted there.
bool confirmTeacherLimits(const SchoolModel& m, const Teacher& t, DayPeriod from, DayPeriod to, Prompter& prompter,
                          const RuleContext& context) {
    // With ignoreLimits set, nothing is asked. The day maximum is asked only when the day changes,
    // since a move within a day leaves that day's count unchanged; the period maximum likewise.
    // Days and periods are 1-based, hence the `- 1` indexing. Answering no stops the move.
    if (context.ignoreLimits) return true;
    if (to.day != from.day && TeacherDayCount(m.info, t, to.day) >= t.maxPerDay[to.day - 1] &&
        !prompter.askYesNo(
            Format("教师：%s在星期：%d上的排课次数超过最大次数限制%s", t.name.c_str(), to.day, kLimitTail),
            kReminderTitle))
        return false;
    if (to.period != from.period && TeacherPeriodCount(t, to.period) >= t.maxPerPeriod[to.period - 1] &&
        !prompter.askYesNo(
            Format("教师：%s在节次：%d上的排课次数超过最大次数限制%s", t.name.c_str(), to.period, kLimitTail),
            kReminderTitle))
        return false;
    return true;
}

// The teacher's excluded colleague teaches nothing at `to`.
bool excludedColleagueFree(const SchoolModel& m, const Teacher& t, DayPeriod to, Prompter& prompter) {
    // Passes when no excluded colleague is found or the colleague's cell at `to` is empty.
    const Teacher* partner = m.FindTeacher(t.excludedTeacher);
    if (!partner || partner->timetable.at(to.day, to.period).empty()) return true;
    return refuse(prompter, Format("教师：%s的互斥教师%s在星期：%d第%d节有课,不可调课", t.name.c_str(),
                                   partner->name.c_str(), to.day, to.period));
}

// The other teacher O, whose class lesson Y at `to` goes to `from`, may follow.
Teacher* followingTeacher(SchoolModel& m, const SchoolClass& c, DayPeriod from, DayPeriod to, Prompter& prompter) {
    // Odd/even and merged lessons at the target are refused before any teacher lookup. The cell
    // must then split with a colon and a non-empty head, which is looked up as teacher O. O must
    // be unlocked, and must have an empty, open cell at `from`, because O's cell moves there.
    const std::string& y = c.timetable.at(to.day, to.period);
    const char* head = "班级：%s,星期：%d,节次：%d，的课表:%s是%s，教师课表中暂不支持%s调课，请到班级课表中调整";
    if (HasOddEvenMarker(y)) {
        refuse(prompter, Format(head, c.name.c_str(), to.day, to.period, y.c_str(), "单双周课", "单双周课"));
        return nullptr;
    }
    if (FindMergedGroup(m, c.name, CoursePart(y)) != 0) {
        refuse(prompter, Format(head, c.name.c_str(), to.day, to.period, y.c_str(), "合班课", "合班课"));
        return nullptr;
    }
    const std::string_view otherName = SplitCell(y).head;
    if (!SplitCell(y).hasColon || otherName.empty()) {
        refuse(prompter, "在目标节次中没有找到教师，请核查");
        return nullptr;
    }
    Teacher* o = m.FindTeacher(otherName);
    if (!o) {
        refuse(prompter, "在班级的目标节次中没有找到教师，请核查");
        return nullptr;
    }
    if (o->locked) {
        refuse(prompter, Format("教师%s已经被锁定，不能参与调课", o->name.c_str()));
        return nullptr;
    }
    if (!o->timetable.at(from.day, from.period).empty()) {
        refuse(prompter,
               Format("教师%s源节次：星期%d--第%d节有课，不可调课，请核查！", o->name.c_str(), from.day, from.period));
        return nullptr;
    }
    if (!IsOpen(o->slotState.at(from.day, from.period))) {
        refuse(prompter, Format("教师%s源节次：星期%d--第%d节限制排课，不可调课，请核查！", o->name.c_str(), from.day,
                                from.period));
        return nullptr;
    }
    return o;
}

}  // namespace

Result TeacherMoveCandidate(const SchoolModel& m, const Teacher& t, DayPeriod from, DayPeriod to) {
    // Only three tests are made: the teacher is free at the target, the class swap fits, and the
    // teacher's slot state is open. Locks, maxima and the excluded colleague are left to
    // MoveTeacherLesson.
    const std::string& s = t.timetable.at(from.day, from.period);
    const std::string& target = t.timetable.at(to.day, to.period);
    // A move always goes to a slot where the teacher has no lesson.
    if (!target.empty()) return Result::Fail("教师在这一节有课（只能调到教师没有课的节次）");
    // When the source cell names no known class, the class check is skipped and the slot state
    // alone decides.
    const std::string sourceClass = ClassOfTeacherCell(m, s);
    if (const SchoolClass* c = m.FindClass(sourceClass))
        if (Result fits = classSwapFits(m, *c, from, to); !fits) return fits;
    if (!IsOpen(t.slotState.at(to.day, to.period)))
        return Result::Fail(std::string(SlotReason(SlotCode::TeacherBlocked)));
    return Result::Ok();
}

bool MoveTeacherLesson(SchoolModel& m, std::string_view teacherName, DayPeriod from, DayPeriod to, Prompter& prompter,
                       const RuleContext& context) {
    Teacher* t = m.FindTeacher(teacherName);
    if (!t) return refuse(prompter, "!指定教师不存在");
    const char* name = t->name.c_str();
    if (t->locked) return refuse(prompter, Format("教师%s已经被锁定，不能参与调课", name));
    // The maxima are asked first, before the source and target cells are checked.
    if (!confirmTeacherLimits(m, *t, from, to, prompter, context)) return false;
    if (t->timetable.at(from.day, from.period).empty())
        return refuse(prompter,
                      Format("教师：%s星期：%d第%d节没有课，不可调课，请核查！", name, from.day, from.period));
    if (!IsOpen(t->slotState.at(to.day, to.period)))
        return refuse(prompter, Format("教师：%s星期：%d第%d节限制排课，不能参与排课", name, to.day, to.period));
    if (!IsOpen(t->slotState.at(from.day, from.period)))
        return refuse(prompter,
                      Format("教师：%s星期：%d第%d节限制调课，不可调课，请核查！", name, from.day, from.period));
    if (!t->timetable.at(to.day, to.period).empty())
        return refuse(prompter, Format("教师：%s在星期：%d第%d节有课，不可调课，请核查！", name, to.day, to.period));
    // The head of the teacher's cell names the class; an empty head ends the move without a
    // message.
    const std::string className(SplitCell(t->timetable.at(from.day, from.period)).head);
    if (className.empty()) return false;
    SchoolClass* c = m.FindClass(className);
    if (!c) return refuse(prompter, "选择的班级不存在");
    // Both class slots must be open: `to` takes the teacher's lesson, and `from` is vacated or
    // takes the class's lesson from `to`.
    for (const DayPeriod s : {from, to})
        if (!IsOpen(c->slotState.at(s.day, s.period)))
            return refuse(prompter, Format("%s在星期%d第%d节限制排课，不能调课", c->name.c_str(), s.day, s.period));
    // The class side as the class view judges it: fixed cells, grades and
    // course maxima (asked), the excluded colleague, the public room.
    const std::string course(CoursePart(c->timetable.at(from.day, from.period)));
    // Used by both branches. In the swap branch it runs only after followingTeacher succeeded, so
    // O's refusals come before these checks.
    auto classSideFits = [&] {
        if (!CheckClassSwap(m, *c, from.day, from.period, to.day, to.period, prompter, context)) return false;
        if (!excludedColleagueFree(m, *t, to, prompter)) return false;
        return CheckRoomCapacity(m, *c, course, to.day, to.period) || refuse(prompter, RoomFullText(course, to));
    };
    // Empty class cell at the target: the class cell and the teacher cell move together, and no
    // other teacher is involved.
    if (c->timetable.at(to.day, to.period).empty()) {
        if (!classSideFits()) return false;
        c->timetable.move(from.day, from.period, to.day, to.period);
        t->timetable.move(from.day, from.period, to.day, to.period);
        return true;
    }
    Teacher* o = followingTeacher(m, *c, from, to, prompter);
    if (!o || !classSideFits()) return false;
    const std::string otherCourse(CoursePart(c->timetable.at(to.day, to.period)));
    // O's own move from `to` back to `from` is judged as well, then the room for O's course at
    // `from`.
    if (!CheckTeacherMove(m, o, true, to.day, to.period, from.day, from.period, prompter, context)) return false;
    if (!CheckRoomCapacity(m, *c, otherCourse, from.day, from.period))
        return refuse(prompter, RoomFullText(otherCourse, from));
    // The lesson is copied before the first put overwrites `from`. Example: T moves (1,2) to
    // (3,4), where the class has O's lesson Y. The class ends with Y at (1,2) and T's lesson at
    // (3,4), T's cell moves (1,2)→(3,4), and O's cell moves (3,4)→(1,2).
    const std::string lesson = c->timetable.at(from.day, from.period);
    c->timetable.put(from.day, from.period, c->timetable.at(to.day, to.period));
    c->timetable.put(to.day, to.period, lesson);
    t->timetable.move(from.day, from.period, to.day, to.period);
    o->timetable.move(to.day, to.period, from.day, from.period);
    return true;
}

}  // namespace kestrin
