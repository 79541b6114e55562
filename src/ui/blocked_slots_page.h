// Pages 4 and 5, "班级不排" (CClsConsDlg) and "教师不排" (CTcConsDlg): the
// classes or teachers with check boxes on the left, the week of the clicked
// one on the right. Clicks, drags and header clicks on the week go to the
// page's session, which keeps the once-per-run question.
#pragma once

#include "common/prompter.h"
#include "editing/conditions/blocked_slots.h"
#include "ui/page.h"
#include "ui/pick_lists.h"
#include "ui/slot_paint_grid.h"

#include <QLabel>
#include <QPushButton>
#include <functional>

namespace kestrin::ui {

class BlockedSlotsPage : public Page {
    Q_OBJECT
public:
    BlockedSlotsPage(SchoolModel& model, Prompter& prompter, SlotOwner owner, QWidget* parent = nullptr);
    void refresh() override;

    BlockedSlotsSession& session() { return session_; }
    // The class list (class page) or the teacher list (teacher page); the other is null.
    ClassCheckList* classes() const { return classes_; }
    TeacherPickList* teachers() const { return teachers_; }
    SlotPaintGrid* grid() const { return grid_; }
    QPushButton* unlockButton() const { return unlock_; }
    QString caption() const { return caption_->text(); }
    // Shows the week of a class or teacher, as a click on its name does.
    void showRow(const QString& name);

private:
    void ticksChanged();
    void redraw();
    // Makes the page's change one step of the history.
    void recordChange(const std::function<bool()>& edit);

    SchoolModel& model_;
    BlockedSlotsSession session_;
    ClassCheckList* classes_ = nullptr;
    TeacherPickList* teachers_ = nullptr;
    QLabel* caption_ = nullptr;
    SlotPaintGrid* grid_ = nullptr;
    QPushButton* unlock_ = nullptr;
};

class CClsConsDlg final : public BlockedSlotsPage {
    Q_OBJECT
public:
    CClsConsDlg(SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr)
        : BlockedSlotsPage(model, prompter, SlotOwner::Class, parent) {}
};

class CTcConsDlg final : public BlockedSlotsPage {
    Q_OBJECT
public:
    CTcConsDlg(SchoolModel& model, Prompter& prompter, QWidget* parent = nullptr)
        : BlockedSlotsPage(model, prompter, SlotOwner::Teacher, parent) {}
};

}  // namespace kestrin::ui
