/*
 * Lists the school's copies on the server, one row per entry of the CopyList in the same order,
 * with the storage quota and space left below, and lets the officer pick one. chosen() maps the
 * current row back to that copy's number. The window keeps a reference to the list, so the list
 * must outlive it.
 */
#include "ui/download_window.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrin::ui {

DownloadWindow::DownloadWindow(const cloud::CopyList& list, QWidget* parent) : QDialog(parent), list_(list) {
    setWindowTitle(QString::fromUtf8("下载"));
    table_ = new QTableWidget(static_cast<int>(list.copies.size()), 4, this);
    table_->setHorizontalHeaderLabels({QString::fromUtf8("编号"), QString::fromUtf8("上传时间"),
                                       QString::fromUtf8("大小"), QString::fromUtf8("计算机")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    for (int row = 0; row < table_->rowCount(); ++row) {
        const auto& c = list.copies[static_cast<std::size_t>(row)];
        // The stored time is seconds since the epoch, shown in local time.
        QString time = QDateTime::fromSecsSinceEpoch(c.time).toString("yyyy-MM-dd HH:mm:ss");
        const QString cells[] = {QString::number(c.number), time, QString::fromStdString(cloud::MegabytesText(c.size)),
                                 QString::fromStdString(c.machine)};
        for (int col = 0; col < 4; ++col) table_->setItem(row, col, new QTableWidgetItem(cells[col]));
    }
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);
    // The first row starts selected, so accepting at once picks a copy.
    if (table_->rowCount() > 0) table_->selectRow(0);
    auto* space = new QLabel(QString::fromStdString("学校的存储空间 " + cloud::MegabytesText(list.quota) + "，还剩 " +
                                                    cloud::MegabytesText(list.left) + "。"),
                             this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* download = buttons->addButton(QString::fromUtf8("下载到文件…"), QDialogButtonBox::AcceptRole);
    // With no copies the download button stays disabled, leaving only cancel.
    download->setEnabled(table_->rowCount() > 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click on any cell accepts, just as the button does.
    connect(table_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(space);
    layout->addWidget(buttons);
    resize(640, 360);
}

std::int64_t DownloadWindow::chosen() const {
    int row = table_->currentRow();
    // Rows match copies by index; 0 means no row is current.
    return row < 0 ? 0 : list_.copies[static_cast<std::size_t>(row)].number;
}

}  // namespace kestrin::ui
