/*
 * Implements the project's undo history. Steps are kept in a deque, with done_ as the cursor
 * between done and undone steps. Each step gets a fresh id, so the save point is a single id
 * compared against the current position. The listener is told the step's flags after a push, an
 * undo and a redo. The free functions wrap record as a StepRecorder for the pages and turn a
 * refused undo or redo into a message.
 */
#include "editing/project_history.h"

#include "common/prompter.h"
#include "common/text_format.h"
#include "editing/project_step.h"

namespace kestrin {

void ProjectHistory::push(std::unique_ptr<EditCommand> step) {
    if (!step) return;
    // Adding a step after some undos drops every step past the cursor, so those steps can no
    // longer be redone.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    if (static_cast<int>(steps_.size()) >= kCapacity) {
        // The dropped step's id becomes the base, that is, the position under the oldest kept
        // step. A save made right after the dropped step therefore still matches when everything
        // kept is undone.
        baseId_ = steps_.front().id;
        steps_.pop_front();
    }
    // The flags are read before the step is moved into the deque.
    const ChangeFlags flags = step->flags();
    steps_.push_back({nextId_++, std::move(step)});
    done_ = steps_.size();
    tell(flags);
}

bool ProjectHistory::record(SchoolModel& m, std::string name, SectionSet sections, const std::function<bool()>& edit) {
    bool done = false;
    // RecordProjectStep may give no step, and push ignores that. `done` carries the edit's own
    // result either way.
    push(RecordProjectStep(m, std::move(name), sections, edit, done));
    return done;
}

std::string ProjectHistory::undoTip() const {
    if (nextUndo()) return "撤销：" + nextUndo()->title();
    // At the start of the history: what began it, when something did.
    return startedBy_.empty() ? std::string("撤销") : "撤销（历史从" + startedBy_ + "开始）";
}

std::string ProjectHistory::redoTip() const {
    return nextRedo() ? "重做：" + nextRedo()->title() : std::string("重做");
}

UndoResult ProjectHistory::undo(SchoolModel& m) {
    if (!done_) return {false, {}};
    EditCommand& step = *steps_[done_ - 1].step;
    UndoResult r = step.undo(m);
    // A refused undo leaves the cursor and the listener untouched, so the same step stays next.
    if (!r.done) return r;
    --done_;
    tell(step.flags());
    return r;
}

UndoResult ProjectHistory::redo(SchoolModel& m) {
    if (done_ >= steps_.size()) return {false, {}};
    EditCommand& step = *steps_[done_].step;
    UndoResult r = step.redo(m);
    if (!r.done) return r;
    ++done_;
    tell(step.flags());
    return r;
}

void ProjectHistory::clear(std::string startedBy) {
    const bool wasSaved = atSavePoint();
    steps_.clear();
    done_ = 0;
    // The new base takes a fresh id that differs from every earlier one. An old savedAt_ no longer
    // matches, unless the project was at its save point, in which case savedAt_ moves to the new
    // base.
    baseId_ = nextId_++;
    if (wasSaved) savedAt_ = baseId_;  // a new history over a saved project stays saved
    startedBy_ = std::move(startedBy);
}

void ProjectHistory::tell(const ChangeFlags& flags) const {
    if (listener_) listener_(flags);
}

StepRecorder RecorderOf(ProjectHistory& history, SchoolModel& m) {
    return [&history, &m](const std::string& name, SectionSet sections, const std::function<bool()>& edit) {
        return history.record(m, name, sections, edit);
    };
}

bool RecordStep(const StepRecorder& recorder, const std::string& name, SectionSet sections,
                const std::function<bool()>& edit) {
    // With no recorder the edit runs directly and nothing can undo it.
    return recorder ? recorder(name, sections, edit) : edit();
}

bool UndoProjectStep(ProjectHistory& history, SchoolModel& m, Prompter& prompter) {
    const EditCommand* step = history.nextUndo();
    if (!step) return false;
    // The title is copied before the undo, for the message that names the step.
    const std::string name = step->title();
    const UndoResult r = history.undo(m);
    if (!r.done)
        prompter.inform(Format("不能撤销%s：%s。这条撤销记录保留。", name.c_str(), r.reason.c_str()), kReminderTitle);
    return r.done;
}

bool RedoProjectStep(ProjectHistory& history, SchoolModel& m, Prompter& prompter) {
    const EditCommand* step = history.nextRedo();
    if (!step) return false;
    const std::string name = step->title();
    const UndoResult r = history.redo(m);
    if (!r.done)
        prompter.inform(Format("不能重做%s：%s。这条重做记录保留。", name.c_str(), r.reason.c_str()), kReminderTitle);
    return r.done;
}

}  // namespace kestrin
