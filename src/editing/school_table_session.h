// The school table page: every class's timetable on one line. The session
// keeps the table as the page shows it and, after a change, builds afresh
// only the lines of the classes the change touched, so that a move costs
// two lines and not the whole school.
#pragma once

#include "editing/change_flags.h"
#include "editing/timetable_display.h"
#include "model/school_model.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace kestrin {

class SchoolTableSession {
public:
    explicit SchoolTableSession(const SchoolModel& model);

    const SchoolTable& table() const { return table_; }
    // Builds the whole table afresh.
    void reload();

    // What a change asks the page to show afresh: the whole table, or the
    // lines (0-based) whose cells now differ.
    struct Update {
        bool whole = false;
        std::vector<int> rows;
    };
    Update follow(const ChangeFlags& flags);

private:
    // Whether the change may reach beyond the lines of its classes.
    static bool reachesEveryLine(const ChangeFlags& flags);

    const SchoolModel& m_;
    SchoolTable table_;
    std::unordered_map<std::string, int> rowOf_;
};

}  // namespace kestrin
