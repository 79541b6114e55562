// A list of rows with check boxes, as the rule dialogs show classes, courses
// and teachers. Each row is ticked or not; one row may be the current row
// (the last one clicked), whatever its tick; a click on the list's column
// header ticks or unticks every row, in turn.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kestrin {

struct CheckRow {
    std::vector<std::string> cells;  // the first cell names the row's class, course or teacher
    bool ticked = true;
};

class CheckList {
public:
    // `headerTicksFirst`: whether the first header click ticks (else it unticks).
    explicit CheckList(bool headerTicksFirst = false) : headerTicks_(headerTicksFirst) {}

    // New rows; no row is current any more.
    void assign(std::vector<CheckRow> rows);
    const std::vector<CheckRow>& rows() const { return rows_; }
    bool empty() const { return rows_.empty(); }
    // The first cell of the row, "" out of range.
    const std::string& name(int row) const;

    // A click on a row: its tick toggles and it becomes the current row.
    // False for a row that does not exist.
    bool toggle(int row);
    std::optional<int> current() const { return current_; }
    void setCurrent(int row);
    // The current row, else the first row; nothing for an empty list.
    std::optional<int> currentOrFirst() const;
    // A click on the column header: every row ticked, or every row unticked.
    void clickHeader();

    bool anyTicked() const;
    // The names of the ticked rows, top to bottom.
    std::vector<std::string> tickedNames() const;

private:
    std::vector<CheckRow> rows_;
    std::optional<int> current_;
    bool headerTicks_;
};

}  // namespace kestrin
