// A step that reaches beyond the timetables: a data-entry change, a
// condition page, a rule or option dialog, a rename, an import. It keeps the
// timetable cells it changed, as a move does, and the touched parts of the
// declared sections (model_sections.h).
#pragma once

#include "editing/edit_history.h"
#include "editing/model_sections.h"

#include <memory>
#include <string>
#include <vector>

namespace kestrin {

class ProjectStep final : public EditCommand {
public:
    ProjectStep(std::string name, std::vector<TimetableChange> cells, SectionChanges sections);
    std::string text() const override { return name_; }
    UndoResult undo(SchoolModel& m) override { return apply(m, ChangeSide::After, ChangeSide::Before); }
    UndoResult redo(SchoolModel& m) override { return apply(m, ChangeSide::Before, ChangeSide::After); }
    ChangeFlags flags() const override;

private:
    UndoResult apply(SchoolModel& m, ChangeSide from, ChangeSide to) const;

    std::string name_;
    std::vector<TimetableChange> cells_;
    SectionChanges sections_;
};

// Runs `edit` and records what it changed as one step named `name`: the
// timetable cells of classes and teachers outside the declared sections, and
// the declared sections themselves. Null when the edit reports failure or
// changed nothing; `done` tells what the edit returned.
std::unique_ptr<EditCommand> RecordProjectStep(SchoolModel& m, std::string name, SectionSet sections,
                                               const std::function<bool()>& edit, bool& done);

}  // namespace kestrin
