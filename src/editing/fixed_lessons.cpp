/*
 * Fixes a course at one slot of a class's week so that it cannot take part in rescheduling, and
 * turns fixed lessons back into ordinary ones. FixLesson runs a chain of checks: the slot is
 * empty, the entry exists, the slot's band has hours left, the teacher is free, the slot grades
 * allow it, the class and teacher locks are open, and the per-period limit holds. Each refusal
 * informs through the Prompter and returns false. Half-hour odd/even courses go to FixPairLesson,
 * and merged courses go to PlaceMergedLesson. A fix writes the class cell, its fixedLessons copy
 * and the teacher cell, raises the band counter, sets the course's slot grade to never and both
 * slot states to fixed, and then drops one surplus pending lesson.
 */
#include "editing/fixed_lessons.h"

#include "common/text_format.h"
#include "editing/pin_lessons.h"
#include "model/cell_ops.h"
#include "model/cell_text.h"
#include "reports/invariant_check.h"
#include "rules/counting.h"
#include "rules/merged_lessons.h"
#include "rules/pending_transfer.h"
#include "rules/slot_check.h"

#include <algorithm>

namespace kestrin {

namespace {

enum class Band { Early, Day, Evening, None };

// Periods are numbered early first, then morning and afternoon, then evening up to periodsPerDay.
// With 1 early, 4 morning, 4 afternoon and 11 periods a day, period 1 is Early, 2–9 are Day, 10–11
// are Evening, and 0 or 12 are None.
Band bandOf(const SchoolInfo& info, int period) {
    const int dayEnd = info.earlyPeriods + info.morningPeriods + info.afternoonPeriods;
    if (period >= 1 && period <= info.earlyPeriods) return Band::Early;
    if (period > info.earlyPeriods && period <= dayEnd) return Band::Day;
    if (period > dayEnd && period <= info.periodsPerDay) return Band::Evening;
    return Band::None;
}

// The word a message uses for a slot that takes no lesson.
const char* lockWord(int state) {
    switch (state) {
        case kSlotDoublePeriod: return "连堂课";
        case kSlotOddEvenPair: return "单双周课";
        case kSlotReserved: return "合班课";
        case kSlotFixed: return "固定课";
        default: return "不排课";
    }
}

bool refuse(Prompter& prompter, const std::string& text) {
    prompter.inform(text, kReminderTitle);
    return false;
}

// Day-time lessons a week the entry asks for (an odd/even course one per half hour).
int dayBandHours(const CourseHours& e) {
    // An odd/even course of 0.5 weekly hours asks for 2 × 0.5 = 1 day lesson. The cast truncates,
    // so an ordinary 4.5 counts as 4.
    return static_cast<int>(HasOddEvenMarker(e.course) ? 2 * e.weeklyHours : e.weeklyHours);
}

// The entry's lessons standing in the day-time periods of the timetable.
int dayBandLessons(const SchoolInfo& info, const SchoolClass& c, const CourseHours& e) {
    int n = 0;
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = info.firstRegularPeriod(); p <= std::min(info.lastRegularPeriod(), kMaxPeriods); ++p)
            n += LessonsOfEntry(c.timetable.at(d, p), e.course);
    return n;
}

// A lesson just fixed that the week had no room for comes out of the
// pending area: a class course never holds more lessons than its hours.
void takeWaitingLesson(SchoolClass& c, const CourseHours& e) {
    // The check runs after the new lesson has been counted. At most one pending lesson is cleared
    // per call, matching the one lesson just fixed. The first non-pair pending slot
    // (1..kPendingSlots) that holds the course is the one emptied.
    const EntryLessons n = CountEntryLessons(c, e);
    if (n.inTimetable + n.pending <= RequiredLessons(e)) return;
    for (int i = 1; i <= kPendingSlots; ++i)
        if (!IsPairText(c.pending[i]) && LessonsOfEntry(c.pending[i], e.course) > 0) {
            c.pending[i].clear();
            return;
        }
}

// The course still has a lesson of the slot's band to give (a lesson
// waiting in the pending area is the one to be fixed).
bool checkBand(const SchoolModel& m, const SchoolClass& c, const CourseHours& e, int period, Prompter& prompter) {
    const char* cn = c.name.c_str();
    const char* course = e.course.c_str();
    const bool merged = FindMergedGroup(m, c.name, e.course) != 0;
    switch (bandOf(m.info, period)) {
        case Band::Early:
            if (e.earlyHours <= 0)
                return refuse(prompter, Format("%s指定课程：%s 没有设定早课时，因此无法完成在早课时的固定课，请核查！",
                                               cn, course));
            if (e.earlyHours <= e.earlyPlaced)
                return refuse(prompter, Format("%s中的%s在早课时已经排满，不可在排", cn, course));
            if (merged) return refuse(prompter, Format("%s中的%s为合班课，不支持合班课在早自习固定", cn, course));
            return true;
        case Band::Day:
            if (e.weeklyHours <= 0)
                return refuse(prompter,
                              Format("%s指定课程：%s 没有设定周课时，因此无法完成在白天（上下午）的固定课，请核查！",
                                     cn, course));
            if (dayBandLessons(m.info, c, e) >= dayBandHours(e))
                return refuse(prompter, Format("%s中的%s在上下午已经排满，不可在排", cn, course));
            return true;
        case Band::Evening:
            if (e.eveningHours <= 0)
                return refuse(prompter,
                              Format("%s指定课程：%s 没有设定晚课时，因此无法完成在白天（上下午）的固定课，请核查！",
                                     cn, course));
            if (e.eveningHours <= e.eveningPlaced)
                return refuse(prompter, Format("%s中的%s在晚自习已经排满，不可在排", cn, course));
            if (merged) return refuse(prompter, Format("%s中的%s为合班课，不支持合班课在晚自习自习固定", cn, course));
            return true;
        case Band::None: return false;
    }
    return false;
}

// The entry's counter of the slot's band.
void countInBand(const SchoolInfo& info, CourseHours& e, int period, int delta) {
    switch (bandOf(info, period)) {
        // The counters are clamped at zero, so taking one away from 0 leaves 0. The day counter,
        // placed, is a float.
        case Band::Early: e.earlyPlaced = std::max(0, e.earlyPlaced + delta); break;
        case Band::Evening: e.eveningPlaced = std::max(0, e.eveningPlaced + delta); break;
        default: e.placed = std::max(0.0f, e.placed + static_cast<float>(delta)); break;
    }
}

std::string courseNeverText(std::string_view course, int day, int period) {
    return Format(
        "课程%s指定星期:%d "
        "节次%d不排课，无法完成你的排课请求，假如需要排课到该节次，请到[条件设置]-[排课特征]修改该节次为适合或者一般",
        std::string(course).c_str(), day, period);
}

std::string classLockedText(const SchoolClass& c, int day, int period) {
    return Format(
        "班级：%s 星期 %d 第 %d "
        "节已经设定为%s，无法完成你的排课请求，假如需要排课到该节次，请到[条件设置]-[班级不排]解除该节次的不排限制",
        c.name.c_str(), day, period, lockWord(c.slotState.at(day, period)));
}

bool validSlot(int day, int period) { return IsValidDay(day) && period >= 1 && period <= kMaxUsablePeriods; }

// A class, an empty class cell and an entry with a lesson left in the slot's
// band: what both kinds of fixing need first. Null when refused.
CourseHours* fixableEntry(SchoolModel& m, SchoolClass* c, int day, int period, std::string_view course,
                          const std::string& occupiedText, Prompter& prompter) {
    // An occupied cell uses askOkCancel only as a notice: the answer is ignored and null is
    // returned.
    if (!c || !validSlot(day, period)) return nullptr;
    if (!c->timetable.at(day, period).empty()) {
        prompter.askOkCancel(occupiedText, kReminderTitle);
        return nullptr;
    }
    CourseHours* e = FindCourseHours(*c, course);
    if (!e) {
        refuse(prompter, Format("%s指定课程：%s不存在，请核查！", c->name.c_str(), std::string(course).c_str()));
        return nullptr;
    }
    return checkBand(m, *c, *e, period, prompter) ? e : nullptr;
}

// The merged group's lesson fixed in every class of the group, after asking.
bool fixMerged(SchoolModel& m, const SchoolClass& c, const CourseHours& e, int row, int day, int period,
               Prompter& prompter) {
    std::string classes;
    // Columns 2 to 6 of the merged row are joined without a separator for the question text.
    for (int col = 2; col <= 6; ++col) classes += m.mergedGroups.at(row, col);
    if (!prompter.askYesNo(
            Format("您即将设置的固定课（班级：%s  课程：%s）为合班课，点是将会对以下班级:%s做相同的固定课，是否继续",
                   c.name.c_str(), e.course.c_str(), classes.c_str()),
            "提示"))
        return false;
    // From here PlaceMergedLesson does the placing and counting for the whole group. The checks
    // already made covered only this class.
    return PlaceMergedLesson(m, row, day, period, true, false, prompter);
}

// A half of a pair without a teacher gets one by name for this lesson.
std::string pairTeacher(SchoolModel& m, const SchoolClass& c, const CourseHours& e, Prompter& prompter) {
    // An entry with a teacher keeps that teacher. Otherwise the user confirms and types a name,
    // and FindOrCreateTeacher finds or creates the record. The entry is const, so the name serves
    // only this lesson. An empty result means cancelled or failed, and callers stop on it.
    if (!e.teacher.empty()) return e.teacher;
    if (!prompter.askOkCancel(
            Format("%s的课程：%s没有设置上课教师，点确定设置教师，点击取消返回", c.name.c_str(), e.course.c_str()),
            kReminderTitle))
        return {};
    const std::optional<std::string> name =
        prompter.askText(Format("请输入%s的课程：%s的上课教师姓名", c.name.c_str(), e.course.c_str()));
    if (!name || name->empty()) return {};
    return m.FindOrCreateTeacher(*name) ? *name : std::string();
}

}  // namespace

