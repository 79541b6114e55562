/*
 * Keeps the wizard's course list in step with the model: each CourseItem is one course with a main
 * flag, gathered from every grade's catalogue and every class, plus courses entered here that the
 * model's entries don't name. add, modify and remove change the model at once and then the list.
 * When a main flag changes, setMain moves each class's entry between its main and minor lists and
 * regenerates its entry grades and default limits. Removal regenerates the default grades of the
 * classes that held the course.
 */
#include "editing/course_step.h"

#include "common/text_format.h"
#include "editing/class_lists.h"
#include "editing/entry_messages.h"
#include "editing/entry_names.h"
#include "editing/entry_references.h"
#include "model/cell_text.h"
#include "scheduler/default_rules.h"

#include <algorithm>

namespace kestrin {
namespace t = entry_text;

void CourseStep::reload(bool keepNew) {
    std::vector<CourseItem> kept;
    // With keepNew the old list is moved aside first, so courses known only to this list can be
    // put back after the model's courses.
    if (keepNew) kept = std::move(courses_);
    // A moved-from vector is valid but unspecified, so it is cleared before being refilled.
    courses_.clear();
    auto note = [&](const CourseHours& e) {
        // Only the first entry of each name is kept, so its main flag comes from the first grade
        // that holds it, or else the first class.
        if (!find(e.course)) courses_.push_back({e.course, e.isMain != 0});
    };
    for (const Grade& g : ctx_.model.grades)
        for (const CourseHours& e : g.courses) note(e);
    for (const SchoolClass& c : ctx_.model.classes) c.forEachEntry(note);
    // Kept items go at the end, and only those the model did not already name.
    for (CourseItem& item : kept)
        if (!find(item.name)) courses_.push_back(std::move(item));
}

const CourseItem* CourseStep::find(const std::string& name) const {
    for (const CourseItem& item : courses_)
        if (item.name == name) return &item;
    return nullptr;
}

Result CourseStep::checkName(const std::string& name) const {
    if (name.empty()) return Result::Fail(t::kCourseEmpty);
    if (IsMixedOddEvenName(name)) return Result::Fail(std::string(t::kCourseOddEven) + ctx_.oddEvenHelpAddress);
    return Result::Ok();
}

bool CourseStep::add(const std::string& typed, bool isMain) {
    // Blanks are removed before any check, so the stored name never contains them.
    const std::string name = RemoveBlanks(typed);
    if (const Result usable = checkName(name); !usable) return ctx_.refuse(usable.reason());
    if (find(name)) return ctx_.refuse(Format(t::kCourseAddFailed, name.c_str()));
    courses_.push_back({name, isMain});
    // Every grade's catalogue holds it without hours, so that it is saved
    // with the project before any class is given hours for it.
    for (Grade& g : ctx_.model.grades)
        if (!FindCatalogueCourse(g, name)) AddCatalogueCourse(g, name, 0, isMain, 0);
    return true;
}

void CourseStep::setMain(const std::string& course, bool isMain) {
    SchoolModel& m = ctx_.model;
    for (Grade& g : m.grades)
        if (CourseHours* e = FindCatalogueCourse(g, course)) e->isMain = isMain ? 1 : 0;
    for (SchoolClass& c : m.classes) {
        CourseHours* e = FindCourseHours(c, course);
        if (!e || (e->isMain != 0) == isMain) continue;
        // The entry is copied before it is erased, since the erase would leave e dangling.
        CourseHours moved = *e;
        moved.isMain = isMain ? 1 : 0;
        (isMain ? c.minorCourses : c.mainCourses).erase(e);
        CourseHours& entry = AddClassEntry(c, std::move(moved));
        GenerateEntryGrades(m.info, c, entry);
        GenerateDefaultLimits(m.info, c, course);
    }
}

bool CourseStep::modify(const std::vector<std::string>& names, const std::string& typed, bool isMain) {
    if (names.empty()) return ctx_.refuse(t::kCourseModifyNoSelection);
    // With several names only the main flag changes; unknown names and names that already have the
    // wanted flag are skipped.
    if (names.size() > 1) {
        bool changed = false;
        for (const std::string& name : names) {
            auto it =
                std::find_if(courses_.begin(), courses_.end(), [&](const CourseItem& i) { return i.name == name; });
            if (it == courses_.end() || it->isMain == isMain) continue;
            it->isMain = isMain;
            setMain(name, isMain);
            changed = true;
        }
        // True when any course changed, otherwise whatever the refusal returns.
        return changed || ctx_.refuse(t::kCourseUnchanged);
    }
    const std::string& oldName = names.front();
    auto it = std::find_if(courses_.begin(), courses_.end(), [&](const CourseItem& i) { return i.name == oldName; });
    if (it == courses_.end()) return false;
    const std::string newName = RemoveBlanks(typed);
    if (newName == oldName && isMain == it->isMain) return ctx_.refuse(t::kCourseUnchanged);
    if (const Result usable = checkName(newName); !usable) return ctx_.refuse(usable.reason());
    if (newName != oldName && find(newName)) return ctx_.refuse(t::kCourseNameInUse);
    SchoolModel& m = ctx_.model;
    // Lessons of an odd/even course stand in pair cells: a rename may not turn them into plain lessons.
    if (HasOddEvenMarker(newName) != HasOddEvenMarker(oldName) &&
        m.classes.findIf([&](const SchoolClass& c) { return ClassHasLessonsOf(c, oldName); }))
        return ctx_.refuse(Format(t::kCourseOddEvenRename, oldName.c_str()));
    // The rename comes before the flag change, so setMain below finds the course under newName.
    if (newName != oldName) {
        RenameCourseEverywhere(m, oldName, newName);
        it->name = newName;
        for (SchoolClass& c : m.classes)
            if (CourseHours* e = FindCourseHours(c, newName)) {
                GenerateEntryGrades(m.info, c, *e);
                GenerateDefaultLimits(m.info, c, newName);
            }
    }
    if (isMain != it->isMain) {
        it->isMain = isMain;
        setMain(newName, isMain);
    }
    return true;
}

bool CourseStep::remove(const std::vector<std::string>& names) {
    if (names.empty()) return ctx_.refuse(t::kCourseNoSelection);
    // One question covers every name; each name is then handled on its own, so some may be removed
    // while others stay.
    if (!ctx_.ask(Format(t::kCourseDeleteQuestion, JoinNames(names).c_str()), t::kDeleteTitle)) return false;
    SchoolModel& m = ctx_.model;
    bool removedAny = false;
    for (const std::string& name : names) {
        const SchoolClass* busy = m.classes.findIf([&](const SchoolClass& c) { return ClassHasLessonsOf(c, name); });
        if (busy) {
            ctx_.refuse(Format(t::kCourseHasLessons, name.c_str(), busy->name.c_str()));
            continue;
        }
        if (const auto losses = CourseRemovalLosses(m, name);
            !losses.empty() &&
            !ctx_.ask(Format(t::kRemovalLossQuestion, RemovalLossText(losses).c_str()), t::kDeleteTitle))
            continue;
        // The holders are gathered before removal, since FindCourseHours can no longer find the
        // course afterwards.
        std::vector<SchoolClass*> holders;
        for (SchoolClass& c : m.classes)
            if (FindCourseHours(c, name)) holders.push_back(&c);
        RemoveCourseEverywhere(m, name);
        // The main-course total of these classes may have changed.
        for (SchoolClass* c : holders) GenerateDefaultGrades(m.info, *c);
        std::erase_if(courses_, [&](const CourseItem& i) { return i.name == name; });
        removedAny = true;
    }
    return removedAny;
}

std::string CourseStep::summary() const {
    const int main =
        static_cast<int>(std::count_if(courses_.begin(), courses_.end(), [](const CourseItem& i) { return i.isMain; }));
    const int all = static_cast<int>(courses_.size());
    // The minor count is the remainder: 7 courses with 4 main give 7, 4 and 3.
    return Format(t::kCourseSummary, all, main, all - main);
}

bool CourseStep::leave() {
    if (courses_.empty()) return ctx_.refuse(t::kNoCourse);
    if (std::none_of(courses_.begin(), courses_.end(), [](const CourseItem& i) { return i.isMain; }))
        return ctx_.refuse(t::kNoMainCourse);
    return true;
}

}  // namespace kestrin
