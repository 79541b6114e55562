/*
 * Checks a manual change to a timetable, such as placing a lesson or moving or swapping cells,
 * against class, course, teacher and public-room rules. It tells or asks the user through a
 * Prompter. Hard rules refuse, mostly through tell, which shows why only in interactive use. Soft
 * per-day and per-period limits go through confirm, which lets the user go on anyway.
 * ConfirmCourseSlot bundles the course checks for one move, and CheckClassSwap runs it for both
 * sides of a swap. CheckTeacherMove, CheckTeacherSlot and TeacherSlotFree cover teacher moves,
 * placements and silent tests.
 */
#include "rules/hand_checks.h"

#include "common/text_format.h"
#include "rules/counting.h"
#include "rules/slot_check.h"

#include <string>

namespace kestrin {

namespace {

const std::string kTitle = kReminderTitle;

std::string name(std::string_view text) { return std::string(text); }

// A soft rule: passes silently while limits are ignored, refuses silently
// outside interactive use, and otherwise asks.
bool confirm(const RuleContext& context, bool interactive, const std::string& question, Prompter& prompter) {
    if (!interactive) return false;
    // The interactive test comes first, so a non-interactive call refuses even when limits are
    // ignored.
    if (context.ignoreLimits) return true;
    return prompter.askYesNo(question, kTitle);
}

void tell(bool interactive, const std::string& text, Prompter& prompter) {
    if (interactive) prompter.inform(text, kTitle);
}

bool validSlot(int day, int period) { return IsValidSlot(day, period); }

}  // namespace

bool ConfirmCourseDayLimit(const SchoolModel& m, const SchoolClass& c, std::string_view course, bool interactive,
                           int day, Prompter& prompter, const RuleContext& context) {
    const CourseHours* e = FindCourseHours(c, course);
    // A course the class has no entry for fails outright.
    if (!e) return false;
    // Limits are indexed from day 1. With maxPerDay[2] = 2 and two lessons already on day 3 the
    // user is asked, while with one lesson the check passes. An invalid day passes unchecked.
    if (!IsValidDay(day) || CourseDayCount(m.info, c, course, day) < e->maxPerDay[day - 1]) return true;
    return confirm(context, interactive,
                   Format("课程：%s在星期：%d上排课次数超过当天能排的最大次数，继续排课请点击是，取消排课请点击否"
                          "（要忽略该提示请勾选[忽略课时限制和课程质量]复选框）",
                          name(course).c_str(), day),
                   prompter);
}

bool ConfirmCoursePeriodLimit(const SchoolModel& /*m*/, const SchoolClass& c, std::string_view course, bool interactive,
                              int period, Prompter& prompter, const RuleContext& context) {
    const CourseHours* e = FindCourseHours(c, course);
    if (!e) return false;
    // The week's count of the course at this period is compared with maxPerPeriod[period - 1].
    if (!IsValidPeriod(period) || CoursePeriodCount(c, course, period) < e->maxPerPeriod[period - 1]) return true;
    return confirm(context, interactive,
                   Format("课程：%s在节次：%d上的排课次数超过这节课能排的最大次数,继续排课请点击是，取消排课请点击否"
                          "（要忽略该提示请勾选[忽略课时限制和课程质量]复选框）",
                          name(course).c_str(), period),
                   prompter);
}

bool ConfirmCourseSlot(const SchoolModel& m, const SchoolClass& c, std::string_view course, bool interactive,
                       int fromDay, int fromPeriod, int toDay, int toPeriod, Prompter& prompter,
                       const RuleContext& context) {
    const CourseHours* e = FindCourseHours(c, course);
    if (!e) return false;
    // A target graded below kGradeFair is a soft refusal here that the user may override.
    if (SlotGradeAt(*e, toDay, toPeriod) < kGradeFair &&
        !confirm(context, interactive,
                 Format("课程：%s在星期：%d第%d节不排课或者排课质量最差，继续调课请点击是，取消调课点击否"
                        "（要忽略该提示请勾选[忽略课时限制和课程质量]复选框）",
                        name(course).c_str(), toDay, toPeriod),
                 prompter))
        return false;
    if (toDay != fromDay && !ConfirmCourseDayLimit(m, c, course, interactive, toDay, prompter, context)) return false;
    // A lesson that keeps its day or its period is already in that count:
    // only a new day or a new period can pass a maximum.
    if (toPeriod != 0 && toPeriod != fromPeriod &&
        !ConfirmCoursePeriodLimit(m, c, course, interactive, toPeriod, prompter, context))
        return false;
    return true;
}

bool CheckCourseSlot(const SchoolModel& m, const SchoolClass& c, std::string_view course, int day, int period,
                     bool interactive, bool skipDayLimit, bool skipPeriodLimit, Prompter& prompter,
                     const RuleContext& context) {
    // A day beyond the school's week is accepted without any check.
    if (day > m.info.daysPerWeek) return true;
    const CourseHours* e = FindCourseHours(c, course);
    if (!e) return false;
    // A negative grade is a hard refusal: the user is only told, never asked.
    if (SlotGradeAt(*e, day, period) < 0) {
        tell(interactive,
             Format("课程：%s在星期：%d第%d节不排课,若需调整，请先点击菜单：设置---排课特征，修改排课特征后才能继续",
                    name(course).c_str(), day, period),
             prompter);
        return false;
    }
    // The skip flags drop only the day or the period limit. The grade test always runs.
    if (!skipDayLimit && !ConfirmCourseDayLimit(m, c, course, interactive, day, prompter, context)) return false;
    if (!skipPeriodLimit && !ConfirmCoursePeriodLimit(m, c, course, interactive, period, prompter, context))
        return false;
    return true;
}

bool CheckClassSlot(const SchoolModel& /*m*/, const SchoolClass& c, int day, int period, bool interactive,
                    bool allowOccupied, Prompter& prompter) {
    // An invalid or closed slot gets the restriction message. An open slot holding a lesson passes
    // only with allowOccupied.
    if (validSlot(day, period) && IsOpen(c.slotState.at(day, period))) {
        if (c.timetable.at(day, period).empty() || allowOccupied) return true;
        tell(interactive, Format("班级：%s星期：%d第%d节已经有课", c.name.c_str(), day, period), prompter);
        return false;
    }
    tell(interactive, Format("班级：%s星期：%d第%d节限制排课", c.name.c_str(), day, period), prompter);
    return false;
}

bool CheckClassCellsMovable(const SchoolClass& c, int day1, int period1, int day2, int period2, Prompter& prompter) {
    // Both cells are tested for openness before either is tested for a fixed lesson, so a closed
    // cell's message comes first. These messages are shown even outside interactive use.
    const std::pair<int, int> cells[] = {{day1, period1}, {day2, period2}};
    for (const auto& [d, p] : cells)
        if (!validSlot(d, p) || !IsOpen(c.slotState.at(d, p))) {
            prompter.inform(Format("班级：%s在星期：%d第%d节限制排课，不可调课", c.name.c_str(), d, p), kTitle);
            return false;
        }
    for (const auto& [d, p] : cells)
        if (!c.fixedLessons.at(d, p).empty()) {
            prompter.inform(Format("班级：%s在星期：%d第%d节是固定课，不可调课", c.name.c_str(), d, p), kTitle);
            return false;
        }
    return true;
}

bool CheckClassSwap(const SchoolModel& m, const SchoolClass& c, int day1, int period1, int day2, int period2,
                    Prompter& prompter, const RuleContext& context) {
    if (!CheckClassCellsMovable(c, day1, period1, day2, period2, prompter)) return false;
    const std::string& a = c.timetable.at(day1, period1);
    const std::string& b = c.timetable.at(day2, period2);
    // Each occupied side is checked as moving to the other side's slot, always interactively. An
    // empty side needs no course check.
    if (!a.empty() && !ConfirmCourseSlot(m, c, CoursePart(a), true, day1, period1, day2, period2, prompter, context))
        return false;
    if (!b.empty() && !ConfirmCourseSlot(m, c, CoursePart(b), true, day2, period2, day1, period1, prompter, context))
        return false;
    return true;
}

bool CheckTeacherMove(const SchoolModel& m, const Teacher* t, bool interactive, int day1, int period1, int day2,
                      int period2, Prompter& prompter, const RuleContext& context) {
    if (!t) {
        prompter.inform("指定教师不存在，请核查", kTitle);
        return false;
    }
    // An invalid slot is refused silently, before any limit array is indexed with it.
    if (!validSlot(day1, period1) || !validSlot(day2, period2)) return false;
    const char* who = t->name.c_str();
    // Soft limits are asked only interactively and while limits are not ignored; otherwise they
    // are skipped, not refused. A limit is tested only when the day or period changes, since an
    // unchanged one already counts this lesson.
    if (interactive && !context.ignoreLimits) {
        if (day2 != day1 && TeacherDayCount(m.info, *t, day2) >= t->maxPerDay[day2 - 1] &&
            !prompter.askYesNo(
                Format("教师：%s在星期：%d上的排课次数超过最大次数限制,继续调课请点击是，取消排课请点击否"
                       "（要忽略该提示请勾选[忽略课时限制和课程质量]复选框）",
                       who, day2),
                kTitle))
            return false;
        if (period2 != period1 && TeacherPeriodCount(*t, period2) >= t->maxPerPeriod[period2 - 1] &&
            !prompter.askYesNo(
                Format("教师：%s在节次：%d上的排课次数超过最大次数限制,继续调课请点击是，取消排课请点击否"
                       "（要忽略该提示请勾选[忽略课时限制和课程质量]复选框）",
                       who, period2),
                kTitle))
            return false;
    }
    auto refuse = [&](const std::string& text) {
        tell(interactive, text, prompter);
        return false;
    };
    // The hard rules run in a fixed order, so the first failing one decides the message. The order
    // is: lock, no lesson at the source, closed target, closed source, busy target, busy excluded
    // teacher, then the morning/afternoon rule.
    if (t->locked) return refuse(Format("教师：%s已锁定,不能参与调课", who));
    if (t->timetable.at(day1, period1).empty())
        return refuse(Format("教师：%s星期：%d第%d节没有课，不可调课，请核查！", who, day1, period1));
    if (!IsOpen(t->slotState.at(day2, period2)))
        return refuse(Format("教师：%s在星期：%d第%d节限制排课，不可调课", who, day2, period2));
    if (!IsOpen(t->slotState.at(day1, period1)))
        return refuse(Format("教师：%s星期：%d第%d节限制调课，不可调课，请核查！", who, day1, period1));
    if (!t->timetable.at(day2, period2).empty())
        return refuse(Format("教师：%s在星期：%d第%d节有课,不可调课", who, day2, period2));
    if (const Teacher* partner = m.FindTeacher(t->excludedTeacher);
        partner && !partner->timetable.at(day2, period2).empty())
        return refuse(
            Format("教师：%s的互斥教师%s在星期：%d第%d节有课,不可调课", who, partner->name.c_str(), day2, period2));
    if (m.options.amPmConsecutiveMode == AmPmMode::Forbidden) {
        const SchoolInfo& i = m.info;
        // The morning follows the early periods. With 1 early and 4 morning periods, the morning
        // is periods 2..5 and the afternoon starts at 6. A move to period 3 is then refused when
        // the teacher has an afternoon lesson that day.
        const int morningFirst = i.earlyPeriods + 1;
        const int afternoonFirst = morningFirst + i.morningPeriods;
        if (period2 >= morningFirst && period2 < afternoonFirst &&
            TeacherHasSegmentLesson(i, *t, day2, DaySegment::Afternoon))
            return refuse(Format("教师：%s在星期：%d下午有课，上午不能再排课,不可调课", who, day2));
        if (period2 >= afternoonFirst && period2 < afternoonFirst + i.afternoonPeriods &&
            TeacherHasSegmentLesson(i, *t, day2, DaySegment::Morning))
            return refuse(Format("教师：%s在星期：%d上午有课，下午不能再排课,不可调课", who, day2));
    }
    return true;
}

bool CheckTeacherSlot(const SchoolModel& m, const Teacher& t, int day, int period, bool interactive, bool allowOccupied,
                      Prompter& prompter) {
    const char* who = t.name.c_str();
    auto refuse = [&](const std::string& text) {
        tell(interactive, text, prompter);
        return false;
    };
    // Unlike in CheckTeacherMove, the day and period limits here are hard refusals, with no
    // question asked.
    if (t.locked) return refuse(Format("教师：%s已锁定", who));
    if (!validSlot(day, period) || !IsOpen(t.slotState.at(day, period)))
        return refuse(Format("教师：%s在星期：%d第%d节限制排课", who, day, period));
    // With allowOccupied, the lesson already in the cell stays in the day and period counts below.
    if (!t.timetable.at(day, period).empty() && !allowOccupied)
        return refuse(Format("教师：%s在星期：%d第%d节有课", who, day, period));
    if (TeacherDayCount(m.info, t, day) >= t.maxPerDay[day - 1])
        return refuse(Format("教师：%s在星期：%d的上课节数已经超过最大节数", who, day));
    if (TeacherPeriodCount(t, period) >= t.maxPerPeriod[period - 1])
        return refuse(Format("教师：%s在节次：%d的上课节数已经超过最大节数", who, period));
    return true;
}

bool TeacherSlotFree(const SchoolModel& m, const Teacher& t, int day, int period, bool ignoreDayLimit,
                     bool ignorePeriodLimit, bool ignoreOccupied) {
    // The silent form of CheckTeacherSlot: an invalid slot, a lock or a closed slot always
    // refuses, and each ignore flag drops one of the other tests.
    if (!validSlot(day, period) || t.locked || !IsOpen(t.slotState.at(day, period))) return false;
    if (!t.timetable.at(day, period).empty() && !ignoreOccupied) return false;
    if (!ignoreDayLimit && TeacherDayCount(m.info, t, day) >= t.maxPerDay[day - 1]) return false;
    if (!ignorePeriodLimit && TeacherPeriodCount(t, period) >= t.maxPerPeriod[period - 1]) return false;
    return true;
}

std::string RoomFullText(const std::string& course, DayPeriod slot) {
    return Format("课程:%s是公共教室课程，在：%d-%d上容量超标", course.c_str(), slot.day, slot.period);
}

bool CheckRoomCapacity(const SchoolModel& m, const SchoolClass& c, std::string_view course, int day, int period) {
    const CourseHours* e = FindCourseHours(c, course);
    // A course with no entry or no positive capacity is not limited. Otherwise the room's load
    // must stay below capacity: capacity 2 passes with load 1 and fails with load 2.
    return !e || e->capacity <= 0 || RoomLoad(m, c, *e, day, period) < e->capacity;
}

}  // namespace kestrin
