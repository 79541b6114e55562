// "导出课表到excel" and the navigation's export steps: the template dialog,
// the style dialog, and every timetable written into workbooks shaped by
// the school's template, in the progress window.
#pragma once

#include "exchange/timetable_export.h"

namespace kestrin::ui {

class CMainFrame;

// What the export will use: the stored template, the session's style, the
// summary template and today's date (the mode stays the default).
spreadsheet::TimetableExportOptions TimetableExportOptionsFor(CMainFrame& frame);

void RunTimetableExport(CMainFrame& frame);
void RunTemplateDialog(CMainFrame& frame);
void RunStyleDialog(CMainFrame& frame);

}  // namespace kestrin::ui
