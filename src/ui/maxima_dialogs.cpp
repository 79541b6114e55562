#include "ui/maxima_dialogs.h"

#include "ui/check_tables.h"
#include "ui/help_pages.h"
#include "ui/pick_lists.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrin::ui {
namespace {

QLineEdit* TitleLine(QWidget* parent) {
    auto* line = new QLineEdit(parent);
    line->setReadOnly(true);
    return line;
}

QPushButton* Button(const char* text, QWidget* parent, QLayout* layout) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setAutoDefault(false);
    layout->addWidget(button);
    return button;
}

// The lists on the left, the maxima on the right, the title line and the
// buttons below.
void LayOut(QDialog* dialog, QLayout* lists, MaximaPanel* panel, QLineEdit* title, QLayout* buttons) {
    auto* top = new QHBoxLayout;
    top->addLayout(lists, 3);
    top->addWidget(panel, 2);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(top, 1);
    layout->addWidget(title);
    layout->addLayout(buttons);
}

}  // namespace

CCouHourDistDlg::CCouHourDistDlg(SchoolModel& model, Prompter& prompter, QWidget* parent)
    : QDialog(parent), session_(model, prompter) {
    setWindowTitle(qs(kCourseMaximaCaption));
    classes_ = MakeTable({"班级"}, this);
    courses_ = MakeTable({"课程", "周课时", "晚课时", "早课时"}, this);
    panel_ = new MaximaPanel(
        session_.lists(), [this](MaxKind kind) { return session_.values(kind); },
        [this](MaxKind kind, int value) { session_.choose(kind, value); }, this);
    title_ = TitleLine(this);
    auto* lists = new QHBoxLayout;
    lists->addWidget(classes_, 1);
    lists->addWidget(courses_, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* help = Button("帮助", this, buttons);
    QPushButton* reset = Button("重置", this, buttons);
    back_ = Button("返回", this, buttons);
    LayOut(this, lists, panel_, title_, buttons);

    ForwardClassAndCourseClicks(classes_, courses_, this, session_, [this] { redraw(); });
    connect(panel_, &MaximaPanel::chosen, this, &CCouHourDistDlg::redraw);
    connect(reset, &QPushButton::clicked, this, [this] {
        session_.reset();
        redraw();
    });
    connect(help, &QPushButton::clicked, this, [] { OpenHelpPage(help::kCourseMaxima); });
    connect(back_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    redraw();
    resize(960, 600);
}

void CCouHourDistDlg::reject() {
    if (session_.mayClose()) QDialog::reject();
}

void CCouHourDistDlg::redraw() {
    PaintCheckList(classes_, session_.classes());
    PaintCheckList(courses_, session_.courses());
    panel_->redraw();
    title_->setText(qs(session_.title()));
}

CTcMaxDlg::CTcMaxDlg(SchoolModel& model, Prompter& prompter, QWidget* parent)
    : QDialog(parent), session_(model, prompter) {
    setWindowTitle(qs(kTeacherMaximaCaption));
    teachers_ = MakeTable({"教师", "课时量"}, this);
    panel_ = new MaximaPanel(
        session_.lists(), [this](MaxKind kind) { return session_.values(kind); },
        [this](MaxKind kind, int value) { session_.choose(kind, value); }, this);
    title_ = TitleLine(this);
    auto* lists = new QHBoxLayout;
    lists->addWidget(teachers_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* reset = Button("重置", this, buttons);
    back_ = Button("返回", this, buttons);
    LayOut(this, lists, panel_, title_, buttons);

    OnRowClicked(teachers_, this, [this](int row) {
        session_.clickTeacher(row);
        redraw();
    });
    OnHeaderClicked(teachers_, this, [this] {
        session_.clickHeader();
        redraw();
    });
    connect(panel_, &MaximaPanel::chosen, this, &CTcMaxDlg::redraw);
    connect(reset, &QPushButton::clicked, this, [this] {
        session_.reset();
        redraw();
    });
    connect(back_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    redraw();
    resize(960, 600);
}

void CTcMaxDlg::reject() {
    if (session_.mayClose()) QDialog::reject();
}

void CTcMaxDlg::redraw() {
    PaintCheckList(teachers_, session_.teachers());
    panel_->redraw();
    title_->setText(qs(session_.title()));
}

}  // namespace kestrin::ui
