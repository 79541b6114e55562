/*
 * Runs the scheduling page's two commands against the frame's session. Scheduling asks first,
 * hides the current page, prepares the run with a backup, and then runs it in a modal progress
 * dialog that shares an outcome object with the scheduling command; afterwards the class timetable
 * page is shown. Clearing asks, clears through the clearing flow with a backup and reports
 * completion.
 */
#include "ui/scheduling_commands.h"

#include "ui/main_dlg.h"
#include "ui/main_frame.h"

#include "editing/scheduling_flow.h"
#include "reports/conflict_check.h"
#include "scheduler/scheduling_run.h"
#include "ui/help_pages.h"
#include "ui/progress_dialog.h"

namespace kestrin::ui {

namespace {

constexpr const char* kScheduleQuestion = "自动排课后以前的课表将会被覆盖，请确认是否开始排课？";
constexpr const char* kClearQuestion =
    "即将清空所有班级和所有教师的课表（不包括手动固定的课表），点击按钮 是 开始执行，点击 否 取消";

}  // namespace

SchedulingRunEnd RunSchedulingCommand(CMainFrame& frame, SchedulingChoices& choices) {
    ProjectSession& session = frame.session();
    SchoolModel& model = session.model();
    Prompter& prompter = session.prompter();
    // Declining gives an empty result line and no completion pass.
    if (!prompter.askYesNo(kScheduleQuestion, "排课提示")) return {};
    CMainDlg* pages = frame.mainDlg();
    pages->showPage(kNoPage);
    const std::string helpBase = HelpFolder().string();
    if (!PrepareSchedulingRun(model, prompter, helpBase, [&] {
            session.backup();  // a failed backup is told and the run goes on, as always in the window
            return true;
        }))
        return {};

    SchedulingSettings settings;
    settings.seed = choices.seed;
    settings.ignoreMaximaWhenStuck = choices.ignoreMaximaWhenStuck;
    settings.helpBase = helpBase;
    // Shared because the command fills it during the run, while the dialog reads its messages and
    // the end result reads its conflict state after exec returns.
    auto outcome = std::make_shared<SchedulingOutcome>();
    CArrTabProgDlg dialog(model, MakeSchedulingCommand(prompter, session.services().clock, settings, outcome), prompter,
                          choices.ignoreMaximaWhenStuck, &frame);
    dialog.setRunMessages([outcome] { return outcome->messages; });
    dialog.exec();
    pages->showPage(kPageClassTimetable);
    // Completion may follow only when the check found no clashes and the user did not stop the
    // run.
    return {dialog.resultLine(), outcome->conflictResult != kClashes && !dialog.stopRequested()};
}

bool RunClearCommand(CMainFrame& frame) {
    ProjectSession& session = frame.session();
    if (!session.prompter().askYesNo(kClearQuestion, "清空课表提醒")) return false;
    ClearTimetablesFlow(session.model(), [&] {
        session.backup();
        return true;
    });
    session.prompter().inform("课表清空完毕", kAppTitle);
    return true;
}

}  // namespace kestrin::ui
