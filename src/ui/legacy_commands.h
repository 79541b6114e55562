// Re-reading an old data folder into the open project: its data and
// conditions, or its timetables. The folder is the one the project's old
// name stands for (the name without ".qvtb"); any other project asks for it.
#pragma once

namespace kestrin::ui {

class CMainFrame;

// Both give true when they read the folder (the views are then shown afresh).
bool RunLegacyDataRestore(CMainFrame& frame);
bool RunLegacyTimetableRestore(CMainFrame& frame);

}  // namespace kestrin::ui
