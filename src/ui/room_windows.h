// The public rooms' windows: one room's week ("公共教室课表") and the
// rooms' loads ("公共教室课时统计").
#pragma once

#include "model/school_model.h"

#include <QComboBox>
#include <QDialog>
#include <QTableWidget>

namespace kestrin::ui {

// Shows one public room's week as a grid of periods by days; it keeps a reference to the model, so
// the model must outlive the window.
class CRoomTabDlg final : public QDialog {
    Q_OBJECT
public:
    CRoomTabDlg(const SchoolModel& model, QWidget* parent = nullptr);
    QComboBox* roomBox() const { return rooms_; }
    QTableWidget* grid() const { return grid_; }

private:
    void showRoom();
    const SchoolModel& model_;
    QComboBox* rooms_ = nullptr;
    QTableWidget* grid_ = nullptr;
};

// Lists each public room's capacity, weekly lessons, busiest slot and users; the list is filled
// once, in the constructor.
class CRoomCountDlg final : public QDialog {
    Q_OBJECT
public:
    CRoomCountDlg(const SchoolModel& model, QWidget* parent = nullptr);
    QTableWidget* list() const { return list_; }

private:
    QTableWidget* list_ = nullptr;
};

}  // namespace kestrin::ui
