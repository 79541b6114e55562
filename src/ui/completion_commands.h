// "智能补排" from the window: after a scheduling run that left lessons
// pending the program offers the pass; the pass runs in its own progress
// window, and when lessons remain it offers to relax the rules lesson by
// lesson. The result carries the pass's change (every cell, pending area and
// counter, before and after), so that an editing session can keep it as one
// undo step.
#pragma once

#include "scheduler/completion.h"

#include <cstdint>
#include <memory>

namespace kestrin::ui {

class CMainFrame;

// Lessons waiting in pending areas over the school.
int PendingLessons(const SchoolModel& m);

// Runs the pass in its window; null when there was nothing to place.
std::shared_ptr<CompletionResult> RunCompletionCommand(CMainFrame& frame, CompletionSettings settings);

// Asks "还有%d节课没有排入，……" and on Yes runs the pass; then, when lessons
// remain, asks whether to relax and runs the relaxing pass on Yes. The
// results in the order they ran (empty when the user declined).
std::vector<std::shared_ptr<CompletionResult>> OfferCompletion(CMainFrame& frame, std::uint32_t seed);

}  // namespace kestrin::ui
