/*
 * Runs a WorkerCommand on a Worker while a modal dialog shows its progress. The worker starts on
 * the first show and reports through ReportForwarder, whose queued signal runs handleReport on the
 * dialog's thread. The final report waits for the worker, then calls onFinished, which subclasses
 * override. Escape and closing go through reject, which asks a running worker to stop instead of
 * closing. Subclasses add a message list for scheduling, plain captions for import and export, or
 * a done bar and close button for saving tables.
 */
#include "ui/progress_dialog.h"

#include "common/prompter.h"
#include "reports/conflict_check.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace kestrin::ui {

ProgressDialog::ProgressDialog(SchoolModel& model, std::unique_ptr<WorkerCommand> command, ProgressTexts texts,
                               QWidget* parent)
    : QDialog(parent), model_(model), command_(std::move(command)) {
    setWindowTitle(texts.caption);
    setModal(true);
    body_ = new QVBoxLayout(this);
    bar_ = new CMyProgress(this);
    // Without a command the range is 0 to 100.
    bar_->setRange(0, command_ ? command_->finalValue() : 100);
    bar_->setText(texts.initialText);
    status_ = new QLabel(texts.initialText, this);
    status_->setWordWrap(true);
    body_->addWidget(bar_);
    body_->addWidget(status_);
    // Queued, so reports sent from the worker thread are handled on the dialog's thread.
    connect(&forwarder_, &ReportForwarder::reported, this, &ProgressDialog::handleReport, Qt::QueuedConnection);
    resize(520, 140);
}

ProgressDialog::~ProgressDialog() {
    // Asks a command that still runs to stop and waits for it.
    worker_.reset();
}

void ProgressDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Showing the dialog again never restarts the command, and command_ is empty once moved to the
    // worker.
    if (started_ || !command_) return;
    started_ = true;
    worker_ = std::make_unique<Worker>(model_, forwarder_);
    worker_->start(std::move(command_));
}

void ProgressDialog::reject() {
    // Before the start or after the end the dialog closes as usual. While running, the first press
    // asks for a stop, later presses are ignored, and the dialog stays until the final report.
    if (finished_ || !started_) {
        QDialog::reject();
        return;
    }
    if (stopRequested_) return;
    stopRequested_ = true;
    worker_->requestStop();
    setStatus(QString::fromUtf8("正在停止，请稍等......"));
}

void ProgressDialog::setStatus(const QString& text) {
    status_->setText(text);
    bar_->setText(text);
}

void ProgressDialog::handleReport(int position, const QString& text, bool hasText, bool final) {
    // Reports that arrive after the final one are ignored.
    if (finished_) return;
    onReport(position, text, hasText);
    if (!final) return;
    finished_ = true;
    // Waiting first means the command's work on the model has ended before onFinished reads it, as
    // in the conflict check.
    worker_->wait();
    onFinished();
}

void ProgressDialog::onReport(int position, const QString& text, bool hasText) {
    bar_->setPosition(position);
    if (hasText) setStatus(text);
}

void ProgressDialog::onFinished() { accept(); }

CArrTabProgDlg::CArrTabProgDlg(SchoolModel& model, std::unique_ptr<WorkerCommand> run, Prompter& prompter,
                               bool& ignoreMaxima, QWidget* parent)
    : ProgressDialog(model, std::move(run), {QString::fromUtf8("需要停止排课请按键盘左上角的[ESC]键"), QString()},
                     parent),
      prompter_(prompter) {
    lines_ = new QListWidget(this);
    lines_->setAlternatingRowColors(true);
    auto* ignore = new QCheckBox(QString::fromUtf8("课程排不下去时允许忽略最大排课次数限制"), this);
    ignore->setChecked(ignoreMaxima);
    // Writes the caller's flag at each toggle, even during the run, so that flag must outlive the
    // dialog.
    connect(ignore, &QCheckBox::toggled, this, [&ignoreMaxima](bool on) { ignoreMaxima = on; });
    button_ = new QPushButton(QString::fromUtf8("确定"), this);
    button_->setEnabled(false);
    button_->setAutoDefault(false);
    connect(button_, &QPushButton::clicked, this, &QDialog::accept);
    connect(lines_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { prompter_.inform(item->text().toStdString(), kAppTitle); });
    body()->addWidget(lines_, 1);
    body()->addWidget(ignore);
    body()->addWidget(button_, 0, Qt::AlignRight);
    resize(560, 420);
}

