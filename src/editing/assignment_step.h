// The teaching-assignment step of the data-entry wizard: the teacher of
// every class course. A course that already has lessons in the timetable
// changes teacher by substitution, so that the lessons go with it.
#pragma once

#include "editing/course_step.h"
#include "editing/entry_context.h"
#include "editing/entry_grid.h"

#include <string>
#include <vector>

namespace kestrin {

struct EntryCell {
    std::string className;
    std::string course;
};

class AssignmentStep {
public:
    AssignmentStep(EntryContext& ctx, const CourseStep& courses) : ctx_(ctx), courses_(courses) {}

    std::vector<GridRow> rows() const { return EntryGridRows(ctx_.model); }
    std::vector<std::string> columns() const { return EntryGridColumns(courses_); }
    // The class has the course (hours were given for it).
    bool hasEntry(const std::string& className, const std::string& course) const;
    std::string teacherOf(const std::string& className, const std::string& course) const;

    // The teacher's weekly load as assigned so far: weekly, early and
    // evening hours of every entry the teacher gives (each counted when
    // between 0 and 35).
    int teacherLoad(const std::string& teacher) const;
    // The teachers listed for the initials typed into the chooser.
    std::vector<std::string> teacherChoices(const std::string& typedInitials) const;

    // Gives every chosen class course to the teacher: the load questions,
    // and for a course that has a teacher already the confirmation and the
    // substitution. True when at least one cell changed.
    bool assign(const std::vector<EntryCell>& cells, const std::string& teacher);
    // Takes the teacher away from courses that have no lessons yet.
    bool unassign(const std::vector<EntryCell>& cells);
    // A block of teacher names copied from a spreadsheet, its first cell at
    // (row, column) of the grid; empty cells are passed over. Every name
    // must be a teacher of the list before anything is assigned.
    bool paste(int row, int column, const std::string& block);

    // "完成": every class course with weekly hours has a teacher.
    bool leave();

private:
    bool assignOne(SchoolClass& c, CourseHours& entry, const std::string& teacher);
    // The load questions; false cancels this assignment.
    bool loadAllows(const std::string& teacher, const CourseHours& entry) const;

    EntryContext& ctx_;
    const CourseStep& courses_;
};

}  // namespace kestrin
