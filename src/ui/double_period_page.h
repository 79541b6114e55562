// Page 2, "连堂设置" (CLinkCouDlg): the ticked classes' courses with their
// weekly hours and double periods; a count chosen for a course applies to
// every ticked class that has the course.
#pragma once

#include "common/prompter.h"
#include "editing/conditions/double_periods.h"
#include "ui/page.h"
#include "ui/pick_lists.h"

#include <QComboBox>
#include <QPushButton>

namespace kestrin::ui {

class CLinkCouDlg final : public Page {
    Q_OBJECT
public:
    CLinkCouDlg(SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr);
    void refresh() override;

    ClassCheckList* classes() const { return classes_; }
    QComboBox* courseBox() const { return courses_; }
    QComboBox* countBox() const { return counts_; }
    QPushButton* setButton() const { return set_; }
    QTableWidget* table() const { return table_; }

private:
    void redraw();

    DoublePeriodSession session_;
    ClassCheckList* classes_ = nullptr;
    QComboBox* courses_ = nullptr;
    QComboBox* counts_ = nullptr;
    QPushButton* set_ = nullptr;
    QTableWidget* table_ = nullptr;
};

}  // namespace kestrin::ui
