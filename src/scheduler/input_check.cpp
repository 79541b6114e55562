/*
 * Checks the model before a run, in this order: grades, classes, each class and its entries, then
 * teachers. The first failure shows a message through the prompter and returns false, and later
 * checks are skipped. An entry with no positive slot grade, or without both day and period maxima,
 * makes the code write defaults into the model. These writes happen even if a later check fails.
 */
#include "scheduler/input_check.h"

#include "common/text_format.h"
#include "model/cell_text.h"
#include "scheduler/default_rules.h"

#include <cmath>

namespace kestrin {

namespace {

// The help page about odd/even-week courses.
std::string oddEvenHelp(const std::string& helpBase) {
    std::string base = helpBase;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/dszk.html";
}

// Slots of the week the class does not block, against its weekly hours: a
// warning only.
void warnCapacity(const SchoolInfo& info, const SchoolClass& c, Prompter& prompter) {
    float hours = 0;
    c.forEachEntry([&](const CourseHours& e) { hours += e.weeklyHours; });
    const int total = static_cast<int>(hours);
    // Zero or negative days or periods fall back to 5 days and 7 periods.
    const int days = info.daysPerWeek > 0 ? info.daysPerWeek : 5;
    const int periods = info.periodsPerDay > 0 ? info.periodsPerDay : 7;
    // Example: 5 × 7 = 35 slots with 3 blocked leaves 32. Weekly hours are truncated before the
    // compare, so 32.5 hours count as 32 and raise no warning.
    int placeable = days * periods;
    for (int d = 1; d <= days && d <= kMaxDays; ++d)
        for (int p = 1; p <= periods && p <= kMaxPeriods; ++p)
            if (c.slotState.at(d, p) == kSlotBlocked) --placeable;
    // This only informs; classReady goes on checking after the warning.
    if (placeable < total)
        prompter.inform(
            Format("班级：%s的可排课节数：%d节，无法安排这个班级的所有科目：%d节，也许是这个班级不排课节数太多导致的。"
                   "请核查清楚后再执行相应操作。",
                   c.name.c_str(), placeable, total),
            kReminderTitle);
}

bool hasGoodSlot(const SchoolInfo& info, const CourseHours& e) {
    for (int d = 1; d <= info.daysPerWeek && d <= kMaxDays; ++d)
        for (int p = 1; p <= info.periodsPerDay && p < kCourseGridCols; ++p)
            if (e.slotGrade.at(d, p) > 0) return true;
    return false;
}

bool hasCourseMaxima(const SchoolInfo& info, const CourseHours& e) {
    bool day = false, period = false;
    for (int d = 1; d <= info.daysPerWeek && d <= kMaxDays; ++d) day = day || e.maxPerDay[d - 1] > 0;
    for (int p = 1; p <= info.periodsPerDay && p <= kMaxPeriods; ++p) period = period || e.maxPerPeriod[p - 1] > 0;
    // At least one positive per-day maximum and at least one positive per-period maximum are both
    // required; otherwise defaults are generated.
    return day && period;
}

struct EntryCheck {
    SchoolModel& m;
    SchoolClass& c;
    Prompter& prompter;
    const std::string& helpBase;
};

// Weekly hours of a main course are whole, or 0.5 for an odd/even course.
bool mainHoursRegular(const EntryCheck& k, const CourseHours& e) {
    const float h = e.weeklyHours;
    // The float comparison is exact: 3.0 and 0.5 pass, while 2.5 and 1.5 are refused.
    if (h == std::floor(h) || h == 0.5f) return true;
    k.prompter.inform(Format("%s%s课程周课时（%.1f）不规范，假如想排单双周课请访问:", k.c.name.c_str(),
                             e.course.c_str(), static_cast<double>(h)) +
                          oddEvenHelp(k.helpBase),
                      kAppTitle);
    return false;
}

// The tests shared by main and minor entries; may generate defaults.
bool entryReady(const EntryCheck& k, CourseHours& e) {
    const bool odd = ContainsAfterFirst(e.course, "单周");
    const bool even = ContainsAfterFirst(e.course, "双周");
    if (odd && even) {
        k.prompter.inform(k.c.name + e.course + "课程名称同时含单周双周，课程名称不规范，假如想排单双周课请访问:" +
                              oddEvenHelp(k.helpBase),
                          kAppTitle);
        return false;
    }
    // An odd- or even-week course may have at most 0.5 weekly hours.
    if ((odd || even) && e.weeklyHours > 0.5f) {
        k.prompter.inform(
            k.c.name + e.course +
                "为单双周，但是周课时不为0.5，无法继续排课请修改。假如想排单双周课请访问:" + oddEvenHelp(k.helpBase),
            kAppTitle);
        return false;
    }
    // A missing teacher only matters while lessons remain to be placed.
    if (e.teacher.empty() && e.placed < e.weeklyHours) {
        k.prompter.inform(
            Format("班级：%s--课程：%s没有设置任课教师，无法完成排课，请前往教师任课窗口设置完毕任课教师后继续！",
                   k.c.name.c_str(), e.course.c_str()),
            kReminderTitle);
        return false;
    }
    // GenerateDefaultGrades is given the whole class, not just this entry.
    if (!hasGoodSlot(k.m.info, e)) GenerateDefaultGrades(k.m.info, k.c);
    if (!hasCourseMaxima(k.m.info, e)) GenerateDefaultLimits(k.m.info, k.c, e.course);
    return true;
}

bool classReady(SchoolModel& m, SchoolClass& c, Prompter& prompter, const std::string& helpBase) {
    warnCapacity(m.info, c, prompter);
    // A class with no entries at all and a class with no main course get separate messages.
    if (c.mainCount() + c.minorCount() <= 0) {
        prompter.inform(Format("班级：%s 没有设置任何课程，无法排课！", c.name.c_str()), kReminderTitle);
        return false;
    }
    if (c.mainCount() == 0) {
        prompter.inform(Format("班级：%s 没有设置主科，无法排课！", c.name.c_str()), kReminderTitle);
        return false;
    }
    const EntryCheck k{m, c, prompter, helpBase};
    for (CourseHours& e : c.mainCourses)
        if (e.weeklyHours > 0 && (!mainHoursRegular(k, e) || !entryReady(k, e))) return false;
    for (CourseHours& e : c.minorCourses)
        if (e.weeklyHours > 0 && !entryReady(k, e)) return false;
    return true;
}

}  // namespace

bool CheckSchedulingInput(SchoolModel& m, Prompter& prompter, const std::string& helpBase) {
    if (m.grades.empty()) {
        prompter.inform("没有年级数据，系统无法排课，请核查!", kReminderTitle);
        return false;
    }
    if (m.classes.empty()) {
        prompter.inform("没有班级数据，系统无法排课，请核查!", kReminderTitle);
        return false;
    }
    // Class checks run before the teacher checks, so defaults may be generated even when the
    // school has no teachers.
    for (SchoolClass& c : m.classes)
        if (!classReady(m, c, prompter, helpBase)) return false;
    if (m.teachers.empty()) {
        prompter.inform("没有教师数据，系统无法排课，请核查!", kReminderTitle);
        return false;
    }
    // There must be at least as many teachers as classes.
    if (m.teachers.size() < m.classes.size()) {
        prompter.inform("教师数量少于班级数量，系统无法排课，请核查!", kReminderTitle);
        return false;
    }
    return true;
}

}  // namespace kestrin
