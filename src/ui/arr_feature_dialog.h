// "排课特征(课程不排)": the placement grades of class courses. The window
// shows what its core session (PlacementGradeSession) holds and forwards
// every click to it.
#pragma once

#include "editing/rule_dialogs/placement_grades.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>

namespace kestrin::ui {

class CArrFeatureDlg final : public QDialog {
    Q_OBJECT
public:
    CArrFeatureDlg(SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr);

    PlacementGradeSession& session() { return session_; }
    QTableWidget* grades() const { return grades_; }
    QTableWidget* classes() const { return classes_; }
    QTableWidget* courses() const { return courses_; }
    // A row per period, a column per day.
    QTableWidget* grid() const { return grid_; }
    QComboBox* dayBox() const { return day_; }
    QComboBox* periodBox() const { return period_; }
    QComboBox* stateBox() const { return state_; }
    QPushButton* batchButton() const { return batch_; }

private:
    void redraw();
    QPushButton* addButton(const char* text, QLayout* layout);

    PlacementGradeSession session_;
    QTableWidget* grades_ = nullptr;
    QTableWidget* classes_ = nullptr;
    QTableWidget* courses_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QComboBox* day_ = nullptr;
    QComboBox* period_ = nullptr;
    QComboBox* state_ = nullptr;
    QPushButton* batch_ = nullptr;
};

}  // namespace kestrin::ui
