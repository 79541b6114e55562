// The one history of the project, owned by the project session: every change
// of the project is a named step that can be undone and redone. A new step
// drops the steps that were undone; the oldest goes when 127 are kept. The
// history knows where it stood when the project was last saved, so the
// project is modified exactly when it stands elsewhere. Whoever listens is
// told what each step, undo and redo touched.
#pragma once

#include "editing/history_step.h"
#include "editing/model_sections.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace kestrin {

class ProjectHistory {
public:
    static constexpr int kCapacity = 127;

    ProjectHistory() = default;
    ProjectHistory(const ProjectHistory&) = delete;
    ProjectHistory& operator=(const ProjectHistory&) = delete;
    ProjectHistory(ProjectHistory&&) = default;
    ProjectHistory& operator=(ProjectHistory&&) = default;

    // Adds a step after the current one; the undone steps go.
    void push(std::unique_ptr<EditCommand> step);
    // Runs `edit` and records what it changed in the timetables and in the
    // declared sections as one step named `name`. Nothing is recorded when
    // the edit reports failure or changed nothing. Returns what edit returned.
    bool record(SchoolModel& m, std::string name, SectionSet sections, const std::function<bool()>& edit);

    int undoCount() const { return static_cast<int>(done_); }
    int redoCount() const { return static_cast<int>(steps_.size() - done_); }
    // The step an undo (a redo) would take; null when there is none.
    const EditCommand* nextUndo() const { return done_ ? steps_[done_ - 1].step.get() : nullptr; }
    const EditCommand* nextRedo() const { return done_ < steps_.size() ? steps_[done_].step.get() : nullptr; }
    // "撤销：…" and "重做：…" for the tool buttons; "重做" alone when there is
    // nothing to redo, and at the start "撤销" with what began the history.
    std::string undoTip() const;
    std::string redoTip() const;

    UndoResult undo(SchoolModel& m);
    UndoResult redo(SchoolModel& m);

    // A new history (a run, an emptied timetable, an opened project); the
    // reason is what the first place of the history says.
    void clear(std::string startedBy = {});
    const std::string& startedBy() const { return startedBy_; }

    // The project was saved (or opened) with the history where it stands.
    void markSaved() { savedAt_ = positionId(); }
    bool atSavePoint() const { return savedAt_ == positionId(); }

    // Told after every step, undo and redo what it touched.
    void setListener(std::function<void(const ChangeFlags&)> listener) { listener_ = std::move(listener); }

private:
    struct Entry {
        std::uint64_t id = 0;
        std::unique_ptr<EditCommand> step;
    };
    // The id of the step the project stands after; the base when none.
    std::uint64_t positionId() const { return done_ ? steps_[done_ - 1].id : baseId_; }
    void tell(const ChangeFlags& flags) const;

    std::deque<Entry> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) are done, the rest undone
    std::uint64_t nextId_ = 1;
    std::uint64_t baseId_ = 0;  // the position under the oldest kept step
    std::uint64_t savedAt_ = 0;
    std::string startedBy_;
    std::function<void(const ChangeFlags&)> listener_;
};

// Runs an edit as one named step of a history; a page's session is given
// one, so that each of its changes is a step.
using StepRecorder =
    std::function<bool(const std::string& name, SectionSet sections, const std::function<bool()>& edit)>;

// The recorder into the history over the model.
StepRecorder RecorderOf(ProjectHistory& history, SchoolModel& m);

// Makes the change through the recorder; without one it is made unrecorded.
bool RecordStep(const StepRecorder& recorder, const std::string& name, SectionSet sections,
                const std::function<bool()>& edit);

// Undoes (redoes) the next step; a refusal is told through the prompter
// with its reason, and the step is kept.
class Prompter;
bool UndoProjectStep(ProjectHistory& history, SchoolModel& m, Prompter& prompter);
bool RedoProjectStep(ProjectHistory& history, SchoolModel& m, Prompter& prompter);

}  // namespace kestrin
