// The window of "智能补排": the pass runs on the worker with its progress
// on the bar and its lines in a list (newest on top); at the end the list
// shows the summary and the reason of every lesson left, and the window stays
// until the user closes it with "确定". Floors the pass could only bound are
// proven after the result is shown; their line joins the list when it comes.
#pragma once

#include "scheduler/completion.h"
#include "ui/progress_dialog.h"

#include <memory>

namespace kestrin::ui {

class CompletionProofs;

class CCompleteProgDlg final : public ProgressDialog {
    Q_OBJECT
public:
    CCompleteProgDlg(SchoolModel& model, CompletionSettings settings, std::shared_ptr<CompletionResult> result,
                     Prompter& prompter, QWidget* parent = nullptr, CompletionProofs* proofs = nullptr);
    QListWidget* lines() const { return lines_; }
    QPushButton* button() const { return button_; }

protected:
    void onReport(int position, const QString& text, bool hasText) override;
    void onFinished() override;

private:
    std::shared_ptr<CompletionResult> result_;
    Prompter& prompter_;
    CompletionProofs* proofs_ = nullptr;
    QListWidget* lines_ = nullptr;
    QPushButton* button_ = nullptr;
};

}  // namespace kestrin::ui