void CArrTabProgDlg::onReport(int position, const QString& text, bool hasText) {
    ProgressDialog::onReport(position, text, hasText);
    // Each line goes to the top, so row 0 is the newest.
    if (hasText) lines_->insertItem(0, text);
}

void CArrTabProgDlg::onFinished() {
    if (runMessages_)
        for (const std::string& line : runMessages_()) lines_->insertItem(0, QString::fromStdString(line));
    const ConflictReport conflicts = CheckConflicts(model(), false, nullptr);
    // Inserted last, so this verdict is row 0, the line resultLine returns.
    lines_->insertItem(0, QString::fromUtf8(conflicts.result == kClashes ? kScheduleConflictLine : kScheduleDoneLine));
    button_->setEnabled(true);
    button_->setText(QString::fromUtf8("开始调课"));
    // Ends the dialog right after filling the list; resultLine can still be read afterwards.
    accept();
}

// Empty when the list has no lines.
QString CArrTabProgDlg::resultLine() const { return lines_->count() ? lines_->item(0)->text() : QString(); }

CInfoDlg::CInfoDlg(SchoolModel& model, std::unique_ptr<WorkerCommand> import, QWidget* parent)
    : ProgressDialog(model, std::move(import), {QString::fromUtf8("导入数据"), QString()}, parent) {}

CSaveDataDlg::CSaveDataDlg(SchoolModel& model, std::unique_ptr<WorkerCommand> exportCommand, QWidget* parent)
    : ProgressDialog(model, std::move(exportCommand),
                     {QString::fromUtf8("导出数据"), QString::fromUtf8("数据保存中，请稍等......")}, parent) {}

CSaveTableProgDlg::CSaveTableProgDlg(SchoolModel& model, std::unique_ptr<WorkerCommand> write, QWidget* parent)
    : ProgressDialog(model, std::move(write),
                     {QString::fromUtf8("保存课表"), QString::fromUtf8("课表保存中，请稍等......")}, parent) {
    doneBar_ = new CMyProgress(this);
    // Range 0 to 1 at position 1 draws the bar fully filled.
    doneBar_->setRange(0, 1);
    doneBar_->setPosition(1);
    doneBar_->setText(QString::fromUtf8("课表保存结束"));
    doneBar_->hide();
    body()->addWidget(doneBar_);
    closeButton_ = new QPushButton(QString::fromUtf8("关闭"), this);
    closeButton_->hide();
    body()->addWidget(closeButton_, 0, Qt::AlignRight);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
    setWindowFlag(Qt::WindowCloseButtonHint, true);
    // The status is looked at every 100 ms until it says the tables are saved.
    poll_.setInterval(100);
    connect(&poll_, &QTimer::timeout, this, [this] {
        // onFinished also stops the timer, whichever comes first.
        if (statusText().contains(QString::fromUtf8("保存结束"))) poll_.stop();
    });
    poll_.start();
}

void CSaveTableProgDlg::onReport(int position, const QString& text, bool hasText) {
    ProgressDialog::onReport(position, text, hasText);
    // The progress text also becomes the window title.
    if (hasText) setWindowTitle(text);
}

// Unlike the base, this does not accept: the dialog stays open with the full bar until "关闭" is
// pressed, and since finished_ is now set, reject closes it normally.
void CSaveTableProgDlg::onFinished() {
    bar()->hide();
    doneBar_->show();
    setStatus(QString::fromUtf8("课表保存结束"));
    poll_.stop();
    closeButton_->show();
    closeButton_->setDefault(true);
    closeButton_->setFocus();
}

}  // namespace kestrin::ui
