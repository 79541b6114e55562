// One step of the project's history: a change of the project that knows
// what it changed, can take itself back (undo) and make itself again (redo),
// and refuses either, changing nothing, when the places it touched no longer
// hold what it expects there.
#pragma once

#include "editing/change_flags.h"
#include "model/school_model.h"

#include <optional>
#include <string>

namespace kestrin {

// The two slots of a class-view move, as its undo record names them.
struct MoveRecord {
    std::string className;
    int day1 = 0, period1 = 0, day2 = 0, period2 = 0;
    // "%s:%d,%d-%d,%d"
    std::string text() const;
};

// Whether an undo or redo went through; when not, why (the step is kept).
struct UndoResult {
    bool done = false;
    std::string reason;
};

class EditCommand {
public:
    virtual ~EditCommand() = default;
    // The record's text: a move's "%s:%d,%d-%d,%d" or a bulk pass's name.
    virtual std::string text() const = 0;
    // The step as the 编辑 menu and the tool buttons name it
    // ("移动 初一(1)班 数学 星期一第3节→星期二第5节").
    virtual std::string title() const { return text(); }
    // The move behind the record, for the messages that name its slots.
    virtual std::optional<MoveRecord> move() const { return std::nullopt; }
    // Takes the edit back; refuses, changing nothing, when the project no
    // longer holds what the edit left there.
    virtual UndoResult undo(SchoolModel& m) = 0;
    // Makes the edit again after an undo; refuses, changing nothing, when the
    // project no longer holds what the undo left there.
    virtual UndoResult redo(SchoolModel& m) = 0;
    // What the step touches, for the views.
    virtual ChangeFlags flags() const = 0;
};

}  // namespace kestrin
