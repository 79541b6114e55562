// A Prompter for tests: records every message and question and answers from
// a queue (an empty queue answers "no"/"cancel"/nothing).
#pragma once

#include "common/prompter.h"

#include <deque>
#include <string>
#include <vector>

namespace kestrin::testing {

// Each queued answer is a string tagged by its kind: "1" or "0" for yes and no, "T" plus the text,
// "S" plus one digit for a save choice. Questions take answers strictly in queue order whatever
// their kind, so a script must queue them in the order the code asks.
class ScriptedPrompter final : public Prompter {
public:
    struct Entry {
        std::string kind;  // "inform", "yesno", "okcancel", "text", "save"
        std::string text;
        std::string title;
    };

    ScriptedPrompter& answer(bool yes) {
        answers_.push_back(yes ? "1" : "0");
        return *this;
    }
    ScriptedPrompter& answerText(std::string text) {
        answers_.push_back("T" + std::move(text));
        return *this;
    }
    ScriptedPrompter& answerSave(SaveChoice choice) {
        answers_.push_back("S" + std::to_string(static_cast<int>(choice)));
        return *this;
    }

    void inform(const std::string& text, const std::string& title) override { log.push_back({"inform", text, title}); }
    bool askYesNo(const std::string& text, const std::string& title) override {
        log.push_back({"yesno", text, title});
        // Only "1" means yes, so a text or save answer read here counts as no.
        return next() == "1";
    }
    bool askOkCancel(const std::string& text, const std::string& title) override {
        log.push_back({"okcancel", text, title});
        return next() == "1";
    }
    std::optional<std::string> askText(const std::string& prompt) override {
        log.push_back({"text", prompt, ""});
        const std::string a = next();
        // An exhausted queue gives an empty string and so nothing, while answerText("") queues "T"
        // and gives an empty text, not nothing.
        if (a.empty() || a[0] != 'T') return std::nullopt;
        return a.substr(1);
    }

    SaveChoice askSaveChanges(const std::string& text, const std::string& title) override {
        log.push_back({"save", text, title});
        const std::string a = next();
        // The choice must be one digit: a choice worth 2 queues "S2" and reads back 2, while a
        // value of 10 or more makes a longer string and reads as Cancel.
        if (a.size() != 2 || a[0] != 'S') return SaveChoice::Cancel;
        return static_cast<SaveChoice>(a[1] - '0');
    }

    // Forgets the answers no question took.
    void dropAnswers() { answers_.clear(); }

    // Texts of all entries, in order.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& e : log) out.push_back(e.text);
        return out;
    }

    std::vector<Entry> log;

private:
    std::string next() {
        if (answers_.empty()) return {};
        std::string a = answers_.front();
        answers_.pop_front();
        return a;
    }
    std::deque<std::string> answers_;
};

}  // namespace kestrin::testing
