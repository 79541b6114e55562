/*
 * Builds the data-entry wizard: five step pages stacked in one widget, with undo, previous, next
 * and finish buttons. Each click goes to the DataEntrySession and then through showStep, which
 * refreshes and shows the page of the session's current step. The session owns all wizard state
 * and the page only mirrors it. The session's onChange and onSchoolStepLeft hooks feed the undo
 * button and the schoolStepLeft signal.
 */
#include "ui/data_entry_wizard.h"

#include "editing/entry_messages.h"
#include "ui/help_pages.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kestrin::ui {
namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

}  // namespace

CInputDataDlg::CInputDataDlg(SchoolModel& model, Prompter& prompter, QWidget* parent)
    : Page(parent),
      session_(std::make_unique<DataEntrySession>(model, prompter, (HelpFolder() / help::kOddEvenWeeks).string())) {
    session_->onSchoolStepLeft = [this] { Q_EMIT schoolStepLeft(); };
    auto* caption = new QLabel(Q(entry_text::kCaption), this);
    caption->setStyleSheet("color: #2f4f4f;");
    title_ = new QLabel(this);
    QFont big = title_->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    title_->setFont(big);
    steps_ = new QStackedWidget(this);
    school_ = new SchoolStepPage(*session_, steps_);
    courses_ = new CourseStepPage(*session_, steps_);
    teachers_ = new TeacherStepPage(*session_, steps_);
    connect(teachers_, &TeacherStepPage::codeSlipsRequested, this, &CInputDataDlg::codeSlipsRequested);
    hours_ = new HoursStepPage(*session_, steps_);
    assignment_ = new AssignmentStepPage(*session_, steps_);
    // The pages are added in the order of EntryStep, because showStep uses the step's numeric
    // value as the stack index.
    for (QWidget* w : std::initializer_list<QWidget*>{school_, courses_, teachers_, hours_, assignment_})
        steps_->addWidget(w);
    previous_ = new QPushButton(Q(entry_text::kPrevious), this);
    next_ = new QPushButton(Q(entry_text::kNext), this);
    finish_ = new QPushButton(Q(entry_text::kFinish), this);
    undo_ = new QPushButton(this);
    undo_->setToolTip(Q("撤销录入数据向导中最近的一次修改"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(undo_);
    buttons->addStretch(1);
    buttons->addWidget(previous_);
    buttons->addWidget(next_);
    buttons->addWidget(finish_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    layout->addWidget(title_);
    layout->addWidget(steps_, 1);
    layout->addLayout(buttons);

    // Any change in the session updates the undo button's count.
    session_->onChange = [this] { showUndoCount(); };
    connect(undo_, &QPushButton::clicked, this, [this] {
        session_->undo();
        showStep();
    });
    connect(previous_, &QPushButton::clicked, this, [this] {
        session_->previous();
        showStep();
    });
    connect(next_, &QPushButton::clicked, this, [this] {
        session_->next();
        showStep();
    });
    connect(finish_, &QPushButton::clicked, this, [this] {
        // The page is redrawn even when the checks fail, so what the session now holds is shown.
        // entryCompleted is emitted only when finish succeeded.
        const bool done = session_->finish();
        showStep();
        if (done) Q_EMIT entryCompleted();
    });
    connect(school_, &SchoolStepPage::helpRequested, this, [] { OpenHelpPage(help::kDataEntry); });
    showStep();
}

CInputDataDlg::~CInputDataDlg() = default;

void CInputDataDlg::showStep() {
    const int step = static_cast<int>(session_->step());
    title_->setText(QString::fromStdString(session_->stepTitle()));
    switch (session_->step()) {
        case EntryStep::School: school_->refresh(); break;
        case EntryStep::Courses: courses_->refresh(); break;
        case EntryStep::Teachers: teachers_->refresh(); break;
        case EntryStep::Hours: hours_->refresh(); break;
        case EntryStep::Assignment: assignment_->refresh(); break;
    }
    steps_->setCurrentIndex(step);
    previous_->setEnabled(step > 0);
    // Previous is off on the first step and next is off on the last, so the buttons never ask the
    // session to move past either end.
    next_->setEnabled(step < kEntryStepCount - 1);
    showUndoCount();
}

void CInputDataDlg::showUndoCount() {
    undo_->setText(Q("撤销(%1)").arg(session_->undoCount()));
    undo_->setEnabled(session_->undoCount() > 0);
}

void CInputDataDlg::refresh() {
    session_->refresh();
    // The school page is refreshed even when another step is showing, since summary() and grades()
    // read its widgets.
    school_->refresh();
    showStep();
}

void CInputDataDlg::restartWizard() {
    session_->restart();
    // The school page is refreshed here for the same reason as in refresh(), whatever step the
    // restart leaves.
    school_->refresh();
    showStep();
}

}  // namespace kestrin::ui
