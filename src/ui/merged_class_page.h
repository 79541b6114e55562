// Page 3, "合班设置" (CComDlg): a teacher, one of the teacher's courses and
// the ticked classes make a merged group; the groups are listed on the right.
#pragma once

#include "common/prompter.h"
#include "editing/conditions/merged_classes.h"
#include "ui/page.h"
#include "ui/pick_lists.h"

#include <QComboBox>
#include <QPushButton>

namespace kestrin::ui {

class CComDlg final : public Page {
    Q_OBJECT
public:
    CComDlg(SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr);
    void refresh() override;

    TeacherPickList* teachers() const { return teachers_; }
    QComboBox* courseBox() const { return courses_; }
    ClassCheckList* classes() const { return classes_; }
    QTableWidget* groups() const { return groups_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }

private:
    void listCourses();
    void redraw();

    SchoolModel& model_;
    MergedClassSession session_;
    TeacherPickList* teachers_ = nullptr;
    QComboBox* courses_ = nullptr;
    ClassCheckList* classes_ = nullptr;
    QTableWidget* groups_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
};

}  // namespace kestrin::ui
