#include "rules/slot_check.h"

#include "common/text_format.h"
#include "rules/counting.h"
#include "rules/progress.h"

#include <algorithm>
#include <array>

namespace kestrin {

bool IsLessonText(std::string_view cell, std::string_view teacher, std::string_view course) {
    return cell.size() == teacher.size() + 1 + course.size() && cell.substr(0, teacher.size()) == teacher &&
           cell[teacher.size()] == ':' && cell.substr(teacher.size() + 1) == course;
}

int SlotGradeAt(const CourseHours& entry, int day, int period) {
    if (!IsValidDay(day) || period < 1 || period >= kCourseGridCols) return kGradeNever;
    return entry.slotGrade.at(day, period);
}

namespace {

// What the maxima and spreading rules count for one lesson on a day or at a
// period, kept while a whole week is asked (-1: not counted yet).
struct WeekCounts {
    WeekCounts() {
        courseDay.fill(-1);
        teacherDay.fill(-1);
        firstPeriod.fill(-1);
        coursePeriod.fill(-1);
        teacherPeriod.fill(-1);
    }
    std::array<int, kMaxDays + 1> courseDay, teacherDay, firstPeriod;
    std::array<int, kMaxPeriods + 1> coursePeriod, teacherPeriod;
};

// One lesson at one slot, and how the entry point asks: what every rule looks at.
struct SlotQuery {
    const SchoolModel& m;
    const SchoolClass& c;
    const CourseHours& e;
    const Teacher& t;
    int day;
    int period;
    int minGrade;
    // The slot the lesson holds now when it is being moved (0 when it is not
    // placed): its own day and period are not counted against the maxima.
    int ownDay = 0;
    int ownPeriod = 0;
    bool sameLessonTest = true;
    bool classCellTest = false;
    bool teacherCellTest = false;
    // The scheduler leaves a half-hour course out of its teacher's maxima.
    bool halfHourSparesTeacher = false;
    bool relaxMaxima = false;
    bool relaxSpreading = false;
    // Counts kept over a week's scan; none for a single slot.
    WeekCounts* counts = nullptr;
};

// A count from the week's store when there is one, else counted now.
template <std::size_t N, typename Count>
int counted(const SlotQuery& q, std::array<int, N> WeekCounts::*store, int at, Count count) {
    if (!q.counts || at < 0 || at >= static_cast<int>(N)) return count();
    int& kept = (q.counts->*store)[static_cast<std::size_t>(at)];
    if (kept < 0) kept = count();
    return kept;
}

bool movingWithinDay(const SlotQuery& q) { return q.ownDay != 0 && q.day == q.ownDay; }
bool movingWithinPeriod(const SlotQuery& q) { return q.ownPeriod != 0 && q.period == q.ownPeriod; }

// The slot already holds this very lesson.
bool sameLessonThere(const SlotQuery& q) {
    return q.sameLessonTest && IsLessonText(q.c.timetable.at(q.day, q.period), q.e.teacher, q.e.course);
}

// The teacher who must never teach at the same time is teaching then.
bool excludedTeacherBusy(const SlotQuery& q) {
    if (q.t.excludedTeacher.empty()) return false;
    const Teacher* other = q.m.FindTeacher(q.t.excludedTeacher);
    return other && !other->timetable.at(q.day, q.period).empty();
}

// The class takes no lesson then.
bool classBlocked(const SlotQuery& q) { return q.c.slotState.at(q.day, q.period) < 1; }

// The teacher takes no lesson then.
bool teacherBlocked(const SlotQuery& q) { return q.t.slotState.at(q.day, q.period) < 1; }

// The course is never placed at this slot.
bool courseNever(const SlotQuery& q) { return SlotGradeAt(q.e, q.day, q.period) < 0; }

// The slot's grade for the course is below what the caller asks for.
bool gradeTooLow(const SlotQuery& q) { return SlotGradeAt(q.e, q.day, q.period) < q.minGrade; }

// The course already has its most lessons on this day.
bool courseDayFull(const SlotQuery& q) {
    return !q.relaxMaxima && !movingWithinDay(q) && counted(q, &WeekCounts::courseDay, q.day, [&] {
                                                        return CourseDayCountByText(q.m.info, q.c, q.e.course, q.day);
                                                    }) >= q.e.maxPerDay[q.day - 1];
}

// The course already has its most lessons at this period over the week.
bool coursePeriodFull(const SlotQuery& q) {
    return !q.relaxMaxima && !movingWithinPeriod(q) && counted(q, &WeekCounts::coursePeriod, q.period, [&] {
                                                           return CoursePeriodCount(q.c, q.e.course, q.period);
                                                       }) >= q.e.maxPerPeriod[q.period - 1];
}

// Whether the teacher's maxima apply to this lesson at all.
bool teacherMaximaApply(const SlotQuery& q) {
    return !q.relaxMaxima && !(q.halfHourSparesTeacher && q.e.weeklyHours <= 0.5f);
}

// The teacher already has the most lessons of the day.
bool teacherDayFull(const SlotQuery& q) {
    return teacherMaximaApply(q) && !movingWithinDay(q) && counted(q, &WeekCounts::teacherDay, q.day, [&] {
                                                               return TeacherDayCount(q.m.info, q.t, q.day);
                                                           }) >= q.t.maxPerDay[q.day - 1];
}

// The teacher already has the most lessons at this period over the week.
bool teacherPeriodFull(const SlotQuery& q) {
    return teacherMaximaApply(q) && !movingWithinPeriod(q) && counted(q, &WeekCounts::teacherPeriod, q.period, [&] {
                                                                  return TeacherPeriodCount(q.t, q.period);
                                                              }) >= q.t.maxPerPeriod[q.period - 1];
}

// Parallel classes must keep the same teaching progress.
bool progressBroken(const SlotQuery& q) {
    return q.m.options.progressMode == ProgressMode::Required && ParallelClassCount(q.m, q.c, q.e) >= 1 &&
           !ProgressConsistent(q.m, q.c, q.e, q.t, q.day, q.period);
}

// A teacher never teaches in both the morning and the afternoon of a day.
bool amPmBroken(const SlotQuery& q) {
    if (q.m.options.amPmConsecutiveMode != AmPmMode::Forbidden) return false;
    const SchoolInfo& i = q.m.info;
    const int morningFirst = i.earlyPeriods + 1;
    const int afternoonFirst = morningFirst + i.morningPeriods;
    if (q.period >= morningFirst && q.period < afternoonFirst)
        return TeacherHasSegmentLesson(i, q.t, q.day, DaySegment::Afternoon);
    if (q.period >= afternoonFirst && q.period < afternoonFirst + i.afternoonPeriods)
        return TeacherHasSegmentLesson(i, q.t, q.day, DaySegment::Morning);
    return false;
}

// Whether the slot neighbours the course's first lesson of the day; nothing
// to compare (false, false) while the lesson moves or the day has none.
struct Neighbour {
    bool compared = false;
    bool adjacent = false;
};
Neighbour firstLessonNeighbour(const SlotQuery& q) {
    if (q.ownDay != 0 && q.ownPeriod != 0) return {};
    const int w = counted(q, &WeekCounts::firstPeriod, q.day,
                          [&] { return FirstCoursePeriod(q.m.info, q.c, q.e.course, q.day); });
    if (w == 0) return {};
    return {true, q.period == w - 1 || q.period == w + 1};
}

// A concentrated course joins the first lesson of its day.
bool notConcentrated(const SlotQuery& q) {
    if (q.m.options.concentrateMode != ConcentrateMode::Concentrate) return false;
    const Neighbour n = firstLessonNeighbour(q);
    return n.compared && !n.adjacent;
}

// A dispersed course never sits beside the first lesson of its day.
bool notDispersed(const SlotQuery& q) {
    if (q.relaxSpreading || q.m.options.concentrateMode != ConcentrateMode::Disperse) return false;
    const Neighbour n = firstLessonNeighbour(q);
    return n.compared && n.adjacent;
}

// The class already has a lesson there.
bool classCellTaken(const SlotQuery& q) { return q.classCellTest && !q.c.timetable.at(q.day, q.period).empty(); }

// The teacher already has a lesson there.
bool teacherCellTaken(const SlotQuery& q) { return q.teacherCellTest && !q.t.timetable.at(q.day, q.period).empty(); }

// The public room of the course is full at that time.
bool roomFull(const SlotQuery& q) {
    return q.e.capacity > 0 && RoomLoad(q.m, q.c, q.e, q.day, q.period) >= q.e.capacity;
}

// A half-hour course may join its teacher's lesson of the other week.
bool complementaryWeek(const SlotQuery& q) {
    if (q.e.weeklyHours > 0.5f) return false;
    const std::string& cell = q.t.timetable.at(q.day, q.period);
    auto has = [](std::string_view text, std::string_view marker) {
        return text.find(marker) != std::string_view::npos;
    };
    if (has(q.e.course, "单周")) return has(cell, "双周") && !has(cell, "单周");
    if (has(q.e.course, "双周")) return has(cell, "单周") && !has(cell, "双周");
    return false;
}

struct SlotRule {
    SlotCode code;
    std::string_view reason;
    bool (*refuses)(const SlotQuery&);
};

// Every rule once, in the order the full check tests them.
enum RuleIndex : std::size_t {
    kSameLesson,
    kExcludedTeacher,
    kClassBlocked,
    kTeacherBlocked,
    kCourseNever,
    kGradeTooLow,
    kCourseDay,
    kCoursePeriod,
    kTeacherDay,
    kTeacherPeriod,
    kProgress,
    kAmPm,
    kConcentrate,
    kDisperse,
    kClassBusy,
    kTeacherBusy,
    kRoomFull,
    kRuleCount
};
constexpr std::array<SlotRule, kRuleCount> kRules{{
    {kCodeSameLesson, "当前节次的课恰好是指定课程", sameLessonThere},
    {kCodeExcludedTeacherBusy, "排斥教师此节有课", excludedTeacherBusy},
    {kCodeClassBlocked, "班级此节不排", classBlocked},
    {kCodeTeacherBlocked, "教师此节不排", teacherBlocked},
    {kCodeCourseNever, "课程此节", courseNever},
    {kCodeGradeTooLow, "此节课程质量达不到指定标准", gradeTooLow},
    {kCodeCourseDayLimit, "当天课程排课超过最大排课次数", courseDayFull},
    {kCodeCoursePeriodLimit, "当节课程排课超过最大排课次数", coursePeriodFull},
    {kCodeTeacherDayLimit, "教师当天排课次数超过最大排课次数", teacherDayFull},
    {kCodeTeacherPeriodLimit, "教师当节排课次数超过最大排课次数", teacherPeriodFull},
    {kCodeProgress, "教学进度不一致", progressBroken},
    {kCodeAmPm, "不符合上下午连上要求", amPmBroken},
    {kCodeConcentrate, "不满足课程集中要求", notConcentrated},
    {kCodeDisperse, "不满足课程分散要求", notDispersed},
    {kCodeClassBusy, "班级课表有课", classCellTaken},
    {kCodeTeacherBusy, "教师课表有课", teacherCellTaken},
    {kCodeRoomFull, "课程容量超标", roomFull},
}};

// The two selections over the table: the full check takes the rules in table
// order; the scheduler tests the room before the cells.
constexpr std::array<RuleIndex, kRuleCount> kCheckSlotOrder{
    kSameLesson,  kExcludedTeacher, kClassBlocked, kTeacherBlocked, kCourseNever, kGradeTooLow,
    kCourseDay,   kCoursePeriod,    kTeacherDay,   kTeacherPeriod,  kProgress,    kAmPm,
    kConcentrate, kDisperse,        kClassBusy,    kTeacherBusy,    kRoomFull};
constexpr std::array<RuleIndex, kRuleCount> kCanArrangeOrder{
    kSameLesson,  kExcludedTeacher, kClassBlocked, kTeacherBlocked, kCourseNever, kGradeTooLow,
    kCourseDay,   kCoursePeriod,    kTeacherDay,   kTeacherPeriod,  kProgress,    kAmPm,
    kConcentrate, kDisperse,        kRoomFull,     kClassBusy,      kTeacherBusy};

constexpr std::string_view kNoTeacherReason = "没有查找到教师";

// The code of the first rule of the selection that refuses, or kSlotOk.
int firstRefusal(const SlotQuery& q, const std::array<RuleIndex, kRuleCount>& order) {
    for (const RuleIndex i : order)
        if (kRules[i].refuses(q)) return kRules[i].code;
    return kSlotOk;
}

int refuse(std::string_view& reason, int code) {
    reason = SlotReason(code);
    return code;
}

}  // namespace

std::string_view SlotReason(int code) {
    if (code == kCodeNoTeacher) return kNoTeacherReason;
    for (const SlotRule& r : kRules)
        if (r.code == code) return r.reason;
    return "";
}

int CheckSlot(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, int minGrade, int day, int period,
              std::string_view& reason, bool checkClassCell, bool checkTeacherCell, int ownDay, int ownPeriod,
              const RuleContext& context) {
    reason = {};
    const Teacher* t = m.FindTeacher(entry.teacher);
    if (!t) return refuse(reason, kCodeNoTeacher);
    if (!IsValidSlot(day, period)) return refuse(reason, kCodeClassBlocked);
    SlotQuery q{m, c, entry, *t, day, period, minGrade};
    q.ownDay = ownDay;
    q.ownPeriod = ownPeriod;
    q.sameLessonTest = checkClassCell;
    q.classCellTest = checkClassCell;
    q.teacherCellTest = checkTeacherCell;
    q.relaxMaxima = context.relaxMaxima;
    q.relaxSpreading = context.relaxSpreading;
    const int code = firstRefusal(q, kCheckSlotOrder);
    return code == kSlotOk ? kSlotOk : refuse(reason, code);
}

bool CanArrange(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, int minGrade, int day, int period,
                std::string_view& reason, bool checkCells, const RuleContext& context) {
    reason = {};
    const Teacher* t = m.FindTeacher(entry.teacher);
    if (!t) return refuse(reason, kCodeNoTeacher), false;
    if (!IsValidSlot(day, period)) return refuse(reason, kCodeClassBlocked), false;
    SlotQuery q{m, c, entry, *t, day, period, minGrade};
    q.classCellTest = checkCells;
    q.teacherCellTest = checkCells;
    q.halfHourSparesTeacher = true;
    q.relaxMaxima = context.relaxMaxima;
    q.relaxSpreading = context.relaxSpreading;
    const int code = firstRefusal(q, kCanArrangeOrder);
    if (code == kSlotOk) return true;
    refuse(reason, code);
    // The teacher's cell is the last rule: every other one passed. The reason
    // stays even when the weeks complement.
    return code == kCodeTeacherBusy && complementaryWeek(q);
}

ArrangeableWeek ArrangeableSlots(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, int minGrade,
                                 int days, int periods) {
    ArrangeableWeek week;
    const Teacher* t = m.FindTeacher(entry.teacher);
    if (!t) return week;
    WeekCounts counts;
    SlotQuery q{m, c, entry, *t, 1, 1, minGrade};
    q.classCellTest = true;
    q.teacherCellTest = true;
    q.halfHourSparesTeacher = true;
    q.counts = &counts;
    // Most slots of a filling week are refused on a first look (the class busy
    // or closed, the teacher closed or, unless a half-hour course may join the
    // other week's lesson, busy; the course's grade too low): any refusal but
    // the teacher's cell ends CanArrange with "no" as well.
    auto plainlyRefused = [&](int d, int p) {
        return !IsValidSlot(d, p) || !c.timetable.at(d, p).empty() || c.slotState.at(d, p) < 1 ||
               t->slotState.at(d, p) < 1 || (entry.weeklyHours > 0.5f && !t->timetable.at(d, p).empty()) ||
               SlotGradeAt(entry, d, p) < std::max(minGrade, 0);
    };
    for (int d = 1; d <= std::min(days, kMaxDays); ++d)
        for (int p = 1; p <= std::min(periods, kMaxPeriods); ++p) {
            if (plainlyRefused(d, p)) continue;
            q.day = d;
            q.period = p;
            const int code = firstRefusal(q, kCanArrangeOrder);
            week.at[d][p] = code == kSlotOk || (code == kCodeTeacherBusy && complementaryWeek(q));
        }
    return week;
}

int CheckMoveTarget(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, int day, int period,
                    std::string& reason) {
    reason.clear();
    const Teacher* t = m.FindTeacher(entry.teacher);
    if (!t) {
        reason = Format("课程：%s没有安排任课教师", entry.course.c_str());
        return kCodeNoTeacher;
    }
    if (IsValidSlot(day, period) && IsLessonText(c.timetable.at(day, period), entry.teacher, entry.course)) {
        reason = Format("当前节次:%d-%d的课恰好是指定课程", day, period);
        return kCodeSameLesson;
    }
    if (!IsValidSlot(day, period) || c.slotState.at(day, period) < 1) {
        reason = Format("%s当前节次：%d-%d已经设定为不排课", c.name.c_str(), day, period);
        return kCodeClassBlocked;
    }
    if (t->slotState.at(day, period) < 1) {
        reason = Format("教师:%s当前节次：%d-%d已经设定为不排课", t->name.c_str(), day, period);
        return kCodeTeacherBlocked;
    }
    if (SlotGradeAt(entry, day, period) < 0) {
        reason = Format("课程:%s在节次：%d-%d上已经设定为不排课", entry.course.c_str(), day, period);
        return kCodeCourseNever;
    }
    if (!t->timetable.at(day, period).empty()) {
        reason = Format("教师:%s课表中：%d-%d有课", t->name.c_str(), day, period);
        return kCodeTeacherBusy;
    }
    if (entry.capacity > 0 && RoomLoad(m, c, entry, day, period) >= entry.capacity) {
        reason = Format("课程:%s是公共教室课程，在：%d-%d上容量超标", entry.course.c_str(), day, period);
        return kCodeRoomFull;
    }
    return kSlotOk;
}

}  // namespace kestrin
