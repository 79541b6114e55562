/*
 * Edits the school's calendar, name and term, and its grades with their classes. Calendar edits go
 * through draft_ and draftBase_. A consistent draft that differs from the model is written at once
 * and the class defaults are regenerated. An inconsistent draft is held until leave writes it or
 * reload drops it. Grade changes act on the model at once; they refuse through ctx_ when names
 * clash or a class to remove has lessons, and ask before removals that would lose other data.
 */
#include "editing/school_step.h"

#include "common/text_format.h"
#include "editing/class_lists.h"
#include "editing/entry_messages.h"
#include "editing/entry_names.h"
#include "editing/entry_references.h"
#include "editing/rename_class.h"
#include "scheduler/default_rules.h"

#include <algorithm>

namespace kestrin {
namespace t = entry_text;
namespace {

constexpr int kMaxEntryPeriods = 14;
constexpr int kMaxClassesPerGrade = 50;

// A slot counts as taken by a placed lesson or by a fixed lesson.
bool lessonAt(const SchoolClass& c, int d, int p) {
    return !c.timetable.at(d, p).empty() || !c.fixedLessons.at(d, p).empty();
}

}  // namespace

CalendarDraft SchoolStep::stored() const {
    const SchoolInfo& i = ctx_.model.info;
    return {i.daysPerWeek, i.periodsPerDay, i.earlyPeriods, i.morningPeriods, i.afternoonPeriods, i.eveningPeriods};
}

void SchoolStep::reload() {
    // An inconsistent draft made against the calendar the model still holds is kept, so a
    // half-done edit survives. In every other case the draft starts again from the model.
    if (draftBase_ == stored() && !draft_.consistent()) return;
    reset();
}

void SchoolStep::reset() {
    draft_ = stored();
    draftBase_ = draft_;
}

std::string SchoolStep::lessonOutside(const CalendarDraft& draft) const {
    // Scans every possible slot, not just those of the current calendar. It names the first class,
    // then day, then period that the draft would cut off.
    for (const SchoolClass& c : ctx_.model.classes)
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxPeriods; ++p)
                if ((d > draft.days || p > draft.periodsPerDay) && lessonAt(c, d, p))
                    return Format(t::kCalendarCutsLessons, c.name.c_str(), d, p);
    return {};
}

bool SchoolStep::setCalendar(const CalendarDraft& draft) {
    if (draft.days <= 0) return ctx_.refuse(t::kDaysZero);
    if (draft.periodsPerDay <= 0) return ctx_.refuse(t::kPeriodsZero);
    if (draft.periodsPerDay > kMaxEntryPeriods) return ctx_.refuse(t::kPeriodsAbove14);
    // Days beyond kMaxDays and segments outside 0..14 fail without a message.
    if (draft.days > kMaxDays) return false;
    for (int segment : {draft.early, draft.morning, draft.afternoon, draft.evening})
        if (segment < 0 || segment > kMaxEntryPeriods) return false;
    if (const std::string outside = lessonOutside(draft); !outside.empty()) return ctx_.refuse(outside);
    draft_ = draft;
    // The base becomes the model's calendar. An inconsistent or unchanged draft is kept and
    // accepted without touching the model.
    draftBase_ = stored();
    if (!draft.consistent() || draftBase_ == draft) return true;
    SchoolModel& m = ctx_.model;
    m.SetCalendar(draft.days, draft.early, draft.morning, draft.afternoon, draft.evening);
    // Writing a new calendar regenerates every class's defaults, and the base then matches the
    // draft.
    GenerateAllClassDefaults(m);
    draftBase_ = draft;
    return true;
}

std::vector<GradeRow> SchoolStep::grades() const {
    std::vector<GradeRow> rows;
    for (const Grade& g : ctx_.model.grades) rows.push_back({g.name, g.classCount});
    return rows;
}

bool SchoolStep::addGrade(const std::string& typed, int classCount) {
    const std::string name = RemoveBlanks(typed);
    if (const Result usable = CheckGradeName(name); !usable) return ctx_.refuse(usable.reason());
    // An empty name or a class count outside 1..50 fails without a message.
    if (name.empty() || classCount <= 0 || classCount > kMaxClassesPerGrade) return false;
    SchoolModel& m = ctx_.model;
    if (m.FindGrade(name)) return ctx_.refuse(t::kGradeExists);
    // A class of that name left from elsewhere would be taken over silently.
    for (int n = 1; n <= classCount; ++n)
        if (m.FindClass(ClassNameOf(name, n))) return ctx_.refuse(kRenameNameInUse);
    const Expected<Grade*> added = m.AddGrade(name, classCount, "no");
    if (!added) return false;
    Grade& g = **added;
    // Days up to daysPerWeek get the full periodsPerDay and later days get 0. For example, with 5
    // days of 8 periods, days 1..5 hold 8.
    for (int d = 1; d <= kMaxDays; ++d) g.dayPeriods[d] = d <= m.info.daysPerWeek ? m.info.periodsPerDay : 0;
    m.CreateClassesOfGrade(g);
    return true;
}

