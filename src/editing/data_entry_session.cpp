/*
 * Runs the five-step data-entry wizard over one SchoolModel through a shared EntryContext; the
 * hours and assignment steps also read the course step. next, previous and finish move step_, and
 * every move forward first calls the step's leave checks. change records one edit as one history
 * entry through recordChange, which pairs the project's recorded command with before and after
 * copies of the course list, so undo and redo restore both. undo, refresh and restart reread the
 * step lists from the model.
 */
#include "editing/data_entry_session.h"

#include "editing/entry_messages.h"
#include "editing/project_history.h"
#include "editing/project_step.h"

#include <algorithm>

namespace kestrin {

namespace {

// A wizard change: what it changed in the project and the course step's
// list, which also holds courses entered but not yet given hours.
class WizardStep final : public EditCommand {
public:
    // after_ is read from the course step as it now stands, so the command must be built after the
    // edit it records.
    WizardStep(std::string name, std::unique_ptr<EditCommand> project, CourseStep& courses,
               std::vector<CourseItem> before)
        : name_(std::move(name)),
          project_(std::move(project)),
          courses_(courses),
          before_(std::move(before)),
          after_(courses.courses()) {}
    std::string text() const override { return name_; }
    UndoResult undo(SchoolModel& m) override { return apply(m, &EditCommand::undo, before_); }
    UndoResult redo(SchoolModel& m) override { return apply(m, &EditCommand::redo, after_); }
    ChangeFlags flags() const override {
        ChangeFlags f = project_ ? project_->flags() : ChangeFlags{};
        // The entries flag is always set, even when there is no project command and only the
        // course list changed.
        f.entries = true;
        return f;
    }

private:
    UndoResult apply(SchoolModel& m, UndoResult (EditCommand::*take)(SchoolModel&),
                     const std::vector<CourseItem>& list) {
        // project_ is null when only the course list changed; a refused undo or redo returns
        // before the list is touched, so the list and the model stay matched.
        if (project_) {
            UndoResult r = (project_.get()->*take)(m);
            if (!r.done) return r;
        }
        courses_.restore(list);
        return {true, {}};
    }

    std::string name_;
    std::unique_ptr<EditCommand> project_;
    CourseStep& courses_;
    std::vector<CourseItem> before_, after_;
};

bool sameCourses(const std::vector<CourseItem>& a, const std::vector<CourseItem>& b) {
    // The lengths must match and order counts: the same courses in another order are not equal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const CourseItem& x, const CourseItem& y) {
        return x.name == y.name && x.isMain == y.isMain;
    });
}

}  // namespace

DataEntrySession::DataEntrySession(SchoolModel& model, Prompter& prompter, std::string oddEvenHelpAddress)
    : ctx_{model, prompter, std::move(oddEvenHelpAddress)},
      school_(ctx_),
      courses_(ctx_),
      teachers_(ctx_),
      hours_(ctx_, courses_),
      assignment_(ctx_, courses_) {}

std::string DataEntrySession::stepTitle() const {
    switch (step_) {
        case EntryStep::School: return "  1/5  学校年级设置";
        case EntryStep::Courses: return "  2/5  课程信息设置";
        case EntryStep::Teachers: return "  3/5  教师名单设置";
        case EntryStep::Hours: return entry_text::kHoursStepTitle;
        case EntryStep::Assignment: break;
    }
    // Assignment leaves the switch and takes the title below.
    return entry_text::kAssignmentStepTitle;
}

bool DataEntrySession::leave(EntryStep step) {
    switch (step) {
        case EntryStep::School:
            if (!school_.leave()) return false;
            if (onSchoolStepLeft) onSchoolStepLeft();
            return true;
        case EntryStep::Courses: return courses_.leave();
        case EntryStep::Teachers: return teachers_.leave();
        case EntryStep::Hours: return hours_.leave();
        case EntryStep::Assignment: return assignment_.leave();
    }
    return false;
}

bool DataEntrySession::next() {
    // On the last step, next runs finish, which repeats that step's checks and marks the wizard
    // complete.
    if (step_ == EntryStep::Assignment) return finish();
    if (!leave(step_)) return false;
    step_ = static_cast<EntryStep>(static_cast<int>(step_) + 1);
    return true;
}

void DataEntrySession::previous() {
    if (step_ != EntryStep::School) step_ = static_cast<EntryStep>(static_cast<int>(step_) - 1);
}

bool DataEntrySession::finish() {
    // step_ follows the loop, so a refusal leaves the wizard at the step that refused.
    for (int s = static_cast<int>(step_); s < kEntryStepCount; ++s) {
        step_ = static_cast<EntryStep>(s);
        if (!leave(step_)) return false;
    }
    complete_ = true;
    return true;
}

bool DataEntrySession::recordChange(const std::function<bool()>& edit) {
    std::vector<CourseItem> coursesBefore = courses_.courses();
    bool changed = false;
    std::unique_ptr<EditCommand> step = RecordProjectStep(ctx_.model, changeName(), kAllSections, edit, changed);
    // An entry is pushed only when the edit reports a change and either a project command was
    // recorded or the course list differs.
    if (changed && (step || !sameCourses(coursesBefore, courses_.courses())))
        history_.push(std::make_unique<WizardStep>(changeName(), std::move(step), courses_, std::move(coursesBefore)));
    if (onChange) onChange();
    return changed;
}

bool DataEntrySession::renewAccessCodes(const std::vector<std::string>& selected, const CodeSource& draw) {
    std::unique_ptr<EditCommand> step =
        selected.empty() ? AssignAccessCodesStep(ctx_.model, draw) : RenewAccessCodesStep(ctx_.model, selected, draw);
    if (!step) return ctx_.refuse(entry_text::kAccessCodesAllGiven);
    history_.push(std::move(step));
    if (onChange) onChange();
    return true;
}

std::string DataEntrySession::changeName() const {
    std::string title = stepTitle();
    // The leading blanks, digits and slash are cut off: "  2/5  课程信息设置" gives "录入：课程信息设置".
    const std::size_t cut = title.find_first_not_of(" 0123456789/");
    return "录入：" + (cut == std::string::npos ? title : title.substr(cut));
}

void DataEntrySession::reloadLists() {
    school_.reload();
    courses_.reload(true);
    teachers_.reload();
}

void DataEntrySession::undo() {
    // A refused undo returns before the lists are reread and before onChange is called.
    if (!UndoProjectStep(history_.project(), ctx_.model, ctx_.prompter)) return;
    reloadLists();
    if (onChange) onChange();
}

void DataEntrySession::restart() {
    step_ = EntryStep::School;
    complete_ = false;
    school_.reset();
    // With a new model, no courses entered earlier on this step are kept.
    courses_.reload(false);
    teachers_.reload();
}

void DataEntrySession::refresh() { reloadLists(); }

}  // namespace kestrin