std::string FindPairPartner(const SchoolClass& c, std::string_view course) {
    // "单周" looks for an entry containing "双周", and the reverse; if a name holds both markers, it
    // is taken as odd. A candidate needs weekly hours below 1 and more hours than it has placed,
    // and the first match in forEachEntry order wins. A 0.5-hour partner stops matching once its
    // placed value reaches 0.5.
    const bool odd = course.find("单周") != std::string_view::npos;
    const bool even = course.find("双周") != std::string_view::npos;
    if (!odd && !even) return {};
    const char* wanted = odd ? "双周" : "单周";
    std::string found;
    c.forEachEntry([&](const CourseHours& e) {
        if (found.empty() && e.weeklyHours < 1 && e.weeklyHours > e.placed &&
            e.course.find(wanted) != std::string::npos)
            found = e.course;
    });
    return found;
}

bool FixLesson(SchoolModel& m, std::string_view className, int day, int period, std::string_view course,
               Prompter& prompter) {
    SchoolClass* c = m.FindClass(className);
    // Only a valid, non-empty slot is compared here. Any other occupant falls through to
    // fixableEntry, which refuses with the occupied text.
    if (c && IsValidSlot(day, period) && !c->timetable.at(day, period).empty()) {
        const CourseHours* own = FindCourseHours(*c, course);
        // The lesson already standing at the slot is pinned where it is.
        if (own && c->timetable.at(day, period) == MakeTeacherCell(own->teacher, own->course))
            return PinLesson(m, className, day, period, prompter);
    }
    const std::string occupied = Format(
        "班级：%s课表星期：%d第：%"
        "d节已经排课，无法完成指定的固定课。需要调整固定课请右击该节课转为普通课，再点课表调整----"
        "班级课表，调开该节课再重新固定课",
        std::string(className).c_str(), day, period);
    CourseHours* e = fixableEntry(m, c, day, period, course, occupied, prompter);
    if (!e) return false;
    const char* cn = c->name.c_str();
    const char* co = e->course.c_str();
    const Band band = bandOf(m.info, period);
    // Marked courses are fixed here only when below one weekly hour, and only in the day band.
    if (HasOddEvenMarker(e->course)) {
        if (e->weeklyHours >= 1)
            return refuse(
                prompter,
                Format("%s指定课程：%s 为周课时大于等于1的单双周课，目前不支持这种类型的固定课，请核查！", cn, co));
        if (band == Band::Evening)
            return refuse(prompter,
                          Format("%s指定课程：%s 为周单双周课，目前不支持单双周课排晚自习的固定课，请核查！", cn, co));
        if (band == Band::Early)
            return refuse(prompter,
                          Format("%s指定课程：%s 为周单双周课，目前不支持单双周课排早自习的固定课，请核查！", cn, co));
    }
    if (e->teacher.empty())
        return refuse(prompter,
                      Format("%s指定课程：%s没有安排教师上课，如需固定无教师课程，请勾选【无教师】再继续！", cn, co));
    // A teacher name with no teacher record returns false without a message.
    Teacher* t = m.FindTeacher(e->teacher);
    if (!t) return false;
    if (const std::string& busy = t->timetable.at(day, period); !busy.empty())
        return refuse(prompter,
                      Format("教师%s指定星期:%d第%d节已经安排课程：%s,无法完成班级：%s在星期：%d第%d节指定的固定课",
                             t->name.c_str(), day, period, busy.c_str(), cn, day, period));
    // A never grade refuses and a worst or fair grade asks; any other grade goes ahead silently.
    const int grade = SlotGradeAt(*e, day, period);
    if (grade == kGradeNever) return refuse(prompter, courseNeverText(e->course, day, period));
    if ((grade == kGradeWorst || grade == kGradeFair) &&
        !prompter.askYesNo(Format("课程%s指定星期:%d 节次%d排课质量不好，确定要在该节课固定吗？", co, day, period),
                           "提醒"))
        return false;
    // An entry of exactly half an hour is fixed with its partner in one shared cell. If no partner
    // is found, or the partner's entry is missing, the fix is refused.
    if (e->weeklyHours == 0.5f) {
        const std::string partner = FindPairPartner(*c, e->course);
        if (CourseHours* y = partner.empty() ? nullptr : FindCourseHours(*c, partner))
            return FixPairLesson(m, *c, *e, *y, day, period, prompter);
        return refuse(
            prompter,
            Format("班级：%s，课程:%s 为单双周课，找不到与其匹配的单双周课程，本次手工预排没有成功！", cn, co));
    }
    // FindMergedGroup returns 0 when the course of this class is in no merged row.
    if (const int row = FindMergedGroup(m, c->name, e->course); row != 0)
        return fixMerged(m, *c, *e, row, day, period, prompter);
    if (!IsOpen(c->slotState.at(day, period))) return refuse(prompter, classLockedText(*c, day, period));
    // The grade's catalogue entry carries its own slot grades, and dayPeriods[day] bounds how many
    // periods the grade uses that day.
    Grade* g = m.FindGrade(c->gradeName);
    CourseHours* catalogue = g ? FindCatalogueCourse(*g, e->course) : nullptr;
    if (!catalogue) return false;
    if (SlotGradeAt(*catalogue, day, period) == kGradeNever)
        return refuse(prompter, Format("%s课程%s指定星期:%d "
                                       "节次%d不排课，无法完成你的排课请求，假如需要排课到该节次，请到[条件设置]-["
                                       "课程不排]解除该节次的不排限制",
                                       g->name.c_str(), co, day, period));
    if (g->dayPeriods[day] < period)
        return refuse(prompter, Format("%s指定节次过大，不能排课，请核查！", g->name.c_str()));
    if (!IsOpen(t->slotState.at(day, period)))
        return refuse(prompter, Format("教师%s指定星期%d "
                                       "第%d节已经设定为%s，无法完成你的排课请求，假如需要排课到该节次，请到[条件设置]-"
                                       "[教师不排]解除该节次的不排限制",
                                       t->name.c_str(), day, period, lockWord(t->slotState.at(day, period))));
    // maxPerPeriod is 0-based by period. Reaching the limit only asks, so the user may go past it.
    if (CoursePeriodCount(*c, e->course, period) >= e->maxPerPeriod[period - 1] &&
        !prompter.askYesNo(Format("课程：%s在节次：%d上的排课次数超过最大限制，确定要固定该门课程吗？", co, period),
                           "固定课提醒"))
        return false;
    // The class cell reads "teacher:course" and the teacher cell "class:course". The same text
    // goes into fixedLessons, which display and ConvertFixedLesson read back.
    const std::string lesson = t->name + ":" + e->course;
    c->timetable.put(day, period, lesson);
    c->fixedLessons.put(day, period, lesson);
    t->timetable.put(day, period, c->name + ":" + e->course);
    countInBand(m.info, *e, period, 1);
    // ConvertFixedLesson later sets this grade to fair, not back to its earlier value.
    e->slotGrade.at(day, period) = kGradeNever;
    c->slotState.at(day, period) = kSlotFixed;
    t->slotState.at(day, period) = kSlotFixed;
    takeWaitingLesson(*c, *e);
    return true;
}

