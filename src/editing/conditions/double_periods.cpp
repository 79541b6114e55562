/*
 * Lists courses and their hours for the double-period page and sets how many double periods a
 * course takes. SetDoublePeriods changes the course entry of each listed class when the count fits
 * its weekly hours and returns how many classes changed. DoublePeriodSession::set wraps that in a
 * history step named after the course and count. It passes RecordStep whether any class changed.
 */
#include "editing/conditions/double_periods.h"

#include "common/text_format.h"

#include <algorithm>

namespace kestrin {
namespace {

// Courses of one week of odd and even lessons: a single lesson each, so
// they take no double periods beyond their hours and are never told so.
bool IsPairedWeekCourse(std::string_view course) {
    // Matches "(单周)" or "(双周)" anywhere in the course name.
    return course.find("(单周)") != std::string_view::npos || course.find("(双周)") != std::string_view::npos;
}

// A double period takes two of the week's lessons.
bool DoublePeriodsFit(const CourseHours& e, int count) { return 2.0f * static_cast<float>(count) <= e.weeklyHours; }

}  // namespace

std::vector<std::string> ClassCourseNames(const SchoolModel& m) {
    std::vector<std::string> names;
    for (const SchoolClass& c : m.classes)
        c.forEachEntry([&](const CourseHours& e) {
            // Names keep the order they first appear in and are never repeated.
            if (std::find(names.begin(), names.end(), e.course) == names.end()) names.push_back(e.course);
        });
    return names;
}

std::vector<DoublePeriodRow> DoublePeriodRows(const SchoolModel& m, const std::vector<std::string>& classes,
                                              std::string_view course) {
    // An empty course or kAllCourses lists every course of each class.
    const bool all = course.empty() || course == kAllCourses;
    std::vector<DoublePeriodRow> rows;
    for (const std::string& name : classes) {
        const SchoolClass* c = m.FindClass(name);
        if (!c) continue;
        c->forEachEntry([&](const CourseHours& e) {
            if (all || e.course == course)
                rows.push_back({c->gradeName, c->name, e.course, Format("%.1f", static_cast<double>(e.weeklyHours)),
                                e.consecutive});
        });
    }
    return rows;
}

int SetDoublePeriods(SchoolModel& m, std::string_view course, int count, const std::vector<std::string>& classes,
                     Prompter& prompter) {
    // The message is shown, then 0 is returned.
    if (classes.empty()) return prompter.inform(kDoublePeriodNoClass, kReminderTitle), 0;
    int changed = 0;
    for (const std::string& name : classes) {
        SchoolClass* c = m.FindClass(name);
        CourseHours* e = c ? FindCourseHours(*c, course) : nullptr;
        // An unknown class, a class without the course or a negative count is skipped without a
        // message.
        if (!e || count < 0) continue;
        if (IsPairedWeekCourse(e->course)) {
            // An odd/even-week course only needs the count not to exceed its hours, and a refusal
            // there is silent.
            if (static_cast<float>(count) > e->weeklyHours) continue;
        } else if (!DoublePeriodsFit(*e, count)) {
            prompter.inform(Format(kDoublePeriodTooFewHours, c->name.c_str(), e->course.c_str(),
                                   static_cast<double>(e->weeklyHours), count),
                            kReminderTitle);
            continue;
        }
        e->consecutive = count;
        ++changed;
    }
    return changed;
}

DoublePeriodSession::DoublePeriodSession(SchoolModel& model, Prompter& prompter, StepRecorder record)
    : m_(model), prompter_(prompter), record_(std::move(record)) {}

std::vector<std::string> DoublePeriodSession::courseChoices() const {
    std::vector<std::string> choices{kAllCourses};
    for (std::string& c : ClassCourseNames(m_)) choices.push_back(std::move(c));
    return choices;
}

bool DoublePeriodSession::set(std::string_view course, int count, const std::vector<std::string>& classes) {
    // Setting needs one named course; the all-courses choice refuses.
    if (course.empty() || course == kAllCourses) return false;
    const std::string name = Format("连堂设置：%s连堂%d次", std::string(course).c_str(), count);
    return RecordStep(record_, name, ModelSection::Classes,
                      [&] { return SetDoublePeriods(m_, course, count, classes, prompter_) > 0; });
}

}  // namespace kestrin
