/*
 * Carries out the teacher-assignment grid of the data-entry wizard over the class courses of the
 * model in the EntryContext. assign, unassign and paste locate each class course by class name and
 * course, then hand every cell to assignOne. assignOne refuses a cell with no hours, asks the load
 * questions through loadAllows, and confirms and substitutes when the course already has a
 * teacher. Questions and refusals all go through the context's prompter. leave checks that every
 * course with weekly hours has a teacher before the step may finish.
 */
#include "editing/assignment_step.h"

#include "common/text_format.h"
#include "editing/class_lists.h"
#include "editing/entry_messages.h"
#include "editing/entry_names.h"
#include "editing/substitute_teacher.h"
#include "editing/teacher_filter.h"

namespace kestrin {
namespace t = entry_text;
namespace {

// Hours of an entry outside (0, 35) are no real load and are not counted.
float countedHours(float h) { return h > 0 && h < 35 ? h : 0; }

}  // namespace

bool AssignmentStep::hasEntry(const std::string& className, const std::string& course) const {
    const SchoolClass* c = ctx_.model.FindClass(className);
    return c && FindCourseHours(*c, course);
}

std::string AssignmentStep::teacherOf(const std::string& className, const std::string& course) const {
    const SchoolClass* c = ctx_.model.FindClass(className);
    const CourseHours* e = c ? FindCourseHours(*c, course) : nullptr;
    return e ? e->teacher : std::string();
}

int AssignmentStep::teacherLoad(const std::string& teacher) const {
    float load = 0;
    for (const SchoolClass& c : ctx_.model.classes)
        c.forEachEntry([&](const CourseHours& e) {
            if (e.teacher == teacher)
                load += countedHours(e.weeklyHours) + countedHours(e.earlyHours) + countedHours(e.eveningHours);
        });
    // The sum is kept as a float and truncated only at the end, so 2.5 + 2.5 counts 5 while a lone
    // 1.5 counts 1.
    return static_cast<int>(load);
}

std::vector<std::string> AssignmentStep::teacherChoices(const std::string& typedInitials) const {
    return FilterTeachersByInitials(ctx_.model, typedInitials);
}

bool AssignmentStep::loadAllows(const std::string& teacher, const CourseHours& entry) const {
    const SchoolInfo& info = ctx_.model.info;
    // Only the new entry's weekly hours are added, truncated; its early and evening hours are not
    // added here.
    const int load = teacherLoad(teacher) + static_cast<int>(entry.weeklyHours);
    const int week = info.daysPerWeek * info.periodsPerDay;
    // With 5 days of 8 periods, week is 40: a load of 20 or more asks whether to go on. A load of
    // 40 or more asks that question and is then refused anyway with a notice.
    if (load >= week / 2 && !ctx_.ask(Format(t::kLoadAboveHalf, teacher.c_str()), kAppTitle)) return false;
    if (load >= week) {
        ctx_.prompter.inform(Format(t::kLoadAboveWeek, teacher.c_str()), kAppTitle);
        return false;
    }
    return true;
}

bool AssignmentStep::assignOne(SchoolClass& c, CourseHours& entry, const std::string& teacher) {
    // Giving a course the teacher it already has changes nothing and reports no change.
    if (entry.teacher == teacher) return false;
    // A course with no weekly, early or evening hours cannot take a teacher.
    if (entry.weeklyHours <= 0 && entry.earlyHours <= 0 && entry.eveningHours <= 0)
        return ctx_.refuse(Format(t::kNoHoursNoTeacher, c.name.c_str(), entry.course.c_str()));
    // A course without a teacher only needs the load check; replacing a teacher also needs
    // confirmation and a substitution.
    if (entry.teacher.empty()) {
        if (!loadAllows(teacher, entry)) return false;
        entry.teacher = teacher;
        return true;
    }
    const std::string previous = entry.teacher;
    if (!ctx_.ask(Format(t::kConfirmReassign, c.name.c_str(), entry.course.c_str(), previous.c_str()), kAppTitle))
        return false;
    if (!loadAllows(teacher, entry)) return false;
    // The entry keeps its old teacher when the substitution fails. The new name is written only
    // after SubstituteTeacher succeeded.
    if (!SubstituteTeacher(ctx_.model, c, entry, previous, teacher, ctx_.prompter)) return false;
    entry.teacher = teacher;
    return true;
}

bool AssignmentStep::assign(const std::vector<EntryCell>& cells, const std::string& typed) {
    // Blanks are removed from the typed name before it is looked up.
    const std::string teacher = RemoveBlanks(typed);
    // An unknown teacher refuses the whole selection before any cell is touched.
    if (!ctx_.model.FindTeacher(teacher)) return ctx_.refuse(Format(t::kUnknownTeacher, teacher.c_str()));
    bool changed = false;
    for (const EntryCell& cell : cells) {
        SchoolClass* c = ctx_.model.FindClass(cell.className);
        CourseHours* e = c ? FindCourseHours(*c, cell.course) : nullptr;
        // A cell whose class or course no longer exists is passed over.
        if (e && assignOne(*c, *e, teacher)) changed = true;
    }
    return changed;
}

bool AssignmentStep::unassign(const std::vector<EntryCell>& cells) {
    bool changed = false;
    for (const EntryCell& cell : cells) {
        SchoolClass* c = ctx_.model.FindClass(cell.className);
        CourseHours* e = c ? FindCourseHours(*c, cell.course) : nullptr;
        if (!e || e->teacher.empty()) continue;
        // The lessons in the timetable name their teacher: they would be left without one.
        if (ClassHasLessonsOf(*c, cell.course))
            return ctx_.refuse(Format(t::kUnassignWithLessons, c->name.c_str(), cell.course.c_str())) || changed;
        e->teacher.clear();
        changed = true;
    }
    return changed;
}

bool AssignmentStep::paste(int row, int column, const std::string& block) {
    const std::vector<GridRow> gridRows = rows();
    const std::vector<std::string> gridColumns = columns();
    struct Named {
        EntryCell cell;
        std::string teacher;
    };
    std::vector<Named> named;
    const auto cells = SplitPastedBlock(block);
    // All names and positions are checked first; a single bad cell refuses the whole paste before
    // anything is assigned.
    for (std::size_t r = 0; r < cells.size(); ++r)
        for (std::size_t col = 0; col < cells[r].size(); ++col) {
            const std::string teacher = RemoveBlanks(cells[r][col]);
            if (teacher.empty()) continue;
            const std::size_t gr = row + r, gc = column + col;
            // A 2-row, 3-column block pasted at (5, 1) needs grid rows 5 and 6 and columns 1 to 3
            // to exist. A negative start is refused in the same way.
            if (row < 0 || column < 0 || gr >= gridRows.size() || gc >= gridColumns.size())
                return ctx_.refuse(
                    Format(t::kPasteOutside, static_cast<int>(gridRows.size()), static_cast<int>(gridColumns.size())));
            if (!ctx_.model.FindTeacher(teacher)) return ctx_.refuse(Format(t::kUnknownTeacher, teacher.c_str()));
            named.push_back({{gridRows[gr].className, gridColumns[gc]}, teacher});
        }
    bool changed = false;
    for (const Named& n : named) {
        SchoolClass* c = ctx_.model.FindClass(n.cell.className);
        CourseHours* e = c ? FindCourseHours(*c, n.cell.course) : nullptr;
        if (e && assignOne(*c, *e, n.teacher)) changed = true;
    }
    return changed;
}

bool AssignmentStep::leave() {
    for (const SchoolClass& c : ctx_.model.classes) {
        const CourseHours* missing = nullptr;
        c.forEachEntry([&](const CourseHours& e) {
            // Only the first course without a teacher is kept, for the message. Courses with only
            // early or evening hours are not required to have a teacher.
            if (!missing && e.weeklyHours > 0 && e.teacher.empty()) missing = &e;
        });
        // Classes are checked in the model's order, and the first one lacking a teacher is named.
        if (missing) return ctx_.refuse(Format(t::kNoTeacherForCourse, c.name.c_str(), missing->course.c_str()));
    }
    ctx_.prompter.inform(t::kEntryComplete, kReminderTitle);
    return true;
}

}  // namespace kestrin
