// Printing, print preview and PDF of print sheets: one A4 page per sheet
// (a long list goes on over more pages), the title and the school's line
// on top, the table below with its header repeated on each page.
#pragma once

#include "editing/print_sheets.h"

#include <QString>
#include <QWidget>

#include <vector>

class QPagedPaintDevice;

namespace kestrin::ui {

// A4 with 12 mm margins, across the page for a week or a day's table.
void SetUpPrinter(QPagedPaintDevice& printer, const PrintSheet& first);
// Paints on a printer or a PDF writer; false when it could not be opened
// or finished.
bool PaintSheets(QPagedPaintDevice& printer, const std::vector<PrintSheet>& sheets);
// Writes the sheets to a PDF file through the program's atomic writer, so a
// failed write leaves any older file of that name as it was; false when it
// could not be written.
bool WriteSheetsPdf(const std::vector<PrintSheet>& sheets, const QString& file);
// The print dialog, then the pages on the chosen printer.
void PrintSheets(QWidget* parent, const std::vector<PrintSheet>& sheets);
void PreviewSheets(QWidget* parent, const std::vector<PrintSheet>& sheets);

}  // namespace kestrin::ui