bool FixNoTeacherLesson(SchoolModel& m, std::string_view className, int day, int period, std::string_view course,
                        Prompter& prompter) {
    SchoolClass* c = m.FindClass(className);
    const std::string occupied = Format("班级：%s课表星期：%d第：%d节已经排课，无法完成指定的固定课",
                                        std::string(className).c_str(), day, period);
    CourseHours* e = fixableEntry(m, c, day, period, course, occupied, prompter);
    if (!e) return false;
    const char* cn = c->name.c_str();
    const char* co = e->course.c_str();
    if (HasOddEvenMarker(e->course)) {
        const Band band = bandOf(m.info, period);
        if (band == Band::Evening)
            return refuse(prompter,
                          Format("%s指定课程：%s 为周单双周课，目前不支持单双周课排晚自习的固定课，请核查！", cn, co));
        if (band == Band::Early)
            return refuse(prompter,
                          Format("%s指定课程：%s 为周单双周课，目前不支持单双周课排早读的固定课，请核查！", cn, co));
        // Only marked courses are checked against the course's slot grade in this mode.
        if (SlotGradeAt(*e, day, period) == kGradeNever)
            return refuse(prompter, courseNeverText(e->course, day, period));
    }
    if (e->weeklyHours == 0.5f) return refuse(prompter, "您勾选了无任课教师，该模式下不支持单双周课安排");
    if (FindMergedGroup(m, c->name, e->course) != 0)
        return refuse(prompter, "您勾选了无任课教师，该模式下不支持合班课安排");
    if (!IsOpen(c->slotState.at(day, period))) return refuse(prompter, classLockedText(*c, day, period));
    // A lesson without a teacher is the bare course name. ConvertFixedLesson tells it apart by
    // ContainsAfterFirst on ":" and offers to delete it.
    c->timetable.put(day, period, e->course);
    c->fixedLessons.put(day, period, e->course);
    countInBand(m.info, *e, period, 1);
    e->slotGrade.at(day, period) = kGradeNever;
    c->slotState.at(day, period) = kSlotFixed;
    takeWaitingLesson(*c, *e);
    return true;
}

