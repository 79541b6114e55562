/*
 * Backs the course-maximum window: two check lists pick classes and courses, MaximaLists holds the
 * day and period labels and the current cell, and the shown course is kept by class and course
 * name and looked up in the model again each time. A chosen value is written to every ticked
 * course of every ticked class. Closing is refused while CourseMaximaShortfall finds a course
 * whose maxima cannot hold its weekly hours.
 */
#include "editing/rule_dialogs/course_maxima.h"

#include "common/text_format.h"
#include "editing/rule_dialogs/course_rows.h"
#include "scheduler/default_rules.h"

namespace kestrin {

// The per-day check comes first, so a course short on both counts is reported for its days only.
// Example: 5 weekly hours with per-day maxima summing to 4 gives the days message with 4 and 5.
std::optional<std::string> CourseMaximaShortfall(const SchoolModel& m) {
    for (const SchoolClass& c : m.classes) {
        std::optional<std::string> found;
        c.forEachEntry([&](const CourseHours& e) {
            // forEachEntry cannot be stopped early, so later entries are skipped once a shortfall
            // is found.
            if (found) return;
            const int hours = static_cast<int>(e.weeklyHours);
            if (const int sum = MaximaSum(m.info, e, MaxKind::PerDay); e.weeklyHours > static_cast<float>(sum))
                found = Format(kCourseDaysTooFew, c.name.c_str(), e.course.c_str(), sum, hours);
            else if (const int perPeriod = MaximaSum(m.info, e, MaxKind::PerPeriod);
                     e.weeklyHours > static_cast<float>(perPeriod))
                found = Format(kCoursePeriodsTooFew, c.name.c_str(), e.course.c_str(), perPeriod, hours);
        });
        if (found) return found;
    }
    return std::nullopt;
}

CourseMaximaSession::CourseMaximaSession(SchoolModel& model, Prompter& prompter)
    : m_(model), prompter_(prompter), lists_(model.info) {
    classes_.assign(ClassRows(m_));
    // Without classes no row is current and nothing is shown.
    if (classes_.empty()) return;
    classes_.setCurrent(0);
    listCourses(0);
}

const CourseHours* CourseMaximaSession::shownEntry() const {
    const SchoolClass* c = m_.FindClass(shownClass_);
    return c ? FindCourseHours(*c, shownCourse_) : nullptr;
}

std::string CourseMaximaSession::title() const {
    if (!shownEntry()) return {};
    return Format(kCourseMaximaTitle, shownClass_.c_str(), shownCourse_.c_str());
}

std::vector<std::string> CourseMaximaSession::values(MaxKind kind) const {
    const CourseHours* e = shownEntry();
    return e ? MaximaTexts(lists_, *e, kind) : std::vector<std::string>{};
}

void CourseMaximaSession::show(const SchoolClass* schoolClass, const CourseHours* entry) {
    // Keeping names lets shownEntry find the entry again, or nothing once the class or the course
    // is gone.
    shownClass_ = schoolClass && entry ? schoolClass->name : std::string();
    shownCourse_ = schoolClass && entry ? entry->course : std::string();
}

void CourseMaximaSession::listCourses(int classRow) {
    const SchoolClass* c = m_.FindClass(classes_.name(classRow));
    if (!c) return;
    courses_.assign(ClassCourseRows(*c, false));
    show(c, courses_.empty() ? nullptr : FindCourseHours(*c, courses_.name(0)));
}

void CourseMaximaSession::clickClass(int row) {
    lists_.closeEditors();
    if (classes_.toggle(row)) listCourses(row);
}

void CourseMaximaSession::clickCourse(int row) {
    lists_.closeEditors();
    // Courses belong to the current class, or to the first class when none was clicked.
    const std::optional<int> classRow = classes_.currentOrFirst();
    if (!classRow) return;
    SchoolClass* c = m_.FindClass(classes_.name(*classRow));
    if (!c || !courses_.toggle(row)) return;
    show(c, FindCourseHours(*c, courses_.name(row)));
}

void CourseMaximaSession::clickClassHeader() {
    lists_.closeEditors();
    classes_.clickHeader();
}

void CourseMaximaSession::clickCourseHeader() {
    lists_.closeEditors();
    courses_.clickHeader();
}

bool CourseMaximaSession::choose(MaxKind kind, int value) {
    const CourseHours* e = shownEntry();
    const std::optional<int> row = lists_.currentRow(kind);
    // The shown value is read at the same 1-based index that acceptChoice returns, so picking the
    // value already shown is refused.
    const std::optional<int> shown = e && row ? std::optional<int>(MaximumOf(*e, kind, *row + 1)) : std::nullopt;
    const std::optional<int> index = lists_.acceptChoice(kind, value, shown, prompter_);
    if (!index) return false;
    const std::vector<std::string> courses = courses_.tickedNames();
    for (const std::string& className : classes_.tickedNames()) {
        SchoolClass* c = m_.FindClass(className);
        if (!c) continue;
        for (const std::string& course : courses) {
            CourseHours* entry = FindCourseHours(*c, course);
            // A period maximum only matters to a course with day-time lessons.
            const bool concerned = entry && (kind == MaxKind::PerDay ? HasAnyHours(*entry) : entry->weeklyHours > 0);
            if (!concerned) continue;
            MaximumOf(*entry, kind, *index) = value;
            // The last class and course written becomes the shown one.
            show(c, entry);
        }
    }
    return true;
}

void CourseMaximaSession::reset() {
    for (const std::string& className : classes_.tickedNames())
        if (SchoolClass* c = m_.FindClass(className)) GenerateClassLimits(m_.info, *c);
    prompter_.inform(kCourseMaximaResetDone, kReminderTitle);
}

bool CourseMaximaSession::mayClose() {
    const std::optional<std::string> shortfall = CourseMaximaShortfall(m_);
    // Only the first shortfall is shown each time; the window stays open until none is left.
    if (shortfall) prompter_.inform(*shortfall, kReminderTitle);
    return !shortfall;
}

}  // namespace kestrin
