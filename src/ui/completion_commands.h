// "智能补排" from the window: after a scheduling run that left lessons
// pending the program offers the pass; the pass runs in its own progress
// window, and when lessons remain it offers to relax the rules lesson by
// lesson. The class view's button "智能补排" runs the same pass. The class
// view keeps each pass as one undo step, and the status bar's counts follow
// each pass and its undo.
#pragma once

#include "scheduler/completion.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace kestrin::ui {

class CMainFrame;

// The seed of the pass: the scheduling run's when chosen, else the clock.
std::uint32_t CompletionSeed(CMainFrame& frame);

// Lessons waiting in pending areas over the school.
int PendingLessons(const SchoolModel& m);

// Runs the pass in its window, kept by the class view as one undo step;
// null when there was nothing to place.
std::shared_ptr<CompletionResult> RunCompletionCommand(CMainFrame& frame, CompletionSettings settings);

// Runs the pass and, when lessons remain, asks whether to relax and runs the
// relaxing pass on Yes. The results in the order they ran.
std::vector<std::shared_ptr<CompletionResult>> CompleteAndOfferRelaxing(CMainFrame& frame, CompletionSettings settings);

// Asks "还有%d节课没有排入，……" and on Yes runs the pass; then, when lessons
// remain, asks whether to relax and runs the relaxing pass on Yes. The
// results in the order they ran (empty when the user declined). Asked after
// the run's new timetables started a fresh undo history, so each pass is an
// undo step of its own.
std::vector<std::shared_ptr<CompletionResult>> OfferCompletion(CMainFrame& frame, std::uint32_t seed);

// The class view's "智能补排": the same pass without the first question;
// tells when no lesson is pending. The views and the status bar's counts are
// shown afresh afterwards.
void RunCompletionButton(CMainFrame& frame);

// Whether an undo record is a completion pass (strict or relaxing).
bool IsCompletionStep(std::string_view label);

}  // namespace kestrin::ui
