/*
 * Records an edit as one undoable step and replays it. RecordProjectStep snapshots the timetables
 * and the declared sections, runs the edit and keeps both diffs. ProjectStep checks that the model
 * still matches the side it leaves, then restores the other side.
 */
#include "editing/project_step.h"

#include <algorithm>

namespace kestrin {

namespace {

using Field = TimetableChange::Field;

// Whether the section records the change's owner whole.
bool coveredBySections(const TimetableChange& ch, SectionSet sections) {
    const bool teacher = ch.field == Field::TeacherCell || ch.field == Field::TeacherSlotState;
    return sections.has(teacher ? ModelSection::Teachers : ModelSection::Classes);
}

}  // namespace

ProjectStep::ProjectStep(std::string name, std::vector<TimetableChange> cells, SectionChanges sections)
    : name_(std::move(name)), cells_(std::move(cells)), sections_(std::move(sections)) {}

ChangeFlags ProjectStep::flags() const {
    ChangeFlags f = TimetableFlags(cells_);
    f |= sections_.flags();
    return f;
}

UndoResult ProjectStep::apply(SchoolModel& m, ChangeSide from, ChangeSide to) const {
    // Both refusals are checked before anything is restored, so a refused undo or redo leaves the
    // model untouched.
    if (auto why = TimetableRefusal(m, cells_, from)) return {false, *why};
    if (auto why = sections_.refusal(m, from)) return {false, *why};
    sections_.restore(m, to);
    RestoreTimetables(m, cells_, to);
    return {true, {}};
}

std::unique_ptr<EditCommand> RecordProjectStep(SchoolModel& m, std::string name, SectionSet sections,
                                               const std::function<bool()>& edit, bool& done) {
    // With both Classes and Teachers declared, the section capture already holds every cell, so no
    // timetable snapshot is taken.
    const bool cellsWhole = sections.has(ModelSection::Classes) && sections.has(ModelSection::Teachers);
    const TimetableState cellsBefore = cellsWhole ? TimetableState{} : CaptureTimetables(m);
    SectionCapture capture(m, sections);
    done = edit();
    if (!done) return nullptr;
    std::vector<TimetableChange> cells;
    if (!cellsWhole) {
        cells = DiffTimetables(cellsBefore, m);
        // Changes whose owner's section is declared are dropped, so each change is kept once, in
        // the section diff.
        std::erase_if(cells, [&](const TimetableChange& ch) { return coveredBySections(ch, sections); });
    }
    SectionChanges changed = capture.diff(m);
    // An edit that succeeded but changed nothing gives no step.
    if (cells.empty() && changed.empty()) return nullptr;
    return std::make_unique<ProjectStep>(std::move(name), std::move(cells), std::move(changed));
}

}  // namespace kestrin
