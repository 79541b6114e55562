// Printing, print preview and PDF of print sheets: one A4 page per sheet
// (a long list goes on over more pages), the title and the school's line
// on top, the table below with its header repeated on each page.
#pragma once

#include "editing/print_sheets.h"

#include <QString>
#include <QWidget>

#include <vector>

class QPrinter;

namespace kestrin::ui {

// A4 with 12 mm margins, across the page for a week or a day's table.
void SetUpPrinter(QPrinter& printer, const PrintSheet& first);
// False when the printer (or the PDF file) could not be opened or finished.
bool PaintSheets(QPrinter& printer, const std::vector<PrintSheet>& sheets);
// Writes the sheets to a PDF file; false when it could not be written.
bool WriteSheetsPdf(const std::vector<PrintSheet>& sheets, const QString& file);
// The print dialog, then the pages on the chosen printer.
void PrintSheets(QWidget* parent, const std::vector<PrintSheet>& sheets);
void PreviewSheets(QWidget* parent, const std::vector<PrintSheet>& sheets);

}  // namespace kestrin::ui
