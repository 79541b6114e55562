// The print commands: print, print preview and PDF of what the main
// window's current page shows, and the same three buttons for the report
// windows. The pages' contents come from the core's print sheets.
#pragma once

#include "common/prompter.h"
#include "editing/print_sheets.h"

#include <QBoxLayout>
#include <QString>
#include <QWidget>

#include <functional>

namespace kestrin::ui {

class CMainFrame;

enum class PrintOutput { Printer, Preview, Pdf };

// The chosen class (or, when the user asks for it, every class of its
// grade) on the class page, the chosen teacher on the teacher page, the
// master view's days on the school page, else every class of the school.
std::vector<PrintSheet> SheetsOfCurrentPage(CMainFrame& frame);

// Sends the sheets to a printer, a preview or a PDF file (asking for its
// name); nothing to print says so.
void OutputSheets(PrintOutput output, const std::vector<PrintSheet>& sheets, QWidget* parent, Prompter& prompter);
void RunPrintCommand(CMainFrame& frame, PrintOutput output);
// Writes the pages to the file (".pdf" added when missing) and says how it
// went; false on failure.
bool ExportSheetsPdf(Prompter& prompter, const std::vector<PrintSheet>& sheets, QString file);

// "打印…", "打印预览" and "导出PDF…" buttons for a report window, each
// printing the sheets the function builds at the time of the click.
void AddPrintButtons(QBoxLayout* row, QWidget* owner, Prompter& prompter,
                     std::function<std::vector<PrintSheet>()> sheets);

}  // namespace kestrin::ui
