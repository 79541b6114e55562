#include "rules/slot_check.h"

#include "common/text_format.h"
#include "rules/counting.h"
#include "rules/progress.h"

namespace kestrin {

std::string_view SlotReason(int code) {
    switch (code) {
        case kSlotOk: return "";
        case kCodeNoTeacher: return "没有查找到教师";
        case kCodeSameLesson: return "当前节次的课恰好是指定课程";
        case kCodeExcludedTeacherBusy: return "排斥教师此节有课";
        case kCodeClassBlocked: return "班级此节不排";
        case kCodeTeacherBlocked: return "教师此节不排";
        case kCodeCourseNever: return "课程此节";
        case kCodeGradeTooLow: return "此节课程质量达不到指定标准";
        case kCodeCourseDayLimit: return "当天课程排课超过最大排课次数";
        case kCodeCoursePeriodLimit: return "当节课程排课超过最大排课次数";
        case kCodeTeacherDayLimit: return "教师当天排课次数超过最大排课次数";
        case kCodeTeacherPeriodLimit: return "教师当节排课次数超过最大排课次数";
        case kCodeProgress: return "教学进度不一致";
        case kCodeAmPm: return "不符合上下午连上要求";
        case kCodeConcentrate: return "不满足课程集中要求";
        case kCodeDisperse: return "不满足课程分散要求";
        case kCodeClassBusy: return "班级课表有课";
        case kCodeTeacherBusy: return "教师课表有课";
        case kCodeRoomFull: return "课程容量超标";
        default: return "";
    }
}

bool IsLessonText(std::string_view cell, std::string_view teacher, std::string_view course) {
    return cell.size() == teacher.size() + 1 + course.size() && cell.substr(0, teacher.size()) == teacher &&
           cell[teacher.size()] == ':' && cell.substr(teacher.size() + 1) == course;
}

int SlotGradeAt(const CourseHours& entry, int day, int period) {
    if (!IsValidDay(day) || period < 1 || period >= kCourseGridCols) return kGradeNever;
    return entry.slotGrade.at(day, period);
}

namespace {

// One lesson at one slot: what every rule looks at.
struct Placement {
    const SchoolModel& m;
    const SchoolClass& c;
    const CourseHours& e;
    const Teacher& t;
    int day;
    int period;
};

// The slot already holds this very lesson.
bool sameLessonThere(const Placement& q) {
    return IsLessonText(q.c.timetable.at(q.day, q.period), q.e.teacher, q.e.course);
}

// The teacher who must never teach at the same time is teaching then.
bool excludedTeacherBusy(const Placement& q) {
    if (q.t.excludedTeacher.empty()) return false;
    const Teacher* other = q.m.FindTeacher(q.t.excludedTeacher);
    return other && !other->timetable.at(q.day, q.period).empty();
}

// The slot is outside the week or the class takes no lesson then.
bool classBlocked(const Placement& q) { return q.c.slotState.at(q.day, q.period) < 1; }

// The teacher takes no lesson then.
bool teacherBlocked(const Placement& q) { return q.t.slotState.at(q.day, q.period) < 1; }

// The course already has its most lessons on this day.
bool courseDayFull(const Placement& q) {
    return CourseDayCountByText(q.m.info, q.c, q.e.course, q.day) >= q.e.maxPerDay[q.day - 1];
}

// The course already has its most lessons at this period over the week.
bool coursePeriodFull(const Placement& q) {
    return CoursePeriodCount(q.c, q.e.course, q.period) >= q.e.maxPerPeriod[q.period - 1];
}

// The teacher already has the most lessons of the day.
bool teacherDayFull(const Placement& q) { return TeacherDayCount(q.m.info, q.t, q.day) >= q.t.maxPerDay[q.day - 1]; }

// The teacher already has the most lessons at this period over the week.
bool teacherPeriodFull(const Placement& q) { return TeacherPeriodCount(q.t, q.period) >= q.t.maxPerPeriod[q.period - 1]; }

// Parallel classes must keep the same teaching progress.
bool progressBroken(const Placement& q) {
    return q.m.options.progressMode == 2 && ParallelClassCount(q.m, q.c, q.e) >= 1 &&
           !ProgressConsistent(q.m, q.c, q.e, q.t, q.day, q.period);
}

// A teacher never teaches in both the morning and the afternoon of a day.
bool amPmBroken(const Placement& q) {
    if (q.m.options.amPmConsecutiveMode != 2) return false;
    const SchoolInfo& i = q.m.info;
    const int morningFirst = i.earlyPeriods + 1;
    const int afternoonFirst = morningFirst + i.morningPeriods;
    if (q.period >= morningFirst && q.period < afternoonFirst)
        return TeacherHasSegmentLesson(i, q.t, q.day, DaySegment::Afternoon);
    if (q.period >= afternoonFirst && q.period < afternoonFirst + i.afternoonPeriods)
        return TeacherHasSegmentLesson(i, q.t, q.day, DaySegment::Morning);
    return false;
}

// Compared with the first lesson of the course that day: concentration wants
// the neighbouring period, dispersion forbids it. 0 when the rule holds.
int concentrationCode(const Placement& q) {
    const int mode = q.m.options.concentrateMode;
    if (mode != 0 && mode != 2) return kSlotOk;
    const int w = FirstCoursePeriod(q.m.info, q.c, q.e.course, q.day);
    if (w == 0) return kSlotOk;
    const bool adjacent = q.period == w - 1 || q.period == w + 1;
    if (mode == 2 && !adjacent) return kCodeConcentrate;
    if (mode == 0 && adjacent) return kCodeDisperse;
    return kSlotOk;
}

// The public room of the course is full at that time.
bool roomFull(const Placement& q) { return q.e.capacity > 0 && RoomLoad(q.m, q.c, q.e, q.day, q.period) >= q.e.capacity; }

bool classCellTaken(const Placement& q) { return !q.c.timetable.at(q.day, q.period).empty(); }
bool teacherCellTaken(const Placement& q) { return !q.t.timetable.at(q.day, q.period).empty(); }

// A half-hour course may join its teacher's lesson of the other week.
bool complementaryWeek(const Placement& q) {
    if (q.e.weeklyHours > 0.5f) return false;
    const std::string& cell = q.t.timetable.at(q.day, q.period);
    auto has = [](std::string_view text, std::string_view marker) { return text.find(marker) != std::string_view::npos; };
    if (has(q.e.course, "单周")) return has(cell, "双周") && !has(cell, "单周");
    if (has(q.e.course, "双周")) return has(cell, "单周") && !has(cell, "双周");
    return false;
}

int refuse(std::string_view& reason, int code) {
    reason = SlotReason(code);
    return code;
}

}  // namespace

int CheckSlot(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, int minGrade, int day,
              int period, std::string_view& reason, bool checkClassCell, bool checkTeacherCell, int ownDay,
              int ownPeriod) {
    reason = {};
    const Teacher* t = m.FindTeacher(entry.teacher);
    if (!t) return refuse(reason, kCodeNoTeacher);
    if (!IsValidSlot(day, period)) return refuse(reason, kCodeClassBlocked);
    const Placement q{m, c, entry, *t, day, period};
    if (checkClassCell && sameLessonThere(q)) return refuse(reason, kCodeSameLesson);
    if (excludedTeacherBusy(q)) return refuse(reason, kCodeExcludedTeacherBusy);
    if (classBlocked(q)) return refuse(reason, kCodeClassBlocked);
    if (teacherBlocked(q)) return refuse(reason, kCodeTeacherBlocked);
    const int grade = SlotGradeAt(entry, day, period);
    if (grade < 0) return refuse(reason, kCodeCourseNever);
    if (grade < minGrade) return refuse(reason, kCodeGradeTooLow);
    const bool sameDay = ownDay != 0 && day == ownDay;
    const bool samePeriod = ownPeriod != 0 && period == ownPeriod;
    const bool maxima = !m.relaxMaxima;
    if (maxima && !sameDay && courseDayFull(q)) return refuse(reason, kCodeCourseDayLimit);
    if (maxima && !samePeriod && coursePeriodFull(q)) return refuse(reason, kCodeCoursePeriodLimit);
    if (maxima && !sameDay && teacherDayFull(q)) return refuse(reason, kCodeTeacherDayLimit);
    if (maxima && !samePeriod && teacherPeriodFull(q)) return refuse(reason, kCodeTeacherPeriodLimit);
    if (progressBroken(q)) return refuse(reason, kCodeProgress);
    if (amPmBroken(q)) return refuse(reason, kCodeAmPm);
    if (ownDay == 0 || ownPeriod == 0)
        if (const int code = concentrationCode(q); code != kSlotOk) return refuse(reason, code);
    if (checkClassCell && classCellTaken(q)) return refuse(reason, kCodeClassBusy);
    if (checkTeacherCell && teacherCellTaken(q)) return refuse(reason, kCodeTeacherBusy);
    if (roomFull(q)) return refuse(reason, kCodeRoomFull);
    return kSlotOk;
}

bool CanArrange(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, int minGrade, int day,
                int period, std::string_view& reason, bool checkCells) {
    reason = {};
    const Teacher* t = m.FindTeacher(entry.teacher);
    if (!t) return refuse(reason, kCodeNoTeacher), false;
    if (!IsValidSlot(day, period)) return refuse(reason, kCodeClassBlocked), false;
    const Placement q{m, c, entry, *t, day, period};
    if (sameLessonThere(q)) return refuse(reason, kCodeSameLesson), false;
    if (excludedTeacherBusy(q)) return refuse(reason, kCodeExcludedTeacherBusy), false;
    if (classBlocked(q)) return refuse(reason, kCodeClassBlocked), false;
    if (teacherBlocked(q)) return refuse(reason, kCodeTeacherBlocked), false;
    const int grade = SlotGradeAt(entry, day, period);
    if (grade < 0) return refuse(reason, kCodeCourseNever), false;
    if (grade < minGrade) return refuse(reason, kCodeGradeTooLow), false;
    const bool maxima = !m.relaxMaxima;
    if (maxima && courseDayFull(q)) return refuse(reason, kCodeCourseDayLimit), false;
    if (maxima && coursePeriodFull(q)) return refuse(reason, kCodeCoursePeriodLimit), false;
    const bool halfHour = entry.weeklyHours <= 0.5f;
    if (maxima && !halfHour && teacherDayFull(q)) return refuse(reason, kCodeTeacherDayLimit), false;
    if (maxima && !halfHour && teacherPeriodFull(q)) return refuse(reason, kCodeTeacherPeriodLimit), false;
    if (progressBroken(q)) return refuse(reason, kCodeProgress), false;
    if (amPmBroken(q)) return refuse(reason, kCodeAmPm), false;
    if (const int code = concentrationCode(q); code != kSlotOk) return refuse(reason, code), false;
    if (roomFull(q)) return refuse(reason, kCodeRoomFull), false;
    if (checkCells) {
        if (classCellTaken(q)) return refuse(reason, kCodeClassBusy), false;
        if (teacherCellTaken(q)) {
            refuse(reason, kCodeTeacherBusy);  // the reason stays even when the weeks complement
            return complementaryWeek(q);
        }
    }
    return true;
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
