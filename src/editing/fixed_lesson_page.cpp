/*
 * Keeps the fixed-lesson page's state over a shared SchoolModel: a list of classes with a tick
 * each, the chosen grade, and the one class whose courses and week are shown. chooseGrade rebuilds
 * the list with every class ticked, while refreshClasses and tickOnly rebuild it and keep or set
 * ticks. Each gesture (chooseCourse, removeAt, convertAll) works on the ticked classes through
 * FixLesson, FixNoTeacherLesson or ConvertFixedLesson, which report any refusal through the
 * Prompter. display lays the shown class's fixed lessons over its ordinary timetable.
 */
#include "editing/fixed_lesson_page.h"

#include "common/text_format.h"
#include "editing/fixed_lessons.h"

#include <algorithm>

namespace kestrin {

namespace {

constexpr const char* kConvertedAll = "固定课转换为普通课完毕";

// hours keeps one decimal, so 0.5 shows as "0.5". count truncates, so a placed value of 1.5 shows
// as "1".
std::string hours(float value) { return Format("%.1f", value); }
std::string count(double value) { return Format("%d", static_cast<int>(value)); }

}  // namespace

FixedLessonPage::FixedLessonPage(SchoolModel& model, Prompter& prompter) : model_(model), prompter_(prompter) {
    reset();
}

// The all-grades item lists every model class, and chooseGrade builds each entry ticked.
void FixedLessonPage::reset() { chooseGrade(kAllGradesItem); }

std::vector<std::string> FixedLessonPage::gradeItems() const {
    std::vector<std::string> items;
    for (const Grade& g : model_.grades) items.push_back(g.name);
    items.push_back(kAllGradesItem);
    return items;
}

void FixedLessonPage::chooseGrade(std::string_view grade) {
    grade_ = std::string(grade);
    classes_.clear();
    const bool all = grade == kAllGradesItem;
    for (const SchoolClass& c : model_.classes)
        if (all || c.gradeName == grade) classes_.push_back({c.name, true});
    // The shown class stays as long as the model still has it, even if the chosen grade no longer
    // lists it. Otherwise it becomes the model's first class, or an empty name when there are no
    // classes.
    if (!model_.FindClass(shown_)) shown_ = model_.classes.empty() ? std::string() : model_.classes.begin()->name;
}

void FixedLessonPage::refreshClasses() {
    // chooseGrade resets every tick to true, so the old list is copied first. Its ticks are copied
    // back by name, and classes new to the list stay ticked.
    const std::vector<ListedClass> before = classes_;
    // A copy of grade_ is passed because chooseGrade assigns grade_ from its own argument.
    chooseGrade(std::string(grade_));
    for (ListedClass& c : classes_)
        for (const ListedClass& b : before)
            if (b.name == c.name) c.ticked = b.ticked;
}

void FixedLessonPage::clickClass(int row) {
    // A row outside the list is ignored.
    if (row < 0 || row >= static_cast<int>(classes_.size())) return;
    classes_[row].ticked = !classes_[row].ticked;
    shown_ = classes_[row].name;
}

bool FixedLessonPage::tickOnly(const std::vector<std::string>& names) {
    for (const std::string& n : names)
        if (!model_.FindClass(n)) return false;
    // Unknown names are rejected before anything changes. The named classes come first, in the
    // given order, followed by every other model class unticked.
    std::vector<ListedClass> listed;
    for (const std::string& n : names) listed.push_back({n, true});
    for (const SchoolClass& c : model_.classes)
        if (std::find(names.begin(), names.end(), c.name) == names.end()) listed.push_back({c.name, false});
    classes_ = std::move(listed);
    if (!names.empty()) shown_ = names.front();
    return true;
}

std::vector<std::string> FixedLessonPage::tickedClasses() const {
    std::vector<std::string> out;
    for (const ListedClass& c : classes_)
        if (c.ticked) out.push_back(c.name);
    return out;
}

std::vector<std::string> FixedLessonPage::courseNames() const {
    std::vector<std::string> out;
    if (const SchoolClass* c = model_.FindClass(shown_))
        c->forEachEntry([&](const CourseHours& e) { out.push_back(e.course); });
    return out;
}

std::vector<FixedCourseRow> FixedLessonPage::courseRows() const {
    std::vector<FixedCourseRow> rows;
    const SchoolClass* c = model_.FindClass(shown_);
    if (!c) return rows;
    c->forEachEntry([&](const CourseHours& e) {
        // An entry with no weekly, evening or early hours is left out of the rows, though
        // courseNames still offers it.
        if (e.weeklyHours <= 0 && e.eveningHours <= 0 && e.earlyHours <= 0) return;
        rows.push_back({{e.course, e.teacher, hours(e.weeklyHours), count(e.placed), hours(e.eveningHours),
                         count(e.eveningPlaced), hours(e.earlyHours), count(e.earlyPlaced)}});
    });
    return rows;
}

TimetableDisplay FixedLessonPage::display() const {
    TimetableDisplay d = ShowClassTimetable(model_, shown_);
    const SchoolClass* c = model_.FindClass(shown_);
    if (!c) return d;
    // Slots are 1-based while cells are 0-based. The rows come from the display's cell count and
    // the columns from d.days.
    for (int p = 1; p <= static_cast<int>(d.cells.size()); ++p)
        for (int day = 1; day <= d.days; ++day)
            if (const std::string& fixed = c->fixedLessons.at(day, p); !fixed.empty()) {
                d.cells[p - 1][day - 1] = fixed;
                d.colours[p - 1][day - 1] = kColourFixed;
            }
    return d;
}

int FixedLessonPage::chooseCourse(int day, int period, std::string_view course) {
    const std::vector<std::string> ticked = tickedClasses();
    if (ticked.empty()) {
        prompter_.inform("你没有选择任何班级，请在左侧班级列表中至少勾选一个班级才能继续此操作", kReminderTitle);
        return 0;
    }
    int fixed = 0;
    // Classes are fixed in list order up to the first refusal. With A, B and C ticked and B
    // refused, A stays fixed, C is never tried, and 1 is returned.
    for (const std::string& name : ticked) {
        const bool done = noTeacher_ ? FixNoTeacherLesson(model_, name, day, period, course, prompter_)
                                     : FixLesson(model_, name, day, period, course, prompter_);
        if (!done) break;
        ++fixed;
    }
    return fixed;
}

bool FixedLessonPage::removeAt(int day, int period) {
    const SchoolClass* shown = model_.FindClass(shown_);
    // Only the shown class decides whether the click counts. An empty cell there returns false
    // even when other ticked classes hold a fixed lesson at the slot.
    if (!shown || (shown->timetable.at(day, period).empty() && shown->fixedLessons.at(day, period).empty()))
        return false;
    // A ticked class with no fixed lesson at the slot gets ConvertFixedLesson's own notice, and
    // the completion notice follows in any case.
    for (const std::string& name : tickedClasses()) ConvertFixedLesson(model_, name, day, period, prompter_);
    prompter_.inform(kConvertedAll, kReminderTitle);
    return true;
}

bool FixedLessonPage::convertAll() {
    const std::vector<std::string> ticked = tickedClasses();
    if (ticked.empty()) {
        prompter_.inform("请选择需要将固定课转换为普通课的班级，然后再执行该操作", kReminderTitle);
        return false;
    }
    if (!prompter_.askYesNo(
            "即将对所选班级的固定课转换为普通课，转换后的课表可以参与调课。点击按钮 是 开始执行，点击 否 取消",
            "固定课转普通课提醒"))
        return false;
    // Only slots that hold a fixed lesson are passed on, so ConvertFixedLesson's not-fixed notice
    // never appears here.
    for (const std::string& name : ticked)
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxUsablePeriods; ++p)
                if (const SchoolClass* c = model_.FindClass(name); c && !c->fixedLessons.at(d, p).empty())
                    ConvertFixedLesson(model_, name, d, p, prompter_);
    prompter_.inform(kConvertedAll, kReminderTitle);
    return true;
}

}  // namespace kestrin
