/*
 * Backs the placement-grade window. A grade click narrows the class list and loads that grade's
 * catalogue courses, a class click loads that class's own courses, and a course click picks which
 * class course the grid shows. The shown entry is kept only as a class name and a course name and
 * is looked up again on every read. Cell clicks, batch and reset walk each ticked class with each
 * ticked course through forEachTickedEntry and write straight into the model.
 */
#include "editing/rule_dialogs/placement_grades.h"

#include "common/text_format.h"
#include "editing/rule_dialogs/course_rows.h"
#include "scheduler/default_rules.h"

#include <algorithm>
#include <array>

namespace kestrin {
namespace {

constexpr Rgb kColourNever{200, 200, 200};
constexpr std::array<std::string_view, 4> kGradeWords = {"不排", "最差", "一般", "适合"};

int ClampedDays(const SchoolInfo& info) { return std::clamp(info.daysPerWeek, 0, kMaxDays); }
int ClampedPeriods(const SchoolInfo& info) { return std::clamp(info.periodsPerDay, 0, kMaxUsablePeriods); }

}  // namespace

// A value v in range reads kGradeWords[v + 1], so 1 reads "一般"; the range test keeps any other
// value from indexing past the array.
std::string_view GradeWord(int value) {
    if (value < kGradeNever || value > kGradeGood) return kGradeWords[1];
    return kGradeWords[value + 1];
}

std::optional<int> NextGradeOnClick(std::string_view word) {
    // Returning index i makes GradeWord show kGradeWords[i + 1], the next word up, so repeated
    // clicks climb the list and then wrap from "适合" to kGradeNever.
    if (word.empty() || word == kGradeWords[3]) return kGradeNever;
    for (int i = 0; i < 3; ++i)
        if (word == kGradeWords[i]) return i;  // the word above it, one value up
    return std::nullopt;
}

PlacementGradeSession::PlacementGradeSession(SchoolModel& model, Prompter& prompter) : m_(model), prompter_(prompter) {
    classes_.assign(ClassRows(m_));
    // With no classes, the course list stays empty and nothing is shown.
    if (classes_.empty()) return;
    fillCoursesFromClass(0);
    SchoolClass& first = m_.classes.front();
    // fillCoursesFromClass has just shown the last course row; this replaces it with the first
    // class's first main course, or with nothing when that class has none.
    show(&first, first.mainCourses.empty() ? nullptr : &first.mainCourses.front());
}

std::vector<std::string> PlacementGradeSession::gradeRows() const {
    std::vector<std::string> rows;
    for (const Grade& g : m_.grades) rows.push_back(g.name);
    // This row sits at position grades.size(), which clickGrade treats as "all grades".
    rows.emplace_back(kFeatureAllGrades);
    return rows;
}

bool PlacementGradeSession::showsEveningHours() const { return m_.info.eveningPeriods >= 1; }
bool PlacementGradeSession::showsEarlyHours() const { return m_.info.earlyPeriods >= 1; }
int PlacementGradeSession::days() const { return ClampedDays(m_.info); }
int PlacementGradeSession::periods() const { return ClampedPeriods(m_.info); }

const CourseHours* PlacementGradeSession::shownEntry() const {
    const SchoolClass* c = m_.FindClass(shownClass_);
    // Because the entry is found by name, a class or course that is no longer in the model reads
    // as no entry.
    return c ? FindCourseHours(*c, shownCourse_) : nullptr;
}

std::string PlacementGradeSession::cellWord(int day, int period) const {
    const CourseHours* e = shownEntry();
    // The empty word returned here makes NextGradeOnClick give kGradeNever. Slots outside the grid
    // read the same as no entry.
    if (!e || !IsValidDay(day) || period < 1 || period >= kCourseGridCols) return {};
    return std::string(GradeWord(e->slotGrade.at(day, period)));
}

std::optional<Rgb> PlacementGradeSession::cellColour(int day, int period) const {
    const CourseHours* e = shownEntry();
    if (!e || !IsValidDay(day) || period < 1 || period >= kCourseGridCols) return std::nullopt;
    const int grade = e->slotGrade.at(day, period);
    if (grade == kGradeNever) return kColourNever;
    return GradeColour(grade);
}

std::vector<std::string> PlacementGradeSession::dayChoices() const {
    // Position 0 means every day and position d means day d, which is how batch reads dayChoice.
    std::vector<std::string> items{"所有天"};
    for (int d = 1; d <= days(); ++d) items.emplace_back(kDayNames[d]);
    return items;
}

std::vector<std::string> PlacementGradeSession::periodChoices() const {
    std::vector<std::string> items{"所有节次"};
    for (int p = 1; p <= periods(); ++p) items.push_back(Format("第%d节", p));
    return items;
}

// Batch writes stateChoice - 1, so "适合" at position 3 writes 2.
std::vector<std::string> PlacementGradeSession::stateChoices() { return {kGradeWords.begin(), kGradeWords.end()}; }

void PlacementGradeSession::show(const SchoolClass* schoolClass, const CourseHours* entry) {
    // Both names are set together or cleared together, so a class name never stays without a
    // course.
    shownClass_ = schoolClass && entry ? schoolClass->name : std::string();
    shownCourse_ = schoolClass && entry ? entry->course : std::string();
}

void PlacementGradeSession::fillCoursesFromClass(int row) {
    const SchoolClass* c = m_.FindClass(classes_.name(row));
    if (!c) return;
    courses_.assign(ClassCourseRows(*c, true));
    if (courses_.empty()) return show(nullptr, nullptr);
    show(c, FindCourseHours(*c, courses_.name(static_cast<int>(courses_.rows().size()) - 1)));
}

void PlacementGradeSession::clickGrade(int row) {
    // Rows run from 0 to grades.size(). The last row restores the unfiltered class list and leaves
    // the course list as it is.
    if (row < 0 || row > static_cast<int>(m_.grades.size())) return;
    if (row == static_cast<int>(m_.grades.size())) {
        classes_.assign(ClassRows(m_));
        return;
    }
    auto grade = m_.grades.begin();
    std::advance(grade, row);
    // A grade's courses come from its catalogue rather than from any one class.
    courses_.assign(CatalogueCourseRows(*grade));
    classes_.assign(ClassRows(m_, &grade->name));
}

void PlacementGradeSession::clickClass(int row) {
    if (classes_.toggle(row)) fillCoursesFromClass(row);
}

void PlacementGradeSession::clickCourse(int row) {
    // The class used is the current row, or the first row when none is current; with no class
    // rows, nothing changes.
    const std::optional<int> classRow = classes_.currentOrFirst();
    if (!classRow) return;
    SchoolClass* c = m_.FindClass(classes_.name(*classRow));
    if (!c || !courses_.toggle(row)) return;
    show(c, FindCourseHours(*c, courses_.name(row)));
}

bool PlacementGradeSession::selectionChosen() {
    if (!classes_.anyTicked()) {
        prompter_.inform(kFeatureNoClass, kReminderTitle);
        return false;
    }
    if (!courses_.anyTicked()) {
        prompter_.inform(kFeatureNoCourse, kReminderTitle);
        return false;
    }
    return true;
}

template <typename F>
void PlacementGradeSession::forEachTickedEntry(F&& f) {
    // Course names are read once. A class that lacks a course is skipped for it, and a class
    // missing from the model is skipped entirely.
    const std::vector<std::string> courses = courses_.tickedNames();
    for (const std::string& className : classes_.tickedNames()) {
        SchoolClass* c = m_.FindClass(className);
        if (!c) continue;
        for (const std::string& course : courses)
            if (CourseHours* e = FindCourseHours(*c, course)) {
                f(*c, *e);
                show(c, e);
            }
    }
}

bool PlacementGradeSession::clickCell(int day, int period) {
    // The ticks are tested before the slot, so an empty selection always gets its message.
    if (!selectionChosen()) return false;
    if (!IsValidDay(day) || period < 1 || period >= kCourseGridCols) return false;
    // The next value comes from the shown entry's word, and every ticked entry receives that same
    // value whatever its own cell held.
    const std::optional<int> next = NextGradeOnClick(cellWord(day, period));
    if (!next) return false;
    forEachTickedEntry([&](SchoolClass&, CourseHours& e) {
        e.slotGrade.at(day, period) = *next;
        e.slotQuality.at(day, period) = *next;
    });
    return true;
}

bool PlacementGradeSession::batch(int dayChoice, int periodChoice, int stateChoice) {
    if (!selectionChosen()) return false;
    const std::pair<int, const char*> lists[] = {
        {dayChoice, kFeatureNoDay}, {periodChoice, kFeatureNoPeriod}, {stateChoice, kFeatureNoState}};
    for (const auto& [choice, message] : lists)
        if (choice < 0) {
            prompter_.inform(message, kReminderTitle);
            return false;
        }
    // Positions past the ends of the lists fail without a message.
    if (dayChoice > days() || periodChoice > periods() || stateChoice > 3) return false;
    const int value = stateChoice - 1;
    // Choice 0 spans the whole range. For example, dayChoice 0 with periodChoice 3 writes period 3
    // of days 1..days().
    const int firstDay = dayChoice == 0 ? 1 : dayChoice;
    const int lastDay = dayChoice == 0 ? days() : dayChoice;
    const int firstPeriod = periodChoice == 0 ? 1 : periodChoice;
    const int lastPeriod = periodChoice == 0 ? periods() : periodChoice;
    forEachTickedEntry([&](SchoolClass&, CourseHours& e) {
        for (int d = firstDay; d <= lastDay; ++d)
            for (int p = firstPeriod; p <= lastPeriod; ++p) e.slotGrade.at(d, p) = value;
    });
    return true;
}

bool PlacementGradeSession::reset() {
    if (!prompter_.askYesNo(kFeatureResetQuestion, "提醒")) return false;
    forEachTickedEntry([&](SchoolClass& c, CourseHours& e) { GenerateEntryGrades(m_.info, c, e); });
    return true;
}

void PlacementGradeSession::explain() { prompter_.inform(kFeatureExplained, kReminderTitle); }

}  // namespace kestrin
