// The undo history of the timetable pages. Every recorded edit is a command
// that can take itself back; a move of the class view and a whole bulk pass
// (the completion pass, a page's batch change) are one command each, one
// undo step. The history keeps the newest 127 commands.
#pragma once

#include "editing/timetable_changes.h"
#include "model/school_model.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrin {

// The two slots of a class-view move, as its undo record names them.
struct MoveRecord {
    std::string className;
    int day1 = 0, period1 = 0, day2 = 0, period2 = 0;
    // "%s:%d,%d-%d,%d"
    std::string text() const;
};

// Whether an undo went through; when not, why (the record is kept).
struct UndoResult {
    bool done = false;
    std::string reason;
};

class EditCommand {
public:
    virtual ~EditCommand() = default;
    // The record's text: a move's "%s:%d,%d-%d,%d" or a bulk pass's name.
    virtual std::string text() const = 0;
    // The move behind the record, for the messages that name its slots.
    virtual std::optional<MoveRecord> move() const { return std::nullopt; }
    // Takes the edit back; refuses, changing nothing, when the timetables
    // no longer hold what the edit left there.
    virtual UndoResult undo(SchoolModel& m) = 0;
};

// An edit recorded as the values it changed.
class ChangeSetCommand final : public EditCommand {
public:
    ChangeSetCommand(std::string label, std::vector<TimetableChange> changes,
                     std::optional<MoveRecord> move = std::nullopt);
    std::string text() const override;
    std::optional<MoveRecord> move() const override { return move_; }
    UndoResult undo(SchoolModel& m) override;
    const std::vector<TimetableChange>& changes() const { return changes_; }

private:
    std::string label_;
    std::vector<TimetableChange> changes_;
    std::optional<MoveRecord> move_;
};

// Runs `edit` and records what it changed as one command; nothing is
// recorded when it reports failure or changed nothing.
std::unique_ptr<ChangeSetCommand> RecordEdit(SchoolModel& m, std::string label, std::optional<MoveRecord> move,
                                             const std::function<bool()>& edit);

class EditHistory {
public:
    static constexpr int kCapacity = 127;

    // Adds the newest command; the oldest goes when 127 are kept.
    void push(std::unique_ptr<EditCommand> command);
    int count() const { return static_cast<int>(commands_.size()); }
    const EditCommand* top() const { return commands_.empty() ? nullptr : commands_.back().get(); }
    // Takes the newest command back and drops it; a refused undo keeps it.
    UndoResult undoLast(SchoolModel& m);
    void clear() { commands_.clear(); }

private:
    std::deque<std::unique_ptr<EditCommand>> commands_;
};

}  // namespace kestrin
