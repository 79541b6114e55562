/*
 * Builds the shared layout of the two maximum windows and their two subclasses. Each subclass
 * makes its own list tables, then calls the template build, which binds its session to the reset,
 * close-check and title callbacks before the private build lays out the panel, title line and
 * buttons. Every click goes to the session first and then to redraw, which repaints the subclass
 * lists, the panel and the title in that order.
 */
#include "ui/maxima_dialogs.h"

#include "ui/check_tables.h"
#include "ui/help_pages.h"
#include "ui/pick_lists.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrin::ui {
namespace {

// Not auto-default, so pressing Enter in the window triggers none of these buttons; each is added
// to the given layout and parented to the window.
QPushButton* Button(const char* text, QWidget* parent, QLayout* layout) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setAutoDefault(false);
    layout->addWidget(button);
    return button;
}

}  // namespace

// The lists on the left, the maxima on the right, the title line and the
// buttons below.
void MaximaDialog::build(MaximaLists& lists, MaximaPanel::Values values, MaximaPanel::Choose choose,
                         QLayout* listLayout, const char* helpPage) {
    panel_ = new MaximaPanel(lists, std::move(values), std::move(choose), this);
    title_ = new QLineEdit(this);
    title_->setReadOnly(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The help button exists only when a help page was passed; the teacher window passes none, so
    // it has no help button.
    QPushButton* help = helpPage ? Button("帮助", this, buttons) : nullptr;
    QPushButton* reset = Button("重置", this, buttons);
    back_ = Button("返回", this, buttons);

    auto* top = new QHBoxLayout;
    // Stretch factors 3 and 2 give the lists three fifths of the width and the panel two fifths.
    top->addLayout(listLayout, 3);
    top->addWidget(panel_, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(title_);
    layout->addLayout(buttons);

    // A chosen value redraws the whole window, not only the panel, so the lists and title follow
    // the session as well.
    connect(panel_, &MaximaPanel::chosen, this, &MaximaDialog::redraw);
    connect(reset, &QPushButton::clicked, this, [this] {
        reset_();
        redraw();
    });
    if (help) connect(help, &QPushButton::clicked, this, [helpPage] { OpenHelpPage(helpPage); });
    // done(Rejected) bypasses the overridden reject, so 返回 closes without asking the session's
    // mayClose.
    connect(back_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    resize(960, 600);
}

void MaximaDialog::reject() {
    // When the session refuses, the window stays open.
    if (mayClose_()) QDialog::reject();
}

void MaximaDialog::redraw() {
    // The lists are painted before the panel and the title, all read from the session's current
    // state.
    paintLists();
    panel_->redraw();
    title_->setText(qs(titleText_()));
}

CCouHourDistDlg::CCouHourDistDlg(SchoolModel& model, Prompter& prompter, QWidget* parent)
    : MaximaDialog(parent), session_(model, prompter) {
    setWindowTitle(qs(kCourseMaximaCaption));
    classes_ = MakeTable({"班级"}, this);
    courses_ = MakeTable({"课程", "周课时", "晚课时", "早课时"}, this);
    auto* lists = new QHBoxLayout;
    lists->addWidget(classes_, 1);
    lists->addWidget(courses_, 2);
    // The session member is built before this body runs, and the callbacks hold a reference to it
    // that lasts as long as the window.
    build(session_, lists, help::kCourseMaxima);
    // Clicks on both tables go to the session, then the whole window is redrawn.
    ForwardClassAndCourseClicks(classes_, courses_, this, session_, [this] { redraw(); });
    redraw();
}

void CCouHourDistDlg::paintLists() {
    PaintCheckList(classes_, session_.classes());
    PaintCheckList(courses_, session_.courses());
}

CTcMaxDlg::CTcMaxDlg(SchoolModel& model, Prompter& prompter, QWidget* parent)
    : MaximaDialog(parent), session_(model, prompter) {
    setWindowTitle(qs(kTeacherMaximaCaption));
    teachers_ = MakeTable({"教师", "课时量"}, this);
    auto* lists = new QHBoxLayout;
    lists->addWidget(teachers_);
    // No help page is passed, so this window gets no help button.
    build(session_, lists);
    OnRowClicked(teachers_, this, [this](int row) {
        session_.clickTeacher(row);
        redraw();
    });
    OnHeaderClicked(teachers_, this, [this] {
        session_.clickHeader();
        redraw();
    });
    redraw();
}

void CTcMaxDlg::paintLists() { PaintCheckList(teachers_, session_.teachers()); }

}  // namespace kestrin::ui
