/*
 * Runs the steps before a scheduling run in a fixed order: input check, backup, clearing, then
 * laying the elective blocks.
 */
#include "editing/scheduling_flow.h"

#include "scheduler/block_lessons.h"
#include "scheduler/clear_timetables.h"
#include "scheduler/input_check.h"

namespace kestrin {

bool PrepareSchedulingRun(SchoolModel& m, Prompter& prompter, const std::string& helpBase,
                          const std::function<bool()>& backup, std::vector<std::string>* blockProblems) {
    // A refused check returns before the backup is even attempted.
    if (!CheckSchedulingInput(m, prompter, helpBase)) return false;
    if (!ClearTimetablesFlow(m, backup)) return false;
    // The elective blocks stand in the emptied timetables before the run places anything.
    if (!m.electives.blocks.empty()) {
        const BlockLaying laid = LayElectiveBlocks(m);
        // blockProblems is written only when there are blocks to lay; otherwise the caller's
        // vector is left as it was.
        if (blockProblems) *blockProblems = laid.problems;
    }
    return true;
}

bool ClearTimetablesFlow(SchoolModel& m, const std::function<bool()>& backup) {
    if (!backup()) return false;
    ClearTimetables(m);
    return true;
}

}  // namespace kestrin