namespace {

std::vector<std::string> NamesOf(const std::vector<SchoolClass*>& classes) {
    std::vector<std::string> names;
    for (const SchoolClass* c : classes) names.push_back(c->name);
    return names;
}

}  // namespace

bool SchoolStep::setSchoolTerm(const std::string& name, const std::string& year, int term) {
    if (term < 0 || term > kMaxTerm) return false;
    SchoolInfo& info = ctx_.model.info;
    const std::string trimmedName = TrimBlanks(name), trimmedYear = TrimBlanks(year);
    // Returns false when the trimmed values equal the stored ones, telling the caller that nothing
    // changed.
    if (info.schoolName == trimmedName && info.schoolYear == trimmedYear && info.term == term) return false;
    info.schoolName = trimmedName;
    info.schoolYear = trimmedYear;
    info.term = term;
    return true;
}

std::string SchoolStep::classWithLessons(const std::vector<SchoolClass*>& classes) const {
    for (const SchoolClass* c : classes)
        if (ClassHasLessons(*c)) return c->name;
    return {};
}

bool SchoolStep::deleteGrades(const std::vector<std::string>& names) {
    if (names.empty()) return ctx_.refuse(t::kGradeNoSelection);
    if (!ctx_.ask(Format(t::kGradeDeleteQuestion, JoinNames(names).c_str()), t::kDeleteTitle)) return false;
    SchoolModel& m = ctx_.model;
    bool removedAny = false;
    for (const std::string& name : names) {
        Grade* g = m.FindGrade(name);
        if (!g) continue;
        const std::vector<SchoolClass*> classes = ClassesOfGrade(m, name);
        // A grade with a busy class is refused on its own, and the remaining grades are still
        // tried.
        if (const std::string busy = classWithLessons(classes); !busy.empty()) {
            ctx_.refuse(Format(t::kClassHasLessons, busy.c_str()));
            continue;
        }
        // When removal would lose other data, a second question is asked for that grade, and a no
        // keeps the grade.
        if (const auto losses = ClassRemovalLosses(m, NamesOf(classes));
            !losses.empty() &&
            !ctx_.ask(Format(t::kRemovalLossQuestion, RemovalLossText(losses).c_str()), t::kDeleteTitle))
            continue;
        // The name is passed as a new string rather than as a reference into the class being
        // removed.
        for (SchoolClass* c : classes) RemoveClassEverywhere(m, std::string(c->name));
        m.grades.erase(g);
        removedAny = true;
    }
    return removedAny;
}

bool SchoolStep::resizeGrade(Grade& g, int classCount) {
    SchoolModel& m = ctx_.model;
    std::vector<SchoolClass*> classes = ClassesOfGrade(m, g.name);
    const int have = static_cast<int>(classes.size());
    if (classCount < have) {
        // The classes past the new count are dropped. For example, 6 classes cut to 4 drop the
        // fifth and sixth in ClassesOfGrade order.
        const std::vector<SchoolClass*> dropped(classes.begin() + classCount, classes.end());
        // Any dropped class that has lessons refuses the whole change before the question is
        // asked.
        if (const std::string busy = classWithLessons(dropped); !busy.empty())
            return ctx_.refuse(Format(t::kClassHasLessons, busy.c_str()));
        const std::vector<std::string> names = NamesOf(dropped);
        const auto losses = ClassRemovalLosses(m, names);
        std::string question =
            Format(t::kClassCountLowered, g.name.c_str(), have, classCount, JoinNames(names).c_str());
        if (!losses.empty()) question += "，" + RemovalLossText(losses);
        if (!ctx_.ask(question + "，是否继续？", t::kDeleteTitle)) return false;
        for (SchoolClass* c : dropped) RemoveClassEverywhere(m, std::string(c->name));
    }
    // A new class takes the courses and hours of the grade's first class; its teachers are chosen later.
    std::vector<CourseHours> courses;
    if (!classes.empty())
        classes.front()->forEachEntry([&](const CourseHours& e) {
            // Only these six fields are copied; the copy's other fields keep their defaults.
            CourseHours copy;
            copy.course = e.course;
            copy.weeklyHours = e.weeklyHours;
            copy.eveningHours = e.eveningHours;
            copy.earlyHours = e.earlyHours;
            copy.isMain = e.isMain;
            copy.consecutive = e.consecutive;
            courses.push_back(std::move(copy));
        });
    // Numbers whose class name is taken are skipped, so made counts only new classes; 2 classes
    // grown to 3 create n = 3 when names 1 and 2 exist. When shrinking, made already reaches
    // classCount and nothing is added.
    for (int n = 1, made = have; made < classCount; ++n) {
        const std::string name = ClassNameOf(g.name, n);
        if (m.FindClass(name)) continue;
        SchoolClass& c = m.AddClass(g.name, name);
        for (const CourseHours& e : courses) AddClassEntry(c, e);
        GenerateDefaultGrades(m.info, c);
        GenerateClassLimits(m.info, c);
        ++made;
    }
    g.classCount = classCount;
    return true;
}

