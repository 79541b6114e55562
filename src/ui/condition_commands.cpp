#include "ui/condition_commands.h"

#include "ui/main_frame.h"
#include "ui/room_dialogs.h"
#include "ui/sync_course_dialog.h"

namespace kestrin::ui {
namespace {

// Runs the dialog as one step of the history: the dialogs write the school
// as they go, and the views follow the step's notification.
template <typename Dialog>
void RunDialog(CMainFrame& frame, const char* stepName) {
    ProjectSession& session = frame.session();
    session.record(stepName, kAllSections, [&] {
        Dialog dialog(session.model(), session.prompter(), &frame);
        dialog.exec();
        return true;
    });
}

}  // namespace

void RunSyncCourses(CMainFrame& frame) { RunDialog<CSynCouDlg>(frame, "课程同步"); }
void RunRoomList(CMainFrame& frame) { RunDialog<CInputRoomDlg>(frame, "公共教室维护"); }
void RunRoomBinding(CMainFrame& frame) { RunDialog<CMaxCntDlg>(frame, "公共教室设置"); }

}  // namespace kestrin::ui
