// Page 1, "互斥设置" (CSetRejectDlg): the teacher list on the left, the
// pairs of teachers who never teach at the same time on the right.
#pragma once

#include "common/prompter.h"
#include "editing/conditions/exclusions.h"
#include "ui/page.h"
#include "ui/pick_lists.h"

#include <QLabel>
#include <QPushButton>

namespace kestrin::ui {

class CSetRejectDlg final : public Page {
    Q_OBJECT
public:
    CSetRejectDlg(SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr);
    void refresh() override;

    TeacherPickList* teachers() const { return teachers_; }
    QTableWidget* pairs() const { return pairs_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }
    QString caption() const { return caption_->text(); }

private:
    void redraw();

    ExclusionSession session_;
    QLabel* caption_ = nullptr;
    TeacherPickList* teachers_ = nullptr;
    QTableWidget* pairs_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
};

}  // namespace kestrin::ui
