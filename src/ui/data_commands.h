// The data workbook commands of the "数据" menu: import (which replaces the
// school) and export, each in its progress window.
#pragma once

namespace kestrin::ui {

class CMainFrame;

// Both give true when they ran (the views are then shown afresh).
bool RunImportCommand(CMainFrame& frame);
bool RunExportCommand(CMainFrame& frame);

}  // namespace kestrin::ui
