/*
 * Two dialogs that edit the model's public rooms. CInputRoomDlg adds, changes and deletes rooms
 * through the public-room functions, which take the prompter and return whether they acted; the
 * table is redrawn from the model only when they did. CMaxCntDlg lists the courses of the classes
 * ticked on its left, lets courses be ticked in the first column and binds them to the room chosen
 * in its box. Each of its redraws rebuilds the rows with every tick cleared.
 */
#include "ui/room_dialogs.h"

#include "editing/conditions/public_rooms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrin::ui {
namespace {

QPushButton* Button(const char* text, QWidget* parent) { return new QPushButton(QString::fromUtf8(text), parent); }

}  // namespace

CInputRoomDlg::CInputRoomDlg(SchoolModel& model, Prompter& prompter, QWidget* parent)
    : QDialog(parent), model_(model), prompter_(prompter) {
    setWindowTitle(QString::fromUtf8("公共教室维护"));
    resize(560, 420);
    rooms_ = MakeTable({"教室名称", "容量（班）"}, this);
    name_ = new QLineEdit(this);
    name_->setPlaceholderText(QString::fromUtf8(kRoomNameHint));
    capacity_ = new QLineEdit(this);
    capacity_->setPlaceholderText(QString::fromUtf8(kRoomCapacityHint));
    QPushButton* add = Button("添加", this);
    QPushButton* change = Button("修改", this);
    QPushButton* remove = Button("删除", this);
    QPushButton* close = Button("关闭", this);
    auto* edits = new QHBoxLayout;
    // The name box gets twice the stretch of the capacity box.
    edits->addWidget(name_, 2);
    edits->addWidget(capacity_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(change);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8("容量是同一节次能在这间教室上课的班级数。"), this));
    layout->addWidget(rooms_, 1);
    layout->addLayout(edits);
    layout->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, &CInputRoomDlg::addRoom);
    connect(change, &QPushButton::clicked, this, &CInputRoomDlg::changeRoom);
    connect(remove, &QPushButton::clicked, this, &CInputRoomDlg::deleteRoom);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Clicking a row copies its name and capacity into the edit boxes, so a change starts from the
    // room's current values.
    connect(rooms_, &QTableWidget::cellClicked, this, [this](int row) {
        name_->setText(rooms_->item(row, 0)->text());
        capacity_->setText(rooms_->item(row, 1)->text());
    });
    redraw();
}

// The current row's room name, or an empty string when no row is current; change and delete
// receive it as the room to act on.
std::string CInputRoomDlg::selectedRoom() const {
    const int row = rooms_->currentRow();
    return row >= 0 && rooms_->item(row, 0) ? rooms_->item(row, 0)->text().toStdString() : std::string();
}

bool CInputRoomDlg::addRoom() {
    // Both fields are trimmed, so surrounding spaces never reach the model.
    const bool added = AddPublicRoom(model_, name_->text().trimmed().toStdString(),
                                     capacity_->text().trimmed().toStdString(), prompter_);
    if (added) redraw();
    return added;
}

bool CInputRoomDlg::changeRoom() {
    // The room to change is taken from the selected row rather than the name box, so the name box
    // can carry the new name.
    const bool changed = ChangePublicRoom(model_, selectedRoom(), name_->text().trimmed().toStdString(),
                                          capacity_->text().trimmed().toStdString(), prompter_);
    if (changed) redraw();
    return changed;
}

bool CInputRoomDlg::deleteRoom() {
    const bool deleted = DeletePublicRoom(model_, selectedRoom(), prompter_);
    if (deleted) redraw();
    return deleted;
}

void CInputRoomDlg::redraw() {
    std::vector<std::vector<std::string>> rows;
    // Rows follow the model's room order, with the capacity written as a plain number.
    for (const PublicRoom& r : model_.rooms) rows.push_back({r.name, std::to_string(r.capacity)});
    FillTable(rooms_, rows);
}

CMaxCntDlg::CMaxCntDlg(SchoolModel& model, Prompter& prompter, QWidget* parent)
    : QDialog(parent), model_(model), prompter_(prompter) {
    setWindowTitle(QString::fromUtf8("公共教室设置"));
    resize(820, 520);
    classes_ = new ClassCheckList(model, this);
    classes_->setMaximumWidth(190);
    entries_ = MakeTable({"班级", "课程", "周课时", "课程容量", "公共教室"}, this);
    room_ = new QComboBox(this);
    for (const std::string& r : RoomChoices(model)) room_->addItem(qs(r));
    QPushButton* ok = Button("确定", this);
    QPushButton* close = Button("关闭", this);
    auto* tools = new QHBoxLayout;
    tools->addWidget(room_, 1);
    tools->addWidget(ok);
    tools->addWidget(close);
    auto* right = new QVBoxLayout;
    right->addWidget(
        new QLabel(QString::fromUtf8("勾选班级和课程，选择教室后点“确定”；选择“解绑教室”取消绑定。"), this));
    right->addWidget(entries_, 1);
    right->addLayout(tools);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(classes_);
    layout->addLayout(right, 1);

    connect(classes_, &ClassCheckList::ticksChanged, this, &CMaxCntDlg::redraw);
    connect(ok, &QPushButton::clicked, this, &CMaxCntDlg::bindTicked);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    redraw();
}

int CMaxCntDlg::bindTicked() {
    std::vector<EntryRef> ticked;
    // Only rows whose first-column box is checked count; each becomes a pair of class name and
    // course, read from columns 0 and 1.
    for (int r = 0; r < entries_->rowCount(); ++r)
        if (entries_->item(r, 0)->checkState() == Qt::Checked)
            ticked.push_back({entries_->item(r, 0)->text().toStdString(), entries_->item(r, 1)->text().toStdString()});
    // The room is passed by the box's displayed text; the redraw that follows runs whether or not
    // anything changed and clears every tick.
    const int changed = BindEntries(model_, room_->currentText().toStdString(), ticked, prompter_);
    redraw();
    return changed;
}

void CMaxCntDlg::redraw() {
    std::vector<std::vector<std::string>> rows;
    // Rows come from the classes ticked in the left list, whose ticksChanged signal reruns this
    // redraw.
    for (const RoomBindingRow& r : RoomBindingRows(model_, classes_->ticked()))
        rows.push_back({r.className, r.course, r.hours, std::to_string(r.capacity), r.room});
    FillTable(entries_, rows);
    for (int r = 0; r < entries_->rowCount(); ++r) {
        QTableWidgetItem* item = entries_->item(r, 0);
        // Every row's first cell gets an unchecked box; bindTicked reads these boxes.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

}  // namespace kestrin::ui
