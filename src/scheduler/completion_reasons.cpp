/*
 * Explains why a pending lesson stays unplaced. CountingBound applies only to day-time lessons and
 * tries three counting arguments in turn: the course's maxima, the class's slots, then the
 * teacher's slots. It returns the first one that shows fewer slots than hours. PendingLessonReason
 * returns that bound when there is one. Otherwise it asks the view, slot by slot over the lesson's
 * periods, why the lesson does not fit, then reports the three best-graded slots with their
 * reasons and a tally of reasons over the whole week.
 */
#include "scheduler/completion_reasons.h"

#include "common/text_format.h"
#include "rules/merged_lessons.h"
#include "rules/slot_check.h"

#include <algorithm>

namespace kestrin {

namespace {

constexpr int kSlotsNamed = 3;
// A slot the lesson itself fits, where making room would break another lesson's rules.
constexpr std::string_view kReasonChainBlocked = "此节本身可排，但腾出此节会使其他课违反条件";

// A lesson counts as day-time when its first period is the school's first regular period.
bool isDayTime(const SchoolInfo& i, const ViewLesson& l) { return l.firstPeriod == i.firstRegularPeriod(); }

// Truncates toward zero, so 2.5 hours counts as 2 and demand is never overstated.
int wholeHours(float hours) { return static_cast<int>(hours); }

// The teacher's day-time lessons against the slots the teacher is open and
// one of the teacher's courses allowed, capped by the teacher's daily maxima.
// Merged lessons are left out of the demand, so the bound stays a bound.
std::string teacherBound(const TimetableView& v, const ViewLesson& l) {
    const SchoolModel& m = v.model();
    const SchoolInfo& i = m.info;
    const Teacher& t = *v.teachers[l.teacher];
    // A negative quality mode acts as zero.
    const int minGrade = std::max(v.rules().qualityMode, 0);
    std::vector<const CourseHours*> entries;
    int demand = 0;
    for (const SchoolClass& c : m.classes)
        c.forEachEntry([&](const CourseHours& e) {
            // Entries for which FindMergedGroup returns nonzero are skipped, which can only lower
            // the demand.
            if (e.teacher != t.name || FindMergedGroup(m, c.name, e.course) != 0) return;
            demand += wholeHours(e.weeklyHours);
            entries.push_back(&e);
        });
    int supply = 0;
    for (int d = 1; d <= i.daysPerWeek; ++d) {
        int open = 0;
        for (int p = i.firstRegularPeriod(); p <= i.lastRegularPeriod(); ++p) {
            // A slot already holding a lesson counts whatever its state, and it counts as allowed
            // whatever the grades.
            if (!IsOpen(t.slotState.at(d, p)) && t.timetable.at(d, p).empty()) continue;
            const bool allowed = !t.timetable.at(d, p).empty() ||
                                 std::any_of(entries.begin(), entries.end(),
                                             [&](const CourseHours* e) { return SlotGradeAt(*e, d, p) >= minGrade; });
            open += allowed ? 1 : 0;
        }
        // Each day adds at most the teacher's daily maximum: a day with six allowed slots and a
        // maximum of 4 adds 4. The sum over the week is the supply set against demand.
        supply += std::min(open, t.maxPerDay[d - 1]);
    }
    if (demand <= supply) return {};
    return Format("计数上限：教师%s每周有%d节课，但可以上课、课程允许且不超过每天最大节数的节次只有%d节",
                  t.name.c_str(), demand, supply);
}

// Day-time slots of the class that are open (or already taken) and where
// one of the given entries has at least the required grade.
int classSlotsWithGrade(const SchoolInfo& i, const SchoolClass& c, const std::vector<const CourseHours*>& entries,
                        int minGrade) {
    int n = 0;
    for (int d = 1; d <= i.daysPerWeek; ++d)
        for (int p = i.firstRegularPeriod(); p <= i.lastRegularPeriod(); ++p) {
            if (!IsOpen(c.slotState.at(d, p)) && c.timetable.at(d, p).empty()) continue;
            n += std::any_of(entries.begin(), entries.end(),
                             [&](const CourseHours* e) { return SlotGradeAt(*e, d, p) >= minGrade; })
                     ? 1
                     : 0;
        }
    return n;
}

std::string classBound(const TimetableView& v, const ViewLesson& l) {
    const SchoolInfo& i = v.model().info;
    const SchoolClass& c = *v.classes[l.cls];
    const int minGrade = std::max(v.rules().qualityMode, 0);
    const CourseHours& e = *l.entry;
    // First, the course's own hours against the slots where this course alone reaches the grade.
    if (const int slots = classSlotsWithGrade(i, c, {&e}, minGrade); slots < wholeHours(e.weeklyHours))
        return Format("计数上限：课程%s每周%d节，但质量达到要求的节次只有%d节", e.course.c_str(),
                      wholeHours(e.weeklyHours), slots);
    // For a main course, all main courses together against the slots where any of them reaches the
    // grade; a slot counts once however many mains fit it.
    if (e.isMain) {
        std::vector<const CourseHours*> mains;
        int demand = 0;
        for (const CourseHours& main : c.mainCourses) {
            mains.push_back(&main);
            demand += wholeHours(main.weeklyHours);
        }
        if (const int slots = classSlotsWithGrade(i, c, mains, minGrade); slots < demand)
            return Format("计数上限：班级%s的主科每周共%d节，但质量达到要求的节次只有%d节", c.name.c_str(), demand,
                          slots);
    }
    // Last, every hour of the class against its open or taken regular slots, with no grade
    // applied.
    int open = 0, demand = 0;
    for (int d = 1; d <= i.daysPerWeek; ++d)
        for (int p = i.firstRegularPeriod(); p <= i.lastRegularPeriod(); ++p)
            open += IsOpen(c.slotState.at(d, p)) || !c.timetable.at(d, p).empty() ? 1 : 0;
    c.forEachEntry([&](const CourseHours& x) { demand += wholeHours(x.weeklyHours); });
    if (open < demand)
        return Format("计数上限：班级%s每周%d节课，但可以排课的节次只有%d节", c.name.c_str(), demand, open);
    return {};
}

std::string maximaBound(const TimetableView& v, const ViewLesson& l) {
    const SchoolInfo& i = v.model().info;
    const CourseHours& e = *l.entry;
    const int band = i.lastRegularPeriod() - i.firstRegularPeriod() + 1;
    int byDay = 0, byPeriod = 0;
    // Each day's maximum is clamped to the band and each period's maximum to the days, so an
    // oversized maximum adds no more than the slots it could cover. With five days and a maximum
    // of 1 on each, byDay is 5, so a course of 6 hours is reported.
    for (int d = 1; d <= i.daysPerWeek; ++d) byDay += std::clamp(e.maxPerDay[d - 1], 0, band);
    for (int p = i.firstRegularPeriod(); p <= i.lastRegularPeriod(); ++p)
        byPeriod += std::clamp(e.maxPerPeriod[p - 1], 0, i.daysPerWeek);
    if (byDay < wholeHours(e.weeklyHours))
        return Format("计数上限：课程%s每天最大排课次数之和只有%d，少于周课时%d节", e.course.c_str(), byDay,
                      wholeHours(e.weeklyHours));
    if (byPeriod < wholeHours(e.weeklyHours))
        return Format("计数上限：课程%s每节最大排课次数之和只有%d，少于周课时%d节", e.course.c_str(), byPeriod,
                      wholeHours(e.weeklyHours));
    return {};
}

}  // namespace

std::string CountingBound(const TimetableView& v, const ViewLesson& l) {
    const SchoolInfo& i = v.model().info;
    if (!isDayTime(i, l)) return {};
    for (auto bound : {maximaBound, classBound, teacherBound})
        if (std::string text = bound(v, l); !text.empty()) return text;
    return {};
}

std::string PendingLessonReason(TimetableView& v, int id) {
    const ViewLesson& l = v.lessons[id];
    if (std::string bound = CountingBound(v, l); !bound.empty()) return bound;
    struct Refusal {
        int grade, day, period;
        std::string_view reason;
    };
    std::vector<Refusal> refusals;
    std::vector<std::pair<std::string_view, int>> counts;  // reason, slots it refuses
    for (int d = 1; d <= v.model().info.daysPerWeek; ++d)
        for (int p = l.firstPeriod; p <= l.lastPeriod; ++p) {
            std::string_view reason;
            // A slot where fits succeeds still holds no lesson of this pending one, so its reason
            // becomes kReasonChainBlocked: the lesson fits there by itself, but freeing the slot
            // would break another lesson's rules.
            if (v.fits(id, d, p, reason)) reason = kReasonChainBlocked;
            refusals.push_back({SlotGradeAt(*l.entry, d, p), d, p, reason});
            // Reasons are tallied in order of first appearance by linear search; the later stable
            // sort keeps that order among equal counts.
            auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == reason; });
            if (it == counts.end())
                counts.emplace_back(reason, 1);
            else
                ++it->second;
        }
    // Sorting by grade alone with a stable sort keeps day-then-period order within one grade, so
    // among equally good slots the earliest in the week are named first.
    std::stable_sort(refusals.begin(), refusals.end(),
                     [](const Refusal& a, const Refusal& b) { return a.grade > b.grade; });
    std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text = "最好的节次都不能排入：";
    for (int k = 0; k < static_cast<int>(refusals.size()) && k < kSlotsNamed; ++k) {
        const Refusal& r = refusals[k];
        if (k > 0) text += "；";
        // %.* with an explicit length prints the string_view, which need not end in a null
        // character.
        text += Format("%s第%d节（%.*s）", std::string(kDayNames[r.day]).c_str(), r.period,
                       static_cast<int>(r.reason.size()), r.reason.data());
    }
    text += "。全周各节次：";
    for (std::size_t k = 0; k < counts.size(); ++k)
        text += Format("%s%.*s%d节", k > 0 ? "、" : "", static_cast<int>(counts[k].first.size()),
                       counts[k].first.data(), counts[k].second);
    return text;
}

}  // namespace kestrin
