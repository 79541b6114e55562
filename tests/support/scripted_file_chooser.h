// A ProjectFileChooser for tests: answers from a queue (nothing = the user
// cancelled) and counts how often it was asked.
#pragma once

#include "editing/project_session.h"

#include <deque>

namespace kestrin::testing {

class ScriptedFileChooser final : public ProjectFileChooser {
public:
    ScriptedFileChooser& answer(std::string name) {
        answers_.push_back(std::move(name));
        return *this;
    }
    ScriptedFileChooser& cancel() {
        answers_.push_back(std::nullopt);
        return *this;
    }

    std::optional<std::string> chooseProjectFile(bool forSave) override {
        ++asked;
        lastForSave = forSave;
        if (answers_.empty()) return std::nullopt;
        std::optional<std::string> a = answers_.front();
        answers_.pop_front();
        return a;
    }

    int asked = 0;
    bool lastForSave = false;

private:
    std::deque<std::optional<std::string>> answers_;
};

}  // namespace kestrin::testing