bool FixPairLesson(SchoolModel& m, SchoolClass& c, CourseHours& x, CourseHours& y, int day, int period,
                   Prompter& prompter) {
    // Both halves must have exactly 0.5 weekly hours. A placed value of 0.5 or more on either half
    // counts as full.
    if (!validSlot(day, period) || x.weeklyHours != 0.5f || y.weeklyHours != 0.5f) return false;
    if (x.placed >= x.weeklyHours || y.placed >= y.weeklyHours) return refuse(prompter, "指定课程已经排满，不可在排");
    const std::string tx = pairTeacher(m, c, x, prompter);
    if (tx.empty()) return false;
    const std::string ty = pairTeacher(m, c, y, prompter);
    if (ty.empty()) return false;
    Teacher* teacherX = m.FindTeacher(tx);
    Teacher* teacherY = m.FindTeacher(ty);
    if (!teacherX || !teacherY) return false;
    for (const Teacher* t : {teacherX, teacherY})
        if (!t->timetable.at(day, period).empty())
            return refuse(prompter,
                          Format("%s教师在星期：%d节次：%d有课程，不可排课，请核查！", t->name.c_str(), day, period));
    if (!c.timetable.at(day, period).empty())
        return refuse(prompter, Format("%s在星期：%d节次：%d有课程，不可排课，请核查！", c.name.c_str(), day, period));
    // The shared cell reads "tx-courseX:ty-courseY", and ConvertFixedLesson splits it with
    // SplitPairCell.
    const std::string lesson = tx + "-" + x.course + ":" + ty + "-" + y.course;
    c.timetable.put(day, period, lesson);
    c.fixedLessons.put(day, period, lesson);
    // When one teacher teaches both halves, that teacher gets one combined cell instead of two
    // writes to the same slot.
    if (teacherX == teacherY) {
        teacherX->timetable.put(day, period, c.name + "-" + x.course + ":" + c.name + "-" + y.course);
    } else {
        teacherX->timetable.put(day, period, c.name + ":" + x.course);
        teacherY->timetable.put(day, period, c.name + ":" + y.course);
    }
    c.slotState.at(day, period) = kSlotFixed;
    teacherX->slotState.at(day, period) = kSlotFixed;
    teacherY->slotState.at(day, period) = kSlotFixed;
    // Setting placed to 1, above 0.5, makes both halves fail the check at the top and
    // FindPairPartner's placed test.
    x.placed = 1;
    y.placed = 1;
    return true;
}

