#include "scheduler/default_rules.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace kestrin {

namespace {

int daysOrFive(const SchoolInfo& info) { return info.daysPerWeek < 1 ? 5 : info.daysPerWeek; }

// Integer part of the weekly hours of the class's main courses.
int mainCourseHours(const SchoolClass& c) {
    float sum = 0;
    for (const auto& e : c.mainCourses) sum += e.weeklyHours;
    return static_cast<int>(sum);
}

// The band rules for one entry, days 1..d' only; `mainHours` is S.
void applyBandRules(const SchoolInfo& info, CourseHours& entry, int mainHours, bool mainRule) {
    const int days = std::min(daysOrFive(info), kMaxDays);
    const int early = info.earlyPeriods;
    const int dayBand = info.morningPeriods + info.afternoonPeriods;
    const int last = std::min(info.periodsPerDay, kCourseGridCols - 1);
    auto inGrid = [](int p) { return p >= 1 && p < kCourseGridCols; };

    // Early reading goes only where the course has early hours.
    if (early > 0)
        for (int d = 1; d <= days; ++d)
            for (int p = 1; p <= early && inGrid(p); ++p)
                entry.slotGrade.at(d, p) = entry.earlyHours > 0 ? kGradeGood : kGradeWorst;

    // Evening self-study likewise, for courses with evening hours.
    if (info.eveningPeriods > 0 && early + dayBand + 1 <= info.periodsPerDay)
        for (int d = 1; d <= days; ++d)
            for (int p = early + dayBand + 1; p <= last; ++p)
                entry.slotGrade.at(d, p) = entry.eveningHours > 0 ? kGradeGood : kGradeWorst;

    // Day band, slots numbered period by period: main courses take the first
    // `count` slots as good and the next five as fair; minor courses yield
    // the first S slots to the main courses.
    if (dayBand <= 0) return;
    const int count = mainHours + days * dayBand / 5;
    for (int p = early + 1; p <= early + dayBand && inGrid(p); ++p) {
        for (int d = 1; d <= days; ++d) {
            const int i = (p - early - 1) * days + (d - 1);
            int grade;
            if (mainRule)
                grade = i < count ? kGradeGood : (i < count + 5 ? kGradeFair : kGradeWorst);
            else
                grade = i < mainHours ? kGradeWorst : kGradeGood;
            entry.slotGrade.at(d, p) = grade;
            entry.slotQuality.at(d, p) = kQualityNotSet;
        }
    }
}

}  // namespace

void GenerateDefaultGrades(const SchoolInfo& info, SchoolClass& c) {
    const int s = mainCourseHours(c);
    for (auto& e : c.mainCourses) applyBandRules(info, e, s, e.isMain == 1);
    for (auto& e : c.minorCourses) applyBandRules(info, e, s, e.isMain == 1);
}

void GenerateEntryGrades(const SchoolInfo& info, SchoolClass& c, CourseHours& entry) {
    applyBandRules(info, entry, mainCourseHours(c), entry.isMain == 1);
}

void GenerateDefaultLimits(const SchoolInfo& info, SchoolClass& c, std::string_view course) {
    CourseHours* e = FindCourseHours(c, course);
    if (!e) return;
    const float hours = e->weeklyHours;
    const int d = daysOrFive(info);
    const int periods = info.periodsPerDay < 1 ? 7 : info.periodsPerDay;
    const bool half = hours == 0.5f;

    // Weekly hours over the days, rounded up, at least one a day.
    int h = static_cast<int>(hours / d);
    if (static_cast<int>(hours) % d >= 1) ++h;
    if (h == 0) h = 1;
    for (int day = 1; day <= std::min(d, kMaxDays); ++day) e->maxPerDay[day - 1] = half ? 1 : h;

    for (int p = 1; p <= std::min(periods, kMaxPeriods); ++p) {
        int limit;
        if (e->eveningHours > 0 && p > periods - info.eveningPeriods)
            limit = d;
        else if (e->earlyHours > 0 && p <= info.earlyPeriods)
            limit = d;
        else if (e->isMain != 1 && p == 1)
            limit = 0;  // a minor course never opens the day
        else if (e->isMain == 1 && p == periods)
            limit = 0;  // nor does a main course close it
        else if (half)
            limit = 1;
        else
            limit = static_cast<int>(1 + hours / 3);
        e->maxPerPeriod[p - 1] = limit;
    }
}

void GenerateClassLimits(const SchoolInfo& info, SchoolClass& c) {
    // Copy the names first: the generator looks each entry up by name.
    for (auto& e : c.mainCourses) GenerateDefaultLimits(info, c, e.course);
    for (auto& e : c.minorCourses) GenerateDefaultLimits(info, c, e.course);
}

void ResetTeacherLimits(SchoolModel& model) {
    std::unordered_map<std::string, float> hours;
    for (const auto& c : model.classes)
        c.forEachEntry([&](const CourseHours& e) {
            if (!e.teacher.empty()) hours[e.teacher] += e.weeklyHours;
        });
    const int days = daysOrFive(model.info);
    const int periods = model.info.periodsPerDay < 1 ? 7 : model.info.periodsPerDay;
    const int half = std::max(periods / 2, 1);
    for (auto& t : model.teachers) {
        const auto it = hours.find(t.name);
        const int load = it == hours.end() ? 0 : static_cast<int>(it->second);
        t.maxPerDay.fill(load / days + (load % days != 0 ? 1 : 0));
        t.maxPerPeriod.fill(load / half + (load % periods != 0 ? 1 : 0));
    }
}

void GenerateAllClassDefaults(SchoolModel& model) {
    for (auto& c : model.classes) {
        GenerateDefaultGrades(model.info, c);
        GenerateClassLimits(model.info, c);
    }
}

}  // namespace kestrin
