// What every data-entry step works on: the model, the prompter that shows
// its messages and asks its questions, and where the odd/even-week help
// page is (named in one refusal of the course step).
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <string>

namespace kestrin {

struct EntryContext {
    SchoolModel& model;
    Prompter& prompter;
    std::string oddEvenHelpAddress;

    // A refusal or a notice with the reminder title; always false, so that
    // a check can `return refuse(...)`.
    bool refuse(const std::string& text) const {
        prompter.inform(text, kReminderTitle);
        return false;
    }
    bool ask(const std::string& text, const char* title = kReminderTitle) const {
        return prompter.askYesNo(text, title);
    }
};

}  // namespace kestrin
