/*
 * Helpers shared by the report windows: read-only, block-copyable tables and the refilling of
 * their rows, filter boxes whose first entry means "all", and the choice of an export file and
 * opening of its folder. Each name in a filter box is stored as item data, which ChosenFilter
 * reads back; the first entry carries no data and maps to no filter.
 */
#include "ui/report_list.h"

#include "ui/clipboard_commands.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QHeaderView>
#include <QUrl>

namespace kestrin::ui {

QTableWidget* MakeReportTable(const QStringList& headers, QWidget* parent) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(true);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(30);
    table->horizontalHeader()->setStretchLastSection(true);
    EnableBlockCopy(table);
    return table;
}

// Reads the modifiers at the moment of the call, so it reflects the keys held during a click only
// when called from that click's handler.
bool IsPlainClick() { return !(QApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier)); }

void FillReportTable(QTableWidget* table, const std::vector<QStringList>& rows) {
    // Dropping to zero rows first discards every old item, so a new row with fewer fields than the
    // old one keeps no stale cells.
    table->setRowCount(0);
    table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        // Fields beyond the column count are dropped; missing fields leave their cells empty.
        for (int c = 0; c < rows[r].size() && c < table->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(rows[r][c]);
            item->setToolTip(rows[r][c]);
            table->setItem(r, c, item);
        }
    }
}

QComboBox* MakeFilterBox(const char* all, const std::vector<std::string>& names, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->addItem(QString::fromUtf8(all));
    for (const std::string& name : names) box->addItem(Utf8(name), Utf8(name));
    return box;
}

std::optional<std::string> ChosenFilter(const QComboBox* box) {
    // Index 0 is the "all" entry and -1 means an empty box; both give no filter.
    if (box->currentIndex() <= 0) return std::nullopt;
    return box->currentData().toString().toStdString();
}

std::optional<std::filesystem::path> AskExportFile(QWidget* parent) {
    const QString file = QFileDialog::getSaveFileName(parent, QString::fromUtf8("导出到excel"), QString(),
                                                      QString::fromUtf8("EXCEL(*.xls *.xlsx)"));
    if (file.isEmpty()) return std::nullopt;
    return std::filesystem::path(file.toStdString());
}

void OpenExportFolder(const std::optional<ListExportResult>& result) {
    if (!result || !result->openRequested) return;
    const std::filesystem::path folder = result->path.parent_path();
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
}

}  // namespace kestrin::ui
