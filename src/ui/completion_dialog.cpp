/*
 * Adds a list and an OK button to the shared progress window. While the pass runs, its lines go to
 * the top of the list, and at the end the summary replaces them; only then is OK enabled. When the
 * pass left proofs open and was not stopped, a proof starts on CompletionProofs, and its line
 * replaces a waiting line in the list.
 */
#include "ui/completion_dialog.h"

#include "common/prompter.h"
#include "ui/completion_proofs.h"
#include "ui/main_frame.h"

namespace kestrin::ui {

CCompleteProgDlg::CCompleteProgDlg(SchoolModel& model, CompletionSettings settings,
                                   std::shared_ptr<CompletionResult> result, Prompter& prompter, QWidget* parent,
                                   CompletionProofs* proofs)
    : ProgressDialog(model, MakeCompletionCommand(settings, result),
                     {QString::fromUtf8("智能补排（需要停止请按键盘左上角的[ESC]键）"),
                      QString::fromUtf8("正在补排待排课，请稍等......")},
                     parent),
      result_(std::move(result)),
      prompter_(prompter),
      proofs_(proofs) {
    lines_ = new QListWidget(this);
    lines_->setAlternatingRowColors(true);
    button_ = new QPushButton(QString::fromUtf8("确定"), this);
    button_->setEnabled(false);
    button_->setAutoDefault(false);
    connect(button_, &QPushButton::clicked, this, &QDialog::accept);
    // Clicking a line shows its full text in a prompt.
    connect(lines_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { prompter_.inform(item->text().toStdString(), kAppTitle); });
    body()->addWidget(lines_, 1);
    body()->addWidget(button_, 0, Qt::AlignRight);
    resize(640, 460);
}

// Inserting at row 0 keeps the newest line on top; reports without text only reach the base class.
void CCompleteProgDlg::onReport(int position, const QString& text, bool hasText) {
    ProgressDialog::onReport(position, text, hasText);
    if (hasText) lines_->insertItem(0, text);
}

void CCompleteProgDlg::onFinished() {
    // The progress lines are cleared, so the list holds only the summary.
    lines_->clear();
    for (const std::string& line : CompletionSummary(*result_)) lines_->addItem(QString::fromStdString(line));
    button_->setEnabled(true);
    // Floors left as bounds are proven now; the line replaces the waiting one.
    if (!proofs_ || !result_->openProofs || result_->stopped) return;
    lines_->addItem(QString::fromUtf8(kProofRunningLine));
    // The proof holds its own share of the result, so it outlives the window; passing lines_ as
    // receiver lets the line go to the status bar once the list is gone.
    proofs_->prove(
        [result = result_](std::stop_token stop) { return ProveAfterResult(*result, kWindowProofSeconds, stop); },
        lines_,
        [list = lines_](const QString& line) {
            // Finds the waiting line by its exact text and replaces it; if it is gone the line is
            // appended instead.
            const QList<QListWidgetItem*> waiting =
                list->findItems(QString::fromUtf8(kProofRunningLine), Qt::MatchExactly);
            if (waiting.isEmpty())
                list->addItem(line);
            else
                waiting.front()->setText(line);
        });
}

}  // namespace kestrin::ui
