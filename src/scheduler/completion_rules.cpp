#include "scheduler/completion_rules.h"

#include "rules/counting.h"
#include "rules/slot_check.h"

namespace kestrin {

std::string_view RelaxationText(Relaxation r) {
    switch (r) {
        case Relaxation::WorstGrade: return "排在质量最差的节次";
        case Relaxation::CourseMaximum: return "超过课程最大排课次数一节";
        case Relaxation::Spreading: return "不满足课程分散要求";
        case Relaxation::None: break;
    }
    return "";
}

CompletionRules RulesOf(const SchoolModel& m) {
    CompletionRules r;
    r.qualityMode = m.options.minGrade();
    r.concentrateMode = m.options.concentrateMode;
    r.progressKept = m.options.progressMode == ProgressMode::Required;
    return r;
}

namespace {

// A teacher who may never teach beside this one is teaching then (the
// exclusion set on the other teacher's side).
bool excludedByBusy(const std::vector<const Teacher*>& excluders, int day, int period) {
    for (const Teacher* other : excluders)
        if (!other->timetable.at(day, period).empty()) return true;
    return false;
}

// The lesson would sit beside a lesson of the same course and teacher.
bool besideSameLesson(const SchoolModel& m, const SchoolClass& c, const CourseHours& e, int day, int period) {
    for (const int p : {period - 1, period + 1})
        if (p >= 1 && p <= m.info.periodsPerDay && IsLessonText(c.timetable.at(day, p), e.teacher, e.course))
            return true;
    return false;
}

// One lesson above a course maximum at most; the teacher's maxima hold.
int maximaPlusOneCode(const SchoolModel& m, const SchoolClass& c, const CourseHours& e, const Teacher& t, int day,
                      int period) {
    if (CourseDayCountByText(m.info, c, e.course, day) > e.maxPerDay[day - 1]) return kCodeCourseDayLimit;
    if (CoursePeriodCount(c, e.course, period) > e.maxPerPeriod[period - 1]) return kCodeCoursePeriodLimit;
    if (TeacherDayCount(m.info, t, day) >= t.maxPerDay[day - 1]) return kCodeTeacherDayLimit;
    if (TeacherPeriodCount(t, period) >= t.maxPerPeriod[period - 1]) return kCodeTeacherPeriodLimit;
    return kSlotOk;
}

}  // namespace

std::vector<const Teacher*> ExcludersOf(const SchoolModel& m, const Teacher& t) {
    std::vector<const Teacher*> out;
    for (const Teacher& other : m.teachers)
        if (&other != &t && !other.excludedTeacher.empty() && other.excludedTeacher == t.name) out.push_back(&other);
    return out;
}

bool LessonFits(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, const Teacher& t,
                const std::vector<const Teacher*>& excluders, int day, int period, const CompletionRules& rules,
                std::string_view& reason) {
    const bool relaxMaxima = rules.relax >= Relaxation::CourseMaximum;
    const bool relaxSpreading = rules.relax >= Relaxation::Spreading;
    const int minGrade = rules.relax >= Relaxation::WorstGrade ? 0 : rules.qualityMode;
    const RuleContext context{.relaxMaxima = relaxMaxima, .relaxSpreading = relaxSpreading};
    if (CheckSlot(m, c, entry, minGrade, day, period, reason, true, true, 0, 0, context) < 1) return false;
    if (relaxMaxima)
        if (const int code = maximaPlusOneCode(m, c, entry, t, day, period); code != kSlotOk) {
            reason = SlotReason(code);
            return false;
        }
    if (excludedByBusy(excluders, day, period)) {
        reason = kReasonExcludedBy;
        return false;
    }
    if (rules.concentrateMode != ConcentrateMode::Concentrate && !relaxSpreading &&
        besideSameLesson(m, c, entry, day, period)) {
        reason = kReasonNewDouble;
        return false;
    }
    return true;
}

std::vector<Relaxation> RelaxationsNeeded(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry,
                                          const Teacher& t, const std::vector<const Teacher*>& excluders, int day,
                                          int period, const CompletionRules& strict) {
    std::vector<Relaxation> out;
    if (SlotGradeAt(entry, day, period) < strict.qualityMode) out.push_back(Relaxation::WorstGrade);
    if (CourseDayCountByText(m.info, c, entry.course, day) >= entry.maxPerDay[day - 1] ||
        CoursePeriodCount(c, entry.course, period) >= entry.maxPerPeriod[period - 1])
        out.push_back(Relaxation::CourseMaximum);
    std::string_view reason;
    CompletionRules spreadOnly = strict;
    spreadOnly.relax = Relaxation::CourseMaximum;
    if (!LessonFits(m, c, entry, t, excluders, day, period, spreadOnly, reason) &&
        (reason == kReasonNewDouble || reason == SlotReason(kCodeDisperse)))
        out.push_back(Relaxation::Spreading);
    return out;
}

}  // namespace kestrin
