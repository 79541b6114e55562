// "导出课表到excel" and the navigation's "开始导出": every timetable written
// into workbooks shaped by the school's template, in the progress window.
#pragma once

namespace kestrin::ui {

class CMainFrame;

void RunTimetableExport(CMainFrame& frame);

}  // namespace kestrin::ui
