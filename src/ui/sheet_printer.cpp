/*
 * Paints PrintSheet tables onto any paged Qt device and drives printing, preview and PDF output
 * from them. SetUpPrinter fixes A4, 12 mm margins and an orientation taken from the first sheet,
 * which then holds for every sheet of the run. PaintSheets opens one painter for the whole run and
 * starts a new page between sheets. PaintSheet lays out the columns once per sheet, puts the title
 * block on its first page only and repeats the bold header row on every page. The PDF path renders
 * into memory and hands the bytes to the atomic file writer; the print and preview paths go
 * through the Qt dialogs.
 */
#include "ui/sheet_printer.h"

#include "persist/atomic_file.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace kestrin::ui {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A week reads best across the page; a list down it.
QPageLayout::Orientation OrientationOf(const PrintSheet& sheet) {
    // A week sheet with a label column and five days has six headers and prints landscape; a list
    // with one or two headers prints portrait.
    return sheet.columnHeaders.size() > 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The title block; returns the height it took.
int PaintTitle(QPainter& p, const QRect& page, const PrintSheet& sheet) {
    QFont title = p.font();
    title.setPointSize(18);
    title.setBold(true);
    p.setFont(title);
    // Both lines of the block take one and a half times their font's line height, so the block's
    // height follows the point sizes.
    const int titleHeight = p.fontMetrics().height() * 3 / 2;
    p.drawText(QRect(page.left(), page.top(), page.width(), titleHeight), Qt::AlignCenter, Q(sheet.title));
    QFont line = title;
    line.setPointSize(10);
    line.setBold(false);
    p.setFont(line);
    const int lineHeight = p.fontMetrics().height() * 3 / 2;
    p.drawText(QRect(page.left(), page.top() + titleHeight, page.width(), lineHeight), Qt::AlignCenter,
               Q(sheet.subtitle));
    return titleHeight + lineHeight;
}

// One row of boxed texts.
void PaintRow(QPainter& p, int top, int height, const std::vector<int>& lefts, int right,
              const std::vector<std::string>& texts, int textFlags) {
    for (std::size_t c = 0; c < lefts.size(); ++c) {
        // The last column has no next left edge and runs to the right edge of the area.
        const int next = c + 1 < lefts.size() ? lefts[c + 1] : right;
        const QRect box(lefts[c], top, next - lefts[c], height);
        p.drawRect(box);
        // Every column gets its box even when the row has fewer texts; text is inset 4 px across
        // and 2 px down and wraps inside the box.
        if (c < texts.size()) p.drawText(box.adjusted(4, 2, -4, -2), textFlags | Qt::TextWordWrap, Q(texts[c]));
    }
}

// Paints the sheet from a fresh page; long tables go on over new pages.
void PaintSheet(QPagedPaintDevice& printer, QPainter& p, const PrintSheet& sheet) {
    // All sizes are in device pixels from the vertical logical dpi; millimetres below are
    // converted as dpi * mm / 25.
    const int dpi = printer.logicalDpiY();
    const QRect page = printer.pageLayout().paintRectPixels(dpi);
    const QRect area(0, 0, page.width(), page.height());
    const bool labelled = !sheet.rowHeaders.empty();
    const int columns = static_cast<int>(sheet.columnHeaders.size());
    // A sheet without column headers paints nothing, though PaintSheets has already given it a
    // page.
    if (columns == 0) return;
    QFont body = p.font();
    body.setPointSize(10);
    // Row labels take a narrower column, wide enough for the longest label
    // (a class name) up to a quarter of the page; a one-column list takes the width.
    int labelWidth = 0;
    if (labelled) {
        p.setFont(body);
        int widest = 0;
        for (const std::string& label : sheet.rowHeaders)
            widest = std::max(widest, p.fontMetrics().horizontalAdvance(Q(label)));
        const int padding = dpi * 3 / 25;  // 3 mm
        // With a 2000 px wide area and six columns the label column stays between 166 px (2000 /
        // 12) and 500 px (2000 / 4); a widest label of 300 px plus padding lands inside that range
        // and is used as it is.
        labelWidth = std::clamp(widest + padding, area.width() / (2 * columns), area.width() / 4);
    }
    const int cellColumns = labelled ? columns - 1 : columns;
    std::vector<int> lefts;
    if (labelled) lefts.push_back(area.left());
    for (int c = 0; c < cellColumns; ++c)
        lefts.push_back(area.left() + labelWidth + (area.width() - labelWidth) * c / std::max(cellColumns, 1));

    // At the PDF writer's 600 dpi this is 192 px, and the maximum below is 600 px.
    const int minRow = dpi * 8 / 25;   // 8 mm
    const int maxRow = dpi * 25 / 25;  // 25 mm
    const int rows = static_cast<int>(sheet.cells.size());
    std::size_t next = 0;
    bool firstPage = true;
    do {
        if (!firstPage) printer.newPage();
        int top = area.top();
        if (firstPage) top += PaintTitle(p, area, sheet);
        firstPage = false;
        p.setFont(body);
        // Counts how many minimum-height rows fit below the title or top edge and keeps one back
        // for the header row: an area 6600 px high with a 400 px title at 600 dpi gives 6200 / 192
        // - 1 = 31.
        const int fit = (area.bottom() - top) / minRow - 1;
        // At least one row per page so every page moves the table on, and never more than the rows
        // still left.
        const int pageRows = std::min<int>(std::max(fit, 1), rows - static_cast<int>(next));
        // Spreads the free height over the page's rows plus the header, then clamps to 8–25 mm:
        // five rows in 6200 px give 1033 px, cut to 600 px, so short tables get taller rows
        // without filling the page.
        const int rowHeight = std::clamp((area.bottom() - top) / (pageRows + 1), minRow, maxRow);
        QFont header = body;
        header.setBold(true);
        p.setFont(header);
        // The header row keeps the minimum height, whatever height the body rows get.
        PaintRow(p, top, minRow, lefts, area.right(), sheet.columnHeaders, Qt::AlignCenter);
        top += minRow;
        p.setFont(body);
        const int flags = labelled ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
        for (int r = 0; r < pageRows; ++r, ++next) {
            std::vector<std::string> texts;
            // A row without a matching row header gets an empty label, so its cells stay in their
            // columns.
            if (labelled) texts.push_back(next < sheet.rowHeaders.size() ? sheet.rowHeaders[next] : "");
            texts.insert(texts.end(), sheet.cells[next].begin(), sheet.cells[next].end());
            PaintRow(p, top, rowHeight, lefts, area.right(), texts, flags);
            top += rowHeight;
        }
    } while (next < sheet.cells.size());
}

}  // namespace

