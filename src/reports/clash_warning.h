// The warning a project gets when it is opened or imported while its class
// and teacher timetables disagree: such a school would otherwise pass
// silently into every export. The window shows the line in its status bar
// and the message once; the command line prints the line on stderr.
#pragma once

#include "model/school_model.h"
#include "reports/conflict_check.h"

#include <string>
#include <vector>

namespace kestrin {

struct ClashWarning {
    int count = 0;                   // clashes the cross-check found
    std::vector<std::string> first;  // the first of them, worded as the check words them
    std::string line;                // one line for a status bar or stderr; empty when clean
    std::string message;             // the line and the first clashes, for a message box
    explicit operator bool() const { return count > 0; }
};

inline constexpr int kClashesNamed = 3;

// The warning for a conflict report: nothing when class and teacher timetables agree.
ClashWarning WarnOfClashes(const ConflictReport& report);
// Runs the silent cross-check on the school and words its warning.
ClashWarning WarnOfClashes(const SchoolModel& model);

}  // namespace kestrin