bool ConvertFixedLesson(SchoolModel& m, std::string_view className, int day, int period, Prompter& prompter) {
    SchoolClass* c = m.FindClass(className);
    if (!c || !validSlot(day, period)) return false;
    // The text is copied because the cell is cleared below while its text is still needed.
    const std::string fixed = c->fixedLessons.at(day, period);
    if (fixed.empty()) return refuse(prompter, "该节不是固定课，不用删除");
    auto freeTeacher = [&](std::string_view name) {
        if (Teacher* t = m.FindTeacher(name)) t->slotState.at(day, period) = kSlotFree;
    };
    auto openCourse = [&](std::string_view course) {
        if (CourseHours* e = FindCourseHours(*c, course)) e->slotGrade.at(day, period) = kGradeFair;
    };
    // A pair cell is recognised by a '-' in the part before ':' together with SplitPairCell
    // succeeding. Its two teachers are freed and its two courses reopened, and course1 stands for
    // the merged lookup. Example: "A-x:B-y" frees A and B, opens x and y, and looks up x.
    const bool withTeacher = ContainsAfterFirst(fixed, ":");
    std::string course = fixed;
    if (PairParts pair;
        withTeacher && SplitCell(fixed).head.find('-') != std::string_view::npos && SplitPairCell(fixed, pair)) {
        freeTeacher(pair.teacher1);
        freeTeacher(pair.teacher2);
        openCourse(pair.course1);
        openCourse(pair.course2);
        course = std::string(pair.course1);
    } else if (withTeacher) {
        freeTeacher(SplitCell(fixed).head);
        course = std::string(SplitCell(fixed).tail);
        openCourse(course);
    } else {
        openCourse(fixed);
    }
    const int row = FindMergedGroup(m, c->name, course);
    // Outside a merged group, only this class's fixed mark and lock are cleared, and the lesson
    // stays as an ordinary one. A lesson without a teacher may instead be deleted on request,
    // which also lowers its band counter.
    if (row == 0) {
        c->fixedLessons.clear(day, period);
        c->slotState.at(day, period) = kSlotFree;
        if (!withTeacher && prompter.askYesNo("该节课程为无教师的固定课，是否为您删除该节课程", "转为普通课提醒")) {
            c->timetable.clear(day, period);
            // The lesson is gone, so its course has one lesson less in the timetable.
            if (CourseHours* e = FindCourseHours(*c, fixed)) countInBand(m.info, *e, period, -1);
        }
        return true;
    }
    // The teacher and course changes above are made before this question, and true is returned
    // whatever the answer. On yes, every class of the group, this one included, loses its fixed
    // mark and lock at the slot.
    if (prompter.askYesNo(Format("%s课程：%s是合班课，转为普通课必须连同其他班级一起转为普通课，确认要转为普通课吗？",
                                 c->name.c_str(), course.c_str()),
                          "转为普通课"))
        for (SchoolClass* member : MergedGroupClasses(m, row)) {
            member->fixedLessons.clear(day, period);
            member->slotState.at(day, period) = kSlotFree;
        }
    return true;
}

}  // namespace kestrin
