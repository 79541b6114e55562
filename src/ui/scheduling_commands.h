// The scheduling page's commands: "自动排课" (question, input check, backup,
// clearing, then the run in its progress window) and "清空课表".
#pragma once

namespace kestrin::ui {

class CMainDlg;
class CMainFrame;

// Enables the navigation's scheduling buttons when the scheduler is built in.
void EnableSchedulingCommands(CMainDlg& pages);
// Both give true when the model changed.
bool RunSchedulingCommand(CMainFrame& frame, bool& ignoreMaximaWhenStuck);
bool RunClearCommand(CMainFrame& frame);

}  // namespace kestrin::ui
