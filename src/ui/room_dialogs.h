// The public-room dialogs: "公共教室维护" (CInputRoomDlg) keeps the rooms
// and their capacities, "公共教室设置" (CMaxCntDlg) binds courses of the
// ticked classes to a room or unbinds them.
#pragma once

#include "common/prompter.h"
#include "ui/pick_lists.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace kestrin::ui {

class CInputRoomDlg final : public QDialog {
    Q_OBJECT
public:
    CInputRoomDlg(SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr);

    QTableWidget* rooms() const { return rooms_; }
    QLineEdit* nameBox() const { return name_; }
    QLineEdit* capacityBox() const { return capacity_; }
    bool addRoom();
    bool changeRoom();
    bool deleteRoom();

private:
    void redraw();
    std::string selectedRoom() const;

    SchoolModel& model_;
    Prompter& prompter_;
    QTableWidget* rooms_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* capacity_ = nullptr;
};

class CMaxCntDlg final : public QDialog {
    Q_OBJECT
public:
    CMaxCntDlg(SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr);

    ClassCheckList* classes() const { return classes_; }
    // The courses of the ticked classes; the first column's box ticks a course.
    QTableWidget* entries() const { return entries_; }
    QComboBox* roomBox() const { return room_; }
    // "确定": the ticked courses to the chosen room (or unbound).
    int bindTicked();

private:
    void redraw();

    SchoolModel& model_;
    Prompter& prompter_;
    ClassCheckList* classes_ = nullptr;
    QTableWidget* entries_ = nullptr;
    QComboBox* room_ = nullptr;
};

}  // namespace kestrin::ui
