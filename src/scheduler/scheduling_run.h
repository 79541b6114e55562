// The scheduling run ("自动排课" after its input check and clearing): the
// self-study phases, the special lesson kinds, the regular placement class
// by class, the retries of the pending lessons, the release of the run's
// marks and the conflict check, with the progress the window lists.
#pragma once

#include "reports/conflict_check.h"
#include "scheduler/run_state.h"
#include "worker/progress.h"
#include "worker/worker_command.h"

#include <memory>
#include <string>
#include <vector>

namespace kestrin {

struct SchedulingOutcome {
    ConflictResult conflictResult = kNoConflicts;  // of the final check
    bool stopped = false;                          // a stop request cut the run short
    // The lines the run added to its message list beyond the progress
    // lines: lessons lost for want of pending room, pairs passed over.
    std::vector<std::string> messages;
};

// The final line of a run: clashes, or the end.
inline constexpr const char* kRunClashText = "课表有冲突，请点击[自动排课]重新排课，若仍冲突，请联系客服解决";
inline constexpr const char* kRunEndText = "排课结束";

// Runs every phase in order and reports through `progress`; ends with the
// position 10000. A stop request is honoured between classes and between
// phases; the end steps run all the same.
SchedulingOutcome RunScheduling(SchedulingRun& run, ProgressSink& progress);

// The run as a worker command (final value 10000). The outcome is written
// to `outcome` before the final report.
std::unique_ptr<WorkerCommand> MakeSchedulingCommand(Prompter& prompter, const Clock& clock,
                                                     SchedulingSettings settings,
                                                     std::shared_ptr<SchedulingOutcome> outcome);

}  // namespace kestrin
