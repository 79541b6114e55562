/*
 * One page type serves blocked slots of either classes or teachers, chosen by owner. Only the
 * matching list is created; the other pointer stays null, and recordChange, refresh and
 * ticksChanged test it to tell the pages apart. Grid gestures and the unlock button run through
 * recordChange as one history step, then redraw paints the caption and week from the session. List
 * ticks reach the session through ticksChanged.
 */
#include "ui/blocked_slots_page.h"

#include "editing/teacher_filter.h"
#include "ui/help_pages.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kestrin::ui {

BlockedSlotsPage::BlockedSlotsPage(SchoolModel& model, Prompter& prompter, SlotOwner owner, QWidget* parent)
    : Page(parent), model_(model), session_(model, prompter, owner) {
    QWidget* list = nullptr;
    if (owner == SlotOwner::Class) {
        classes_ = new ClassCheckList(model, this);
        connect(classes_, &ClassCheckList::classClicked, this, &BlockedSlotsPage::showRow);
        connect(classes_, &ClassCheckList::ticksChanged, this, &BlockedSlotsPage::ticksChanged);
        list = classes_;
    } else {
        teachers_ = new TeacherPickList(model, true, this);
        connect(teachers_, &TeacherPickList::teacherClicked, this, &BlockedSlotsPage::showRow);
        connect(teachers_, &TeacherPickList::ticksChanged, this, &BlockedSlotsPage::ticksChanged);
        list = teachers_;
    }
    // A fixed width keeps the name list narrow so the week grid takes the rest of the row.
    list->setMaximumWidth(200);
    caption_ = MakeCaption(QString(), this);
    caption_->setWordWrap(true);
    grid_ = new SlotPaintGrid(this);
    unlock_ = new QPushButton(QString::fromUtf8("解除锁定"), this);
    auto* help = new QPushButton(QString::fromUtf8("帮助"), this);
    auto* note =
        new QLabel(QString::fromUtf8("点击或拖过节次设为“不排”，再点一次取消；点星期或节次的表头整列、整行设置。"
                                     "勾选多个时对所有勾选的一起设置。"),
                   this);
    note->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->addWidget(caption_, 1);
    top->addWidget(unlock_);
    top->addWidget(help);
    auto* right = new QVBoxLayout;
    right->addLayout(top);
    right->addWidget(note);
    right->addWidget(grid_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list);
    layout->addLayout(right, 1);

    // Every grid gesture follows one order: the edit runs through recordChange, then the page
    // repaints whether or not anything changed.
    connect(grid_, &SlotPaintGrid::cellsPainted, this, [this](const std::vector<Slot>& cells) {
        recordChange([&] { return session_.paint(cells); });
        redraw();
    });
    connect(grid_, &SlotPaintGrid::dayClicked, this, [this](int day) {
        recordChange([&] { return session_.toggleDay(day); });
        redraw();
    });
    connect(grid_, &SlotPaintGrid::periodClicked, this, [this](int period) {
        recordChange([&] { return session_.togglePeriod(period); });
        redraw();
    });
    connect(unlock_, &QPushButton::clicked, this, [this] {
        recordChange([&] { return session_.unlock(); });
        redraw();
    });
    connect(help, &QPushButton::clicked, this, [] { OpenHelpPage(help::kConditions); });
    refresh();
}

void BlockedSlotsPage::recordChange(const std::function<bool()>& edit) {
    // Blocked slots are slot marks of the classes or teachers, with the timetables they clear.
    record(classes_ ? "班级不排" : "教师不排", ModelSection::Classes | ModelSection::Teachers, edit);
}

void BlockedSlotsPage::refresh() {
    if (classes_) classes_->refresh();
    // Teacher names are set anew from all groups, so teachers added or renamed since the last
    // refresh appear.
    if (teachers_) teachers_->setNames(TeachersOfGroup(model_, kAllGroups));
    const std::vector<std::string> shown = classes_ ? classes_->shown() : teachers_->shown();
    // When the session's current class or teacher no longer exists in the model, the first listed
    // name takes its place, or an empty name when the list is empty.
    const bool gone = session_.owner() == SlotOwner::Class ? !model_.FindClass(session_.current())
                                                           : !model_.FindTeacher(session_.current());
    if (gone) session_.select(shown.empty() ? std::string() : shown.front());
    // Ticks are read again after the lists were refilled; this also repaints the page.
    ticksChanged();
}

void BlockedSlotsPage::showRow(const QString& name) {
    session_.select(name.toStdString());
    // Only the teacher list is told of the selection here.
    if (teachers_) teachers_->select(name);
    redraw();
}

void BlockedSlotsPage::ticksChanged() {
    session_.setTicked(classes_ ? classes_->ticked() : teachers_->ticked());
    redraw();
}

void BlockedSlotsPage::redraw() {
    caption_->setText(qs(session_.caption()));
    // Texts are indexed period then day from 0, while the session counts both from 1.
    std::vector<std::vector<std::string>> texts(session_.periods(), std::vector<std::string>(session_.days()));
    for (int p = 1; p <= session_.periods(); ++p)
        for (int d = 1; d <= session_.days(); ++d) texts[p - 1][d - 1] = session_.cellText(d, p);
    grid_->showWeek(session_.rowLabels(), session_.days(), texts);
}

}  // namespace kestrin::ui
