/*
 * Lists a folder's restorable backups in a sortable two-column table, records the clicked backup's
 * path and accepts; files that could not be read are named in a label below the table. The window
 * is widened so the longest name fits, and each resize gives the second column a sixth of the
 * width.
 */
#include "ui/restore_dialog.h"

#include "persist/backup.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace kestrin::ui {

CRestoreDlg::CRestoreDlg(const std::filesystem::path& backupFolder, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("恢复备份文件"));
    table_ = new QTableWidget(0, 2, this);
    table_->setHorizontalHeaderLabels({QString::fromUtf8("文件名"), QString::fromUtf8("恢复")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(30);
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table_->setTextElideMode(Qt::ElideMiddle);
    const BackupListing listing = ListRestorableBackups(backupFolder);
    const std::vector<BackupEntry>& backups = listing.backups;
    table_->setRowCount(static_cast<int>(backups.size()));
    int longestName = 0;
    for (int row = 0; row < static_cast<int>(backups.size()); ++row) {
        auto* name = new QTableWidgetItem(QString::fromStdString(backups[row].name));
        // The full path rides in the name item's user data, so it stays with its row after sorting
        // reorders the table.
        name->setData(Qt::UserRole, QString::fromStdString(backups[row].file.string()));
        name->setToolTip(QString::fromStdString(backups[row].file.string()));
        // Measured with the table's own font, for the window width worked out below.
        longestName = std::max(longestName, table_->fontMetrics().horizontalAdvance(name->text()));
        table_->setItem(row, 0, name);
        auto* restore = new QTableWidgetItem(QString::fromUtf8("恢复"));
        restore->setTextAlignment(Qt::AlignCenter);
        restore->setForeground(QColor(0, 102, 204));
        table_->setItem(row, 1, restore);
    }
    // A header click sorts by that column; a second click reverses the order.
    table_->setSortingEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    // Files that do not open as projects are left out, and the user is told.
    QStringList notes;
    for (const UnreadableBackup& u : listing.unreadable) notes << QString::fromStdString(UnreadableBackupNote(u));
    if (!notes.isEmpty()) {
        auto* skipped = new QLabel(notes.join('\n'), this);
        skipped->setWordWrap(true);
        layout->addWidget(skipped);
    }
    // Wide enough that the name column (five sixths) shows every name whole.
    constexpr int kCellPadding = 24;
    // Example: a longest name of 400 px gives (400 + 24) * 6 / 5 = 508, plus the scroll bar, both
    // frame edges and both margins; the window is never narrower than 540 px.
    const int namesWidth = (longestName + kCellPadding) * 6 / 5 + table_->verticalScrollBar()->sizeHint().width() +
                           2 * table_->frameWidth() + layout->contentsMargins().left() +
                           layout->contentsMargins().right();
    resize(std::max(540, namesWidth), 420);
    // A click on any cell chooses the row; the path is read from column 0, which sorting keeps
    // with its own row.
    connect(table_, &QTableWidget::cellClicked, this, [this](int row, int) {
        chosen_ = table_->item(row, 0)->data(Qt::UserRole).toString().toStdString();
        accept();
    });
}

void CRestoreDlg::resizeEvent(QResizeEvent* event) {
    // The base handler runs first so that width() is the new size; for example, a 600 px window
    // gives the restore column 100 px and the name column the rest.
    QDialog::resizeEvent(event);
    // The name column takes the rest of the width (about five sixths).
    table_->setColumnWidth(1, width() / 6);
}

}  // namespace kestrin::ui
