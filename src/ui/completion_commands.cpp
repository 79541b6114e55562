#include "ui/completion_commands.h"

#include "common/text_format.h"
#include "model/cell_ops.h"
#include "ui/completion_dialog.h"
#include "ui/main_frame.h"

namespace kestrin::ui {

namespace {

constexpr const char* kRelaxQuestion =
    "还有%d节课在遵守全部排课条件的前提下无法排入，是否逐节放宽条件排入？（先用质量最差的节次，"
    "再允许超过课程最大排课次数一节，最后不要求分散排课；每一节放宽的课都会列出）";

}  // namespace

int PendingLessons(const SchoolModel& m) {
    int n = 0;
    for (const SchoolClass& c : m.classes) n += PendingCount(c);
    return n;
}

std::shared_ptr<CompletionResult> RunCompletionCommand(CMainFrame& frame, CompletionSettings settings) {
    ProjectSession& session = frame.session();
    if (PendingLessons(session.model()) == 0) return nullptr;
    session.backup();
    auto result = std::make_shared<CompletionResult>();
    CCompleteProgDlg dialog(session.model(), settings, result, session.prompter(), &frame);
    dialog.exec();
    return result;
}

std::vector<std::shared_ptr<CompletionResult>> OfferCompletion(CMainFrame& frame, std::uint32_t seed) {
    std::vector<std::shared_ptr<CompletionResult>> results;
    Prompter& prompter = frame.session().prompter();
    const int pending = PendingLessons(frame.session().model());
    if (pending == 0 || !prompter.askYesNo(Format(kCompletionQuestion, pending), kAppTitle)) return results;
    CompletionSettings settings;
    settings.seed = seed;
    auto strict = RunCompletionCommand(frame, settings);
    if (!strict) return results;
    results.push_back(strict);
    const int left = strict->pendingAfter - strict->untouchedPending;
    if (left <= 0 || strict->stopped || !prompter.askYesNo(Format(kRelaxQuestion, left), kAppTitle)) return results;
    settings.relax = true;
    settings.floorSeconds = 0;  // the floor of the strict rules was given already
    if (auto relaxed = RunCompletionCommand(frame, settings)) results.push_back(relaxed);
    return results;
}

}  // namespace kestrin::ui
