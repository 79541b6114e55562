// "课程同步" (CSynCouDlg): rows of classes and courses taught at the same
// slots. Rows are edited here and replace the project's rows on "保存".
#pragma once

#include "common/prompter.h"
#include "editing/conditions/sync_courses.h"
#include "ui/pick_lists.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

namespace kestrin::ui {

class CSynCouDlg final : public QDialog {
    Q_OBJECT
public:
    CSynCouDlg(SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr);

    SyncCourseSession& session() { return session_; }
    ClassCheckList* classes() const { return classes_; }
    QComboBox* courseBox() const { return courses_; }
    QTableWidget* table() const { return table_; }
    // "添加": the ticked classes (or the clicked one) with the chosen course
    // into the selected row.
    void addChosen();
    bool save();
    // Closing asks about unsaved rows first.
    void reject() override;

private:
    void redraw();
    void cellEdited(QTableWidgetItem* item);

    SyncCourseSession session_;
    ClassCheckList* classes_ = nullptr;
    QComboBox* courses_ = nullptr;
    QTableWidget* table_ = nullptr;
};

}  // namespace kestrin::ui
