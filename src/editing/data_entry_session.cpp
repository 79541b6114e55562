#include "editing/data_entry_session.h"

#include "editing/entry_messages.h"

namespace kestrin {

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
    if (step_ == EntryStep::Assignment) return finish();
    if (!leave(step_)) return false;
    step_ = static_cast<EntryStep>(static_cast<int>(step_) + 1);
    return true;
}

void DataEntrySession::previous() {
    if (step_ != EntryStep::School) step_ = static_cast<EntryStep>(static_cast<int>(step_) - 1);
}

bool DataEntrySession::finish() {
    for (int s = static_cast<int>(step_); s < kEntryStepCount; ++s) {
        step_ = static_cast<EntryStep>(s);
        if (!leave(step_)) return false;
    }
    complete_ = true;
    return true;
}

void DataEntrySession::undo() {
    if (undo_.empty()) return;
    ctx_.model = std::move(undo_.back().model);
    courses_.restore(std::move(undo_.back().courses));
    undo_.pop_back();
    school_.reload();
    teachers_.reload();
    if (onChange) onChange();
}

void DataEntrySession::restart() {
    undo_.clear();
    step_ = EntryStep::School;
    complete_ = false;
    school_.reload();
    courses_.reload(false);
    teachers_.reload();
}

void DataEntrySession::refresh() {
    // The school changed outside the wizard: an older copy would undo that too.
    undo_.clear();
    school_.reload();
    courses_.reload(true);
}

}  // namespace kestrin
