// The completion pass on the command line: options shared by `complete` and
// `schedule --complete`, the printed summary, and the exit code both
// commands give (0 all placed and clean, 5 clean but lessons pending, 3 only
// synchronised courses failed, 4 clashes).
#pragma once

#include "model/school_model.h"
#include "reports/conflict_check.h"
#include "scheduler/completion.h"

#include <CLI/CLI.hpp>

namespace kestrin::cli {

struct CompletionArgs {
    std::int64_t seed = 1;
    std::int64_t effort = CompletionSettings{}.effort;
    bool relax = false;
    double floorSeconds = CompletionSettings{}.floorSeconds;
    double hardFloorSeconds = CompletionSettings{}.hardFloorSeconds;
    double proofSeconds = 0;  // proofs after the result is printed
};

// Adds --effort, --relax, --floor-seconds, --hard-floor-seconds and
// --proof-seconds (the seed is the command's own).
void AddCompletionOptions(CLI::App& cmd, CompletionArgs& args);

// Runs the pass and prints its progress (unless quiet) and summary, then,
// with --proof-seconds, the proof of the floors it left as bounds.
CompletionResult RunCompletionAndPrint(SchoolModel& model, const CompletionArgs& args, bool quiet);

// Lessons in pending areas or nowhere (lost), over the school.
int UnplacedLessons(const SchoolModel& model);

// 0 clean and complete, 5 clean with lessons unplaced, else the conflict code.
int ScheduleExitCode(ConflictResult conflictResult, int unplacedLessons);

}  // namespace kestrin::cli
