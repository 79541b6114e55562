// The way into a scheduling run, the same in the window and on the command
// line: the input check (which may stop the run with its message), the
// backup of the project about to be replaced, and the emptied timetables
// (fixed lessons stay). The run itself follows in the caller, with its
// progress shown its own way.
#pragma once

#include "common/prompter.h"
#include "model/school_model.h"

#include <functional>
#include <string>
#include <vector>

namespace kestrin {

// Checks the input, backs up and clears the timetables, then lays the
// elective blocks (what could not be laid goes to blockProblems). False,
// with nothing cleared, when the check refuses or the backup fails.
bool PrepareSchedulingRun(SchoolModel& m, Prompter& prompter, const std::string& helpBase,
                          const std::function<bool()>& backup, std::vector<std::string>* blockProblems = nullptr);

// "清空课表": the backup, then every class and teacher timetable emptied
// (fixed lessons stay). False, with nothing cleared, when the backup fails.
bool ClearTimetablesFlow(SchoolModel& m, const std::function<bool()>& backup);

}  // namespace kestrin
