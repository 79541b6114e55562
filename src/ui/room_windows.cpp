/*
 * Two read-only windows on the public rooms. CRoomTabDlg shows the week of the room picked in its
 * box and rebuilds the grid from BuildRoomWeek on each pick; the box lists the model's rooms in
 * order, so its index is also the room's index in the model. CRoomCountDlg fills a report table
 * with each room's usage once, when it is built.
 */
#include "ui/room_windows.h"

#include "reports/report_views.h"
#include "ui/clipboard_commands.h"
#include "ui/report_list.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrin::ui {

CRoomTabDlg::CRoomTabDlg(const SchoolModel& model, QWidget* parent) : QDialog(parent), model_(model) {
    setWindowTitle(QString::fromUtf8("公共教室课表"));
    rooms_ = new QComboBox(this);
    for (const PublicRoom& r : model.rooms) rooms_->addItem(Utf8(r.name));
    grid_ = new QTableWidget(this);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    EnableBlockCopy(grid_);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QString::fromUtf8("公共教室"), this));
    top->addWidget(rooms_);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_);
    resize(900, 600);
    // The lambda ignores the signal's index and rereads the current one; every pick redraws the
    // whole grid.
    connect(rooms_, &QComboBox::currentIndexChanged, this, [this] { showRoom(); });
    showRoom();
}

void CRoomTabDlg::showRoom() {
    grid_->clear();
    const PublicRoom* room = nullptr;
    const int index = rooms_->currentIndex();
    // An index out of range, such as -1 when the model has no rooms, leaves the grid empty.
    if (index >= 0 && index < static_cast<int>(model_.rooms.size())) room = &model_.rooms[index];
    if (!room) {
        grid_->setRowCount(0);
        grid_->setColumnCount(0);
        return;
    }
    const RoomWeek week = BuildRoomWeek(model_, *room);
    grid_->setColumnCount(week.days);
    grid_->setRowCount(week.periods);
    // Days and periods count from 1 here, with kDayNames indexed from 1, while grid rows and
    // columns start at 0; hence d - 1 and p - 1.
    for (int d = 1; d <= week.days; ++d)
        grid_->setHorizontalHeaderItem(d - 1, new QTableWidgetItem(Utf8(std::string(kDayNames[d]))));
    for (int p = 1; p <= week.periods; ++p) {
        grid_->setVerticalHeaderItem(p - 1, new QTableWidgetItem(QString::fromUtf8("第%1节").arg(p)));
        for (int d = 1; d <= week.days; ++d) {
            // week.cells is indexed day first, then period, while the grid has periods as rows and
            // days as columns.
            auto* item = new QTableWidgetItem(Utf8(week.cells[d - 1][p - 1]));
            item->setTextAlignment(Qt::AlignCenter);
            item->setToolTip(item->text());
            grid_->setItem(p - 1, d - 1, item);
        }
    }
}

CRoomCountDlg::CRoomCountDlg(const SchoolModel& model, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("公共教室课时统计"));
    list_ = MakeReportTable({QString::fromUtf8("公共教室"), QString::fromUtf8("容量"), QString::fromUtf8("周课时"),
                             QString::fromUtf8("同时上课班级最多"), QString::fromUtf8("使用班级及课时")},
                            this);
    std::vector<QStringList> rows;
    for (const RoomUsage& r : RoomUsages(model))
        rows.push_back({Utf8(r.room), QString::number(r.capacity), QString::number(r.lessons),
                        QString::number(r.busiestSlot), Utf8(r.detail)});
    FillReportTable(list_, rows);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    resize(860, 420);
}

}  // namespace kestrin::ui
