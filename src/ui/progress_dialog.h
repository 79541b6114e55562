// The windows of the long commands. Each one starts a worker with its
// command when it is shown, follows the reports on its bar and closes (or
// completes) at the command's final value. The model belongs to the worker
// until that final report: ESC asks the command to stop, and the window
// stays until the command has finished its end steps.
#pragma once

#include "model/school_model.h"
#include "ui/progress_bar.h"
#include "ui/report_forwarder.h"
#include "worker/worker.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kestrin {
class Prompter;
}

namespace kestrin::ui {

struct ProgressTexts {
    QString caption;
    QString initialText;
};

class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    ProgressDialog(SchoolModel& model, std::unique_ptr<WorkerCommand> command, ProgressTexts texts,
                   QWidget* parent = nullptr);
    ~ProgressDialog() override;

    CMyProgress* bar() const { return bar_; }
    QString statusText() const { return status_->text(); }
    // True once the final report has arrived (the model is free again).
    bool finished() const { return finished_; }
    bool stopRequested() const { return stopRequested_; }

public Q_SLOTS:
    // ESC or the window's close button: asks the command to stop; the window
    // closes when the command has ended.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    // A report arrived; a report without text leaves the status as it was.
    virtual void onReport(int position, const QString& text, bool hasText);
    // The final report arrived; the default closes the window.
    virtual void onFinished();
    void setStatus(const QString& text);
    QVBoxLayout* body() const { return body_; }
    SchoolModel& model() { return model_; }

private:
    void handleReport(int position, const QString& text, bool hasText, bool final);

    SchoolModel& model_;
    std::unique_ptr<WorkerCommand> command_;
    ReportForwarder forwarder_;
    std::unique_ptr<Worker> worker_;
    CMyProgress* bar_ = nullptr;
    QLabel* status_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    bool started_ = false;
    bool finished_ = false;
    bool stopRequested_ = false;
};

// The scheduling run's window: newest status lines on top, the conflict
// check at the end, "开始调课" to go to the class timetables.
class CArrTabProgDlg final : public ProgressDialog {
    Q_OBJECT
public:
    // `ignoreMaxima` is the shared flag of "课程排不下去时允许忽略最大排课次数限制".
    CArrTabProgDlg(SchoolModel& model, std::unique_ptr<WorkerCommand> run, Prompter& prompter, bool& ignoreMaxima,
                   QWidget* parent = nullptr);
    QListWidget* lines() const { return lines_; }
    QPushButton* button() const { return button_; }
    // Lines the run leaves for the user beyond its progress (lessons that
    // found no room, pairs passed over), read once the run has ended.
    void setRunMessages(std::function<std::vector<std::string>()> messages) { runMessages_ = std::move(messages); }
    // The line the run ended with (the congratulation or the conflict text).
    QString resultLine() const;

protected:
    void onReport(int position, const QString& text, bool hasText) override;
    void onFinished() override;

private:
    Prompter& prompter_;
    std::function<std::vector<std::string>()> runMessages_;
    QListWidget* lines_ = nullptr;
    QPushButton* button_ = nullptr;
};

// The data workbook import.
class CInfoDlg final : public ProgressDialog {
    Q_OBJECT
public:
    CInfoDlg(SchoolModel& model, std::unique_ptr<WorkerCommand> import, QWidget* parent = nullptr);
};

// The data workbook export.
class CSaveDataDlg final : public ProgressDialog {
    Q_OBJECT
public:
    CSaveDataDlg(SchoolModel& model, std::unique_ptr<WorkerCommand> exportCommand, QWidget* parent = nullptr);
};

// The timetable workbooks: the status text is also the caption; at the end
// a full second bar reads "课表保存结束" and the window stays until closed
// with its "关闭" button, Enter, ESC or the title bar.
class CSaveTableProgDlg final : public ProgressDialog {
    Q_OBJECT
public:
    CSaveTableProgDlg(SchoolModel& model, std::unique_ptr<WorkerCommand> write, QWidget* parent = nullptr);
    CMyProgress* doneBar() const { return doneBar_; }
    QPushButton* closeButton() const { return closeButton_; }

protected:
    void onReport(int position, const QString& text, bool hasText) override;
    void onFinished() override;

private:
    CMyProgress* doneBar_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QTimer poll_;
};

// The texts of the scheduling window's last line.
inline constexpr const char* kScheduleDoneLine = "恭喜你排课结束，可以开始调课了";
inline constexpr const char* kScheduleConflictLine = "课表有冲突，请点击[自动排课]重新排课，若仍冲突，请联系客服解决";

}  // namespace kestrin::ui
