// The condition commands of the menus: "课程同步", "公共教室维护" and
// "公共教室设置", each a modal dialog over the project's school.
#pragma once

namespace kestrin::ui {

class CMainFrame;

void RunSyncCourses(CMainFrame& frame);
void RunRoomList(CMainFrame& frame);
void RunRoomBinding(CMainFrame& frame);

}  // namespace kestrin::ui
