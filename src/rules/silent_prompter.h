// A Prompter for checks run without the user: says nothing, declines every
// question. The exchange search uses it for the hand-edit checks it reuses.
#pragma once

#include "common/prompter.h"

namespace kestrin {

class SilentPrompter final : public Prompter {
public:
    void inform(const std::string&, const std::string&) override {}
    bool askYesNo(const std::string&, const std::string&) override { return false; }
    bool askOkCancel(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> askText(const std::string&) override { return std::nullopt; }
};

}  // namespace kestrin