bool SchoolStep::renameGrade(Grade& g, const std::string& newName) {
    SchoolModel& m = ctx_.model;
    if (const Result usable = CheckGradeName(newName); !usable) return ctx_.refuse(usable.reason());
    if (newName.empty()) return false;
    if (m.FindGrade(newName)) return ctx_.refuse(t::kGradeExists);
    // Classes named after the grade follow it; a class renamed by hand keeps its name.
    std::vector<std::pair<SchoolClass*, std::string>> renames;
    // Only names that begin with the old grade name and "(" follow the grade. For example,
    // renaming grade "G" to "N" turns "G(3)" into "N(3)".
    const std::string prefix = g.name + "(";
    for (SchoolClass* c : ClassesOfGrade(m, g.name)) {
        if (c->name.rfind(prefix, 0) != 0) continue;
        std::string renamed = newName + c->name.substr(g.name.size());
        // Any taken new name refuses the rename before a single class is renamed.
        if (m.FindClass(renamed)) return ctx_.refuse(kRenameNameInUse);
        renames.emplace_back(c, std::move(renamed));
    }
    // Every new name was tested free above: none of these renames is refused.
    for (auto& [c, renamed] : renames) (void)RenameClassEverywhere(m, std::string(c->name), renamed);
    // Every class of the grade takes the new grade name, including classes renamed by hand.
    for (SchoolClass* c : ClassesOfGrade(m, g.name)) c->gradeName = newName;
    m.grades.rename(g, newName);
    return true;
}

bool SchoolStep::modifyGrades(const std::vector<std::string>& names, const std::string& typed, int classCount) {
    if (names.empty()) return ctx_.refuse(t::kGradeModifyNoSelection);
    SchoolModel& m = ctx_.model;
    const std::string newName = RemoveBlanks(typed);
    // A count outside 1..50 fails without a message.
    if (classCount <= 0 || classCount > kMaxClassesPerGrade) return false;
    if (names.size() > 1) {
        // Several grades can only be resized: a new name is allowed only when it is empty or one
        // of the selected names.
        if (!newName.empty() && std::find(names.begin(), names.end(), newName) == names.end())
            return ctx_.refuse(t::kGradeRenameMany);
        bool changed = false;
        for (const std::string& name : names)
            if (Grade* g = m.FindGrade(name); g && g->classCount != classCount) {
                // Stops at the first refused resize and returns whether an earlier grade already
                // changed.
                if (!resizeGrade(*g, classCount)) return changed;
                changed = true;
            }
        return changed;
    }
    Grade* g = m.FindGrade(names.front());
    if (!g) return false;
    const bool rename = !newName.empty() && newName != g->name;
    // A blank or identical name together with the same count is refused as unchanged.
    if (!rename && classCount == g->classCount) return ctx_.refuse(t::kGradeUnchanged);
    if (rename) {
        // Checked before anything changes: a refused rename keeps the class count too.
        if (const Result usable = CheckGradeName(newName); !usable) return ctx_.refuse(usable.reason());
        if (m.FindGrade(newName)) return ctx_.refuse(t::kGradeExists);
    }
    // The resize runs before the rename, so a refused resize leaves the name as it was.
    if (classCount != g->classCount && !resizeGrade(*g, classCount)) return false;
    return !rename || renameGrade(*g, newName);
}

std::string SchoolStep::summary() const {
    const SchoolModel& m = ctx_.model;
    // Days and periods come from the draft, which may not be in the model yet.
    return Format(t::kSchoolSummary, draft_.days, draft_.periodsPerDay, static_cast<int>(m.grades.size()),
                  static_cast<int>(m.classes.size()));
}

bool SchoolStep::leave() {
    // Leaving needs a consistent draft and at least one grade; only then is the draft's calendar
    // written to the model.
    if (!draft_.consistent()) return ctx_.refuse(t::kInvariant);
    if (ctx_.model.grades.empty()) return ctx_.refuse(t::kNoGrade);
    const CalendarDraft d = draft_;
    ctx_.model.SetCalendar(d.days, d.early, d.morning, d.afternoon, d.evening);
    return true;
}

}  // namespace kestrin
