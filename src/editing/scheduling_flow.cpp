#include "editing/scheduling_flow.h"

#include "scheduler/clear_timetables.h"
#include "scheduler/input_check.h"

namespace kestrin {

bool PrepareSchedulingRun(SchoolModel& m, Prompter& prompter, const std::string& helpBase,
                          const std::function<bool()>& backup) {
    if (!CheckSchedulingInput(m, prompter, helpBase)) return false;
    return ClearTimetablesFlow(m, backup);
}

bool ClearTimetablesFlow(SchoolModel& m, const std::function<bool()>& backup) {
    if (!backup()) return false;
    ClearTimetables(m);
    return true;
}

}  // namespace kestrin
