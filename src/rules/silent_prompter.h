// A Prompter for checks run without the user: says nothing and gives the
// same answer to every question (no, unless told otherwise). The exchange
// search uses it for the hand-edit checks it reuses.
#pragma once

#include "common/prompter.h"

namespace kestrin {

class SilentPrompter final : public Prompter {
public:
    explicit SilentPrompter(bool answer = false) : answer_(answer) {}
    void inform(const std::string&, const std::string&) override {}
    bool askYesNo(const std::string&, const std::string&) override { return answer_; }
    bool askOkCancel(const std::string&, const std::string&) override { return answer_; }
    std::optional<std::string> askText(const std::string&) override { return std::nullopt; }

private:
    bool answer_;
};

}  // namespace kestrin
