// How a scheduling run left the timetables, in the words the window shows
// once its progress window has closed: a status line, and a message naming
// the pending lessons and where to find them when some remain.
#pragma once

#include "model/school_model.h"

#include <string>

namespace kestrin {

struct RunOutcome {
    int placed = 0;   // lessons in the class timetables
    int pending = 0;  // lessons waiting in the pending areas
    int clashes = 0;  // lines of the conflict check's clash report
    std::string statusLine;
    std::string pendingMessage;  // "" when nothing is pending
};

RunOutcome SummariseRun(const SchoolModel& m);

// The lessons placed and pending, for the status bar outside a run's
// outcome: "课表：已排%d节，待排%d节", or "" while the timetables are empty.
std::string LessonCountLine(const SchoolModel& m);

}  // namespace kestrin
