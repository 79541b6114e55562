// The command line's way of showing messages and answering questions:
// messages go to stdout, questions to stderr with the answer given by a flag.
#pragma once

#include "common/prompter.h"

#include <iostream>

namespace kestrin::cli {

class CliPrompter final : public Prompter {
public:
    explicit CliPrompter(bool answerYes = false) : yes_(answerYes) {}
    void inform(const std::string& text, const std::string& /*title*/) override { std::cout << text << "\n"; }
    bool askYesNo(const std::string& text, const std::string& /*title*/) override { return answer(text); }
    bool askOkCancel(const std::string& text, const std::string& /*title*/) override { return answer(text); }
    std::optional<std::string> askText(const std::string& prompt) override {
        std::cerr << prompt << "（命令行不能输入，已取消）\n";
        return std::nullopt;
    }

private:
    bool answer(const std::string& text) {
        std::cerr << text << (yes_ ? "：是\n" : "：否\n");
        return yes_;
    }
    bool yes_;
};

}  // namespace kestrin::cli
