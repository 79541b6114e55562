/*
 * Keeps the rows, the optional current row and what the next header click does; assign replaces
 * the rows and clears the current row, and every outside index is range-checked.
 */
#include "editing/rule_dialogs/check_list.h"

#include <algorithm>

namespace kestrin {

void CheckList::assign(std::vector<CheckRow> rows) {
    rows_ = std::move(rows);
    current_.reset();
}

const std::string& CheckList::name(int row) const {
    static const std::string none;
    // A row without cells also counts as nameless; the static empty string keeps the returned
    // reference valid.
    if (row < 0 || row >= static_cast<int>(rows_.size()) || rows_[row].cells.empty()) return none;
    return rows_[row].cells.front();
}

bool CheckList::toggle(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
    rows_[row].ticked = !rows_[row].ticked;
    current_ = row;
    return true;
}

void CheckList::setCurrent(int row) {
    if (row >= 0 && row < static_cast<int>(rows_.size())) current_ = row;
}

std::optional<int> CheckList::currentOrFirst() const {
    if (current_) return current_;
    if (rows_.empty()) return std::nullopt;
    return 0;
}

void CheckList::clickHeader() {
    for (auto& r : rows_) r.ticked = headerTicks_;
    // The flag flips after each click: with the default false, the first click unticks every row
    // and the second ticks them all.
    headerTicks_ = !headerTicks_;
}

bool CheckList::anyTicked() const {
    return std::any_of(rows_.begin(), rows_.end(), [](const CheckRow& r) { return r.ticked; });
}

std::vector<std::string> CheckList::tickedNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        if (rows_[i].ticked) names.push_back(name(i));
    return names;
}

}  // namespace kestrin
