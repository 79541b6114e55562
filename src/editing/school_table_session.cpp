/*
 * Keeps the school table in step with the model: reload rebuilds every line and the class-to-line
 * map, while follow rebuilds only the changed classes' lines and lists those whose cells differ.
 */
#include "editing/school_table_session.h"

namespace kestrin {

SchoolTableSession::SchoolTableSession(const SchoolModel& model) : m_(model) { reload(); }

void SchoolTableSession::reload() {
    table_ = BuildSchoolTable(m_);
    rowOf_.clear();
    for (int r = 0; r < static_cast<int>(table_.rows.size()); ++r) rowOf_[table_.rows[r].className] = r;
}

// Every timetable or the calendar (both flag all timetables), the classes'
// names or their order.
bool SchoolTableSession::reachesEveryLine(const ChangeFlags& flags) { return flags.allTimetables || flags.names; }

SchoolTableSession::Update SchoolTableSession::follow(const ChangeFlags& flags) {
    Update update;
    if (reachesEveryLine(flags) || table_.rows.size() != m_.classes.size()) {
        reload();
        update.whole = true;
        return update;
    }
    for (const std::string& name : flags.classes) {
        const auto at = rowOf_.find(name);
        const SchoolClass* c = m_.FindClass(name);
        // A class missing from the map or from the model leaves the map stale, so the whole table
        // is rebuilt and no line list is given.
        if (at == rowOf_.end() || !c) {
            reload();
            return {true, {}};
        }
        SchoolTable::Row row = BuildSchoolRow(m_, *c);
        // An unchanged line is not reported, so the page redraws only lines that really differ.
        if (row.cells == table_.rows[at->second].cells) continue;
        table_.rows[at->second] = std::move(row);
        update.rows.push_back(at->second);
    }
    return update;
}

}  // namespace kestrin
