/*
 * Runs the pass that places pending lessons and chains its questions. OfferCompletion asks before
 * it starts, and RunCompletionButton reports when nothing is pending; both go through
 * CompleteAndOfferRelaxing, which runs a strict pass and then may run a relaxing one. Each pass
 * goes through RunCompletionCommand, which backs the project up and wraps the progress window in
 * one undo step of the class view's edit session.
 */
#include "ui/completion_commands.h"

#include "common/text_format.h"
#include "model/cell_ops.h"
#include "ui/class_timetable_view.h"
#include "ui/completion_dialog.h"
#include "ui/completion_proofs.h"
#include "ui/main_frame.h"

namespace kestrin::ui {

namespace {

constexpr const char* kRelaxQuestion =
    "还有%d节课在遵守全部排课条件的前提下无法排入，是否逐节放宽条件排入？（先用质量最差的节次，"
    "再不要求分散排课、允许多出连堂，最后才允许超过最大排课次数；每一节放宽的课都会列出）";

constexpr const char* kNothingPending = "所有班级都没有待排课，不需要补排";

}  // namespace

// A seed from the scheduling choices repeats a run's placement; otherwise the clock's seconds are
// truncated to 32 bits.
std::uint32_t CompletionSeed(CMainFrame& frame) {
    return frame.schedulingChoices().seed.value_or(
        static_cast<std::uint32_t>(frame.session().services().clock.seconds()));
}

int PendingLessons(const SchoolModel& m) {
    int n = 0;
    for (const SchoolClass& c : m.classes) n += PendingCount(c);
    return n;
}

std::shared_ptr<CompletionResult> RunCompletionCommand(CMainFrame& frame, CompletionSettings settings) {
    ProjectSession& session = frame.session();
    // Returns before the backup and the undo record, so a school with nothing pending gets no
    // empty step.
    if (PendingLessons(session.model()) == 0) return nullptr;
    session.backup();
    auto result = std::make_shared<CompletionResult>();
    ClassEditSession& editing = frame.mainDlg()->classView()->editSession();
    // The label tells strict from relaxing passes, which IsCompletionStep relies on; the lambda
    // returns whether the pass changed anything.
    editing.recordAsOneStep(settings.relax ? kRelaxedCompletionStepLabel : kCompletionStepLabel, [&] {
        CCompleteProgDlg dialog(session.model(), settings, result, session.prompter(), &frame,
                                &CompletionProofs::of(frame));
        dialog.exec();
        return !result->change.empty();
    });
    return result;
}

std::vector<std::shared_ptr<CompletionResult>> CompleteAndOfferRelaxing(CMainFrame& frame,
                                                                        CompletionSettings settings) {
    std::vector<std::shared_ptr<CompletionResult>> results;
    Prompter& prompter = frame.session().prompter();
    auto strict = RunCompletionCommand(frame, settings);
    if (!strict) return results;
    results.push_back(strict);
    // Example: pendingAfter 12 and untouchedPending 4 give 8 in the question; zero left or a
    // stopped pass asks nothing.
    const int left = strict->pendingAfter - strict->untouchedPending;
    if (left <= 0 || strict->stopped || !prompter.askYesNo(Format(kRelaxQuestion, left), kAppTitle)) return results;
    // The relaxing pass proves the floor again: its search stops there, and
    // the fewest relaxed lessons follow from it.
    settings.relax = true;
    // settings is a copy that keeps its seed, so the relaxing pass runs with the same seed as the
    // strict one.
    if (auto relaxed = RunCompletionCommand(frame, settings)) results.push_back(relaxed);
    return results;
}

std::vector<std::shared_ptr<CompletionResult>> OfferCompletion(CMainFrame& frame, std::uint32_t seed) {
    const int pending = PendingLessons(frame.session().model());
    // Nothing pending or a No gives an empty list, so the caller shows nothing.
    if (pending == 0 || !frame.session().prompter().askYesNo(Format(kCompletionQuestion, pending), kAppTitle))
        return {};
    CompletionSettings settings;
    settings.seed = seed;
    return CompleteAndOfferRelaxing(frame, settings);
}

void RunCompletionButton(CMainFrame& frame) {
    ProjectSession& session = frame.session();
    if (PendingLessons(session.model()) == 0) {
        session.prompter().inform(kNothingPending, kAppTitle);
        return;
    }
    CompletionSettings settings;
    settings.seed = CompletionSeed(frame);
    // The outcome is shown only when a pass ran.
    if (!CompleteAndOfferRelaxing(frame, settings).empty()) frame.showRunOutcome();
}

bool IsCompletionStep(std::string_view label) {
    return label == kCompletionStepLabel || label == kRelaxedCompletionStepLabel;
}

}  // namespace kestrin::ui
