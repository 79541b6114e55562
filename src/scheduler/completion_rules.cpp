/*
 * Decides whether a lesson may stand at a slot in the completion pass, at each rung of the
 * relaxation ladder. LessonFits runs the shared slot check with the grade floor and the maxima and
 * spreading relaxations its rung allows. It then adds what that check leaves out: the cap of one
 * above a course maximum, teachers whose exclusion names this one, and new double periods. From
 * SoftRules on, it defers to LessonKeepsHardRules alone. RelaxationsNeeded works the other way,
 * testing each rung on its own and listing every one a slot breaks.
 */
#include "scheduler/completion_rules.h"

#include "rules/counting.h"
#include "rules/slot_check.h"

#include <algorithm>

namespace kestrin {

// None, and any value outside the enum, leave the switch and get an empty text.
std::string_view RelaxationText(Relaxation r) {
    switch (r) {
        case Relaxation::WorstGrade: return "排在质量最差的节次";
        case Relaxation::CourseMaximum: return "超过课程最大排课次数一节";
        case Relaxation::Spreading: return "不满足课程分散要求";
        case Relaxation::Double: return "与同一门课相邻，多出一个连堂";
        case Relaxation::FurtherMaxima: return "超过课程最大排课次数两节以上或超过教师最大排课次数";
        case Relaxation::SoftRules: return "不满足进度一致、上下午或集中排课要求";
        case Relaxation::None: break;
    }
    return "";
}

// relax keeps its default of None, so the rules returned are the strict ones; a caller raises
// relax to loosen them.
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
    // Any non-empty cell of another teacher counts as teaching; an empty list never refuses.
    for (const Teacher* other : excluders)
        if (!other->timetable.at(day, period).empty()) return true;
    return false;
}

// The lesson would sit beside a lesson of the same course and teacher.
bool besideSameLesson(const SchoolModel& m, const SchoolClass& c, const CourseHours& e, int day, int period) {
    // Only the two neighbouring periods are read, and a neighbour outside 1..periodsPerDay is
    // skipped: at period 1 only period 2 is checked.
    for (const int p : {period - 1, period + 1})
        if (p >= 1 && p <= m.info.periodsPerDay && IsLessonText(c.timetable.at(day, p), e.teacher, e.course))
            return true;
    return false;
}

// One lesson above a course maximum at most; the teacher's maxima hold.
SlotCode maximaPlusOneCode(const SchoolModel& m, const SchoolClass& c, const CourseHours& e, const Teacher& t, int day,
                           int period) {
    // Course counts use >, so a course already at its maximum still passes and the lesson becomes
    // the one above it. With maxPerDay 2 and two lessons that day, 2 > 2 is false and a third is
    // allowed, while three already there refuse. Teacher counts use >=, keeping the teacher's
    // maxima strict.
    if (CourseDayCountByText(m.info, c, e.course, day) > e.maxPerDay[day - 1]) return SlotCode::CourseDayLimit;
    if (CoursePeriodCount(c, e.course, period) > e.maxPerPeriod[period - 1]) return SlotCode::CoursePeriodLimit;
    if (TeacherDayCount(m.info, t, day) >= t.maxPerDay[day - 1]) return SlotCode::TeacherDayLimit;
    if (TeacherPeriodCount(t, period) >= t.maxPerPeriod[period - 1]) return SlotCode::TeacherPeriodLimit;
    return SlotCode::Ok;
}

// The lesson would stand on a course maximum: by how many above the most it is
// (0 within the maxima); a teacher's maximum broken counts as two.
int aboveMaxima(const SchoolModel& m, const SchoolClass& c, const CourseHours& e, const Teacher& t, int day,
                int period) {
    // The +1 counts the lesson being placed: with maxPerDay 2, three already on the day give 2
    // (FurtherMaxima) and two give 1 (CourseMaximum). A broken teacher maximum scores 2 so it
    // never passes as the lighter rung, and the final 0 hides slack below the maxima.
    const int byDay = CourseDayCountByText(m.info, c, e.course, day) + 1 - e.maxPerDay[day - 1];
    const int byPeriod = CoursePeriodCount(c, e.course, period) + 1 - e.maxPerPeriod[period - 1];
    const bool teacherOver = TeacherDayCount(m.info, t, day) >= t.maxPerDay[day - 1] ||
                             TeacherPeriodCount(t, period) >= t.maxPerPeriod[period - 1];
    return std::max({byDay, byPeriod, teacherOver ? 2 : 0, 0});
}

// A dispersed course's lesson beside the first lesson of its day.
bool breaksDispersion(const SchoolModel& m, const SchoolClass& c, const CourseHours& e, int day, int period) {
    // Only neighbours of the day's first lesson count, and a first period of 0 refuses nothing.
    if (m.options.concentrateMode != ConcentrateMode::Disperse) return false;
    const int first = FirstCoursePeriod(m.info, c, e.course, day);
    return first != 0 && (period == first - 1 || period == first + 1);
}

// Teaching progress, the morning/afternoon rule or concentration refuses the
// lesson where the grade, the maxima and the spreading rules are let go.
bool breaksSoftRules(const SchoolModel& m, const SchoolClass& c, const CourseHours& e, int day, int period) {
    // Only the three soft codes count here, so a refusal for any other reason, such as a blocked
    // cell, does not add SoftRules.
    const SlotCode code = CheckSlot(m, {.schoolClass = c,
                                        .entry = e,
                                        .day = day,
                                        .period = period,
                                        .testClassCell = true,
                                        .testTeacherCell = true,
                                        .context = {.relaxMaxima = true, .relaxSpreading = true}})
                              .code;
    return code == SlotCode::Progress || code == SlotCode::AmPm || code == SlotCode::Concentrate;
}

}  // namespace

