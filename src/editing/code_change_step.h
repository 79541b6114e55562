// A step of the history that gave look-up codes (teachers' or students'):
// each holder's code before and after. Undo and redo refuse, changing
// nothing, unless every holder is still there and still holds the code the
// step starts from.
#pragma once

#include "editing/edit_history.h"
#include "model/school_model.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kestrin {

template <typename Holder>
class CodeChangeStep final : public EditCommand {
public:
    struct Change {
        std::string key, before, after;
    };
    // How a holder is found by its key, and the reasons of a refusal.
    struct Holders {
        std::function<Holder*(SchoolModel&, const std::string&)> find;
        std::function<std::string(const std::string&)> gone, changed;
    };
    CodeChangeStep(std::string name, std::vector<Change> changes, Holders holders)
        : name_(std::move(name)), changes_(std::move(changes)), holders_(std::move(holders)) {}
    std::string text() const override { return name_; }
    UndoResult undo(SchoolModel& m) override { return put(m, &Change::after, &Change::before); }
    UndoResult redo(SchoolModel& m) override { return put(m, &Change::before, &Change::after); }
    ChangeFlags flags() const override {
        ChangeFlags f;
        f.entries = true;
        return f;
    }

private:
    UndoResult put(SchoolModel& m, std::string Change::*from, std::string Change::*to) {
        std::vector<Holder*> found;
        for (const Change& c : changes_) {
            Holder* h = holders_.find(m, c.key);
            if (!h) return {false, holders_.gone(c.key)};
            if (h->accessCode != c.*from) return {false, holders_.changed(c.key)};
            found.push_back(h);
        }
        for (std::size_t i = 0; i < changes_.size(); ++i) found[i]->accessCode = changes_[i].*to;
        return {true, {}};
    }

    std::string name_;
    std::vector<Change> changes_;
    Holders holders_;
};

}  // namespace kestrin
