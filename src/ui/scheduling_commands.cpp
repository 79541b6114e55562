#include "ui/scheduling_commands.h"

#include "ui/main_dlg.h"
#include "ui/main_frame.h"

namespace kestrin::ui {

void EnableSchedulingCommands(CMainDlg& pages) {
    for (const char* text : {"自动排课", "清空课表"}) {
        QPushButton* b = pages.navButton(QString::fromUtf8(text));
        b->setEnabled(false);
        b->setToolTip(QString::fromUtf8("排课引擎正在开发中，暂不可用"));
    }
}

bool RunSchedulingCommand(CMainFrame&, bool&) { return false; }

bool RunClearCommand(CMainFrame&) { return false; }

}  // namespace kestrin::ui