// Matched by name; the teacher itself and teachers with no exclusion are skipped.
std::vector<const Teacher*> ExcludersOf(const SchoolModel& m, const Teacher& t) {
    std::vector<const Teacher*> out;
    for (const Teacher& other : m.teachers)
        if (&other != &t && !other.excludedTeacher.empty() && other.excludedTeacher == t.name) out.push_back(&other);
    return out;
}

bool LessonKeepsHardRules(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, const Teacher& t,
                          const std::vector<const Teacher*>& excluders, int day, int period, std::string_view& reason) {
    // The checks run in a fixed order and the first failure sets the reason, so a class-blocked
    // slot reports ClassBlocked even if its room is also full. A negative slot grade marks a
    // course-never slot, and a capacity of 0 or less sets no room limit.
    SlotCode code = SlotCode::Ok;
    if (!IsOpen(c.slotState.at(day, period)))
        code = SlotCode::ClassBlocked;
    else if (!IsOpen(t.slotState.at(day, period)))
        code = SlotCode::TeacherBlocked;
    else if (SlotGradeAt(entry, day, period) < 0)
        code = SlotCode::CourseNever;
    else if (const Teacher* other = t.excludedTeacher.empty() ? nullptr : m.FindTeacher(t.excludedTeacher);
             other && !other->timetable.at(day, period).empty())
        code = SlotCode::ExcludedTeacherBusy;
    else if (entry.capacity > 0 && RoomLoad(m, c, entry, day, period) >= entry.capacity)
        code = SlotCode::RoomFull;
    if (code != SlotCode::Ok) {
        reason = SlotReason(code);
        return false;
    }
    // The exclusion from the other side is tested last, so its reason shows only when every slot
    // code passes.
    if (excludedByBusy(excluders, day, period)) {
        reason = kReasonExcludedBy;
        return false;
    }
    return true;
}

bool LessonFits(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry, const Teacher& t,
                const std::vector<const Teacher*>& excluders, int day, int period, const CompletionRules& rules,
                std::string_view& reason) {
    // From SoftRules up only the hard rules hold, so the full slot check is skipped.
    if (rules.relax >= Relaxation::SoftRules)
        return LessonKeepsHardRules(m, c, entry, t, excluders, day, period, reason);
    const bool relaxMaxima = rules.relax >= Relaxation::CourseMaximum;
    const bool relaxSpreading = rules.relax >= Relaxation::Spreading;
    // A floor of 0 admits worst-grade slots; below that rung the project's quality mode is the
    // floor.
    const int minGrade = rules.relax >= Relaxation::WorstGrade ? 0 : rules.qualityMode;
    const RuleContext context{.relaxMaxima = relaxMaxima, .relaxSpreading = relaxSpreading};
    const SlotVerdict verdict = CheckSlot(m, {.schoolClass = c,
                                              .entry = entry,
                                              .day = day,
                                              .period = period,
                                              .minGrade = minGrade,
                                              .testClassCell = true,
                                              .testTeacherCell = true,
                                              .context = context});
    reason = verdict.reason;
    if (!verdict.ok()) return false;
    // On the CourseMaximum rung the slot check lets every maximum go, so the cap of one above a
    // course maximum and the strict teacher maxima are restored here.
    if (relaxMaxima && rules.relax < Relaxation::FurtherMaxima)
        if (const SlotCode code = maximaPlusOneCode(m, c, entry, t, day, period); code != SlotCode::Ok) {
            reason = SlotReason(code);
            return false;
        }
    if (excludedByBusy(excluders, day, period)) {
        reason = kReasonExcludedBy;
        return false;
    }
    // A school that concentrates its courses wants doubles, so this test applies only otherwise,
    // and only below the Double rung.
    if (rules.concentrateMode != ConcentrateMode::Concentrate && rules.relax < Relaxation::Double &&
        besideSameLesson(m, c, entry, day, period)) {
        reason = kReasonNewDouble;
        return false;
    }
    return true;
}

std::vector<Relaxation> RelaxationsNeeded(const SchoolModel& m, const SchoolClass& c, const CourseHours& entry,
                                          const Teacher& t, const std::vector<const Teacher*>& excluders, int day,
                                          int period, const CompletionRules& strict) {
    (void)excluders;
    std::vector<Relaxation> out;
    // Each rung is tested separately, so one slot can list several; excluders play no part.
    if (SlotGradeAt(entry, day, period) < strict.qualityMode) out.push_back(Relaxation::WorstGrade);
    if (const int above = aboveMaxima(m, c, entry, t, day, period); above > 0)
        out.push_back(above == 1 ? Relaxation::CourseMaximum : Relaxation::FurtherMaxima);
    if (breaksDispersion(m, c, entry, day, period)) out.push_back(Relaxation::Spreading);
    if (strict.concentrateMode != ConcentrateMode::Concentrate && besideSameLesson(m, c, entry, day, period))
        out.push_back(Relaxation::Double);
    if (breaksSoftRules(m, c, entry, day, period)) out.push_back(Relaxation::SoftRules);
    // Sorting by enum value orders the rungs lightest first, so the last element is the heaviest
    // the slot breaks.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace kestrin
