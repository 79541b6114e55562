// The print commands of the main window: print, print preview and PDF of
// what the current page shows.
#pragma once

#include "editing/print_sheets.h"

#include <QString>

namespace kestrin::ui {

class CMainFrame;

// The chosen class on the class page, the chosen teacher on the teacher
// page, else every class of the school, one page each.
std::vector<PrintSheet> SheetsOfCurrentPage(CMainFrame& frame);

void RunPrint(CMainFrame& frame);
void RunPrintPreview(CMainFrame& frame);
// Asks for a file name (".pdf" added when missing), writes the pages and
// says how it went.
void RunPdfExport(CMainFrame& frame);
// Writes the pages to the file and says how it went; false on failure.
bool ExportSheetsPdf(CMainFrame& frame, const std::vector<PrintSheet>& sheets, QString file);

}  // namespace kestrin::ui
