#include "ui/condition_commands.h"

#include "ui/main_frame.h"
#include "ui/room_dialogs.h"
#include "ui/sync_course_dialog.h"

namespace kestrin::ui {
namespace {

// Runs the dialog, then shows every page afresh: the dialogs write the school as they go.
template <typename Dialog>
void RunDialog(CMainFrame& frame) {
    Dialog dialog(frame.session().model(), frame.session().prompter(), &frame);
    dialog.exec();
    frame.mainDlg()->refreshViews();
}

}  // namespace

void RunSyncCourses(CMainFrame& frame) { RunDialog<CSynCouDlg>(frame); }
void RunRoomList(CMainFrame& frame) { RunDialog<CInputRoomDlg>(frame); }
void RunRoomBinding(CMainFrame& frame) { RunDialog<CMaxCntDlg>(frame); }

}  // namespace kestrin::ui