void SetUpPrinter(QPagedPaintDevice& printer, const PrintSheet& first) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The orientation comes from the first sheet only and is used for all sheets painted on this
    // device.
    printer.setPageOrientation(OrientationOf(first));
    printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

bool PaintSheets(QPagedPaintDevice& printer, const std::vector<PrintSheet>& sheets) {
    if (sheets.empty()) return false;
    QPainter p;
    if (!p.begin(&printer)) return false;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // QPainter::begin already opens the first page, so only later sheets ask for a new one.
        if (i > 0) printer.newPage();
        PaintSheet(printer, p, sheets[i]);
    }
    // The result of QPainter::end is what the caller gets, so a device that fails on finishing
    // reports false.
    return p.end();
}

bool WriteSheetsPdf(const std::vector<PrintSheet>& sheets, const QString& file) {
    if (sheets.empty()) return false;
    // The PDF is built in memory so the file is only written once the whole document exists.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(600);
        writer.setTitle(Q(sheets.front().title));
        SetUpPrinter(writer, sheets.front());
        if (!PaintSheets(writer, sheets)) return false;
    }
    const QByteArray& bytes = pdf.data();
    // An empty buffer counts as a failure, and the file is left untouched.
    return !bytes.isEmpty() &&
           WriteFileAtomically(file.toStdString(), std::string_view(bytes.constData(), bytes.size())).ok();
}

void PrintSheets(QWidget* parent, const std::vector<PrintSheet>& sheets) {
    if (sheets.empty()) return;
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer, sheets.front());
    QPrintDialog dialog(&printer, parent);
    // Pages are painted only when the dialog is accepted; cancelling prints nothing.
    if (dialog.exec() == QDialog::Accepted) PaintSheets(printer, sheets);
}

void PreviewSheets(QWidget* parent, const std::vector<PrintSheet>& sheets) {
    if (sheets.empty()) return;
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer, sheets.front());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QString::fromUtf8("打印预览"));
    // The preview asks for pages through paintRequested whenever it redraws; the lambda holds
    // sheets by reference, which stays valid because exec blocks until the dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&sheets](QPrinter* target) { PaintSheets(*target, sheets); });
    dialog.exec();
}

}  // namespace kestrin::ui
