// The timetable edits of the history. Every recorded edit is a command that
// can take itself back and make itself again; a move of the class view and a
// whole bulk pass (the completion pass, a page's batch change) are one
// command each, one step. The commands go into the project's one history
// (project_history.h); a page's EditHistory is its handle on it.
#pragma once

#include "editing/project_history.h"
#include "editing/timetable_changes.h"
#include "model/school_model.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrin {

// Why the timetables no longer hold the side an undo (After) or a redo
// (Before) starts from; nothing when they do.
std::optional<std::string> TimetableRefusal(const SchoolModel& m, const std::vector<TimetableChange>& changes,
                                            ChangeSide from);
// Writes the side of every change.
void RestoreTimetables(SchoolModel& m, const std::vector<TimetableChange>& changes, ChangeSide to);
// The classes and teachers the changes touch.
ChangeFlags TimetableFlags(const std::vector<TimetableChange>& changes);

// An edit recorded as the values it changed.
class ChangeSetCommand final : public EditCommand {
public:
    ChangeSetCommand(std::string label, std::vector<TimetableChange> changes,
                     std::optional<MoveRecord> move = std::nullopt);
    std::string text() const override;
    std::string title() const override;
    std::optional<MoveRecord> move() const override { return move_; }
    UndoResult undo(SchoolModel& m) override;
    UndoResult redo(SchoolModel& m) override;
    ChangeFlags flags() const override { return TimetableFlags(changes_); }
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

// A page's handle on the history: the project's one history once attached,
// else a history of the page's own (a page driven alone, as in a test).
class EditHistory {
public:
    static constexpr int kCapacity = ProjectHistory::kCapacity;

    EditHistory() = default;
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;
    // A moved page keeps the history it used: its own comes along.
    EditHistory(EditHistory&& other) noexcept
        : own_(std::move(other.own_)), used_(other.used_ == &other.own_ ? &own_ : other.used_) {}
    EditHistory& operator=(EditHistory&&) = delete;

    void attach(ProjectHistory& history) { used_ = &history; }
    ProjectHistory& project() { return *used_; }
    const ProjectHistory& project() const { return *used_; }

    // Adds the newest command; the oldest goes when 127 are kept.
    void push(std::unique_ptr<EditCommand> command) { used_->push(std::move(command)); }
    int count() const { return used_->undoCount(); }
    const EditCommand* top() const { return used_->nextUndo(); }
    // Takes the newest command back; a refused undo keeps it.
    UndoResult undoLast(SchoolModel& m) { return used_->undo(m); }
    UndoResult redoNext(SchoolModel& m) { return used_->redo(m); }
    void clear() { used_->clear(); }

private:
    ProjectHistory own_;
    ProjectHistory* used_ = &own_;
};

}  // namespace kestrin
