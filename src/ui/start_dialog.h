// The start window: the recent tasks to reopen, new and open, and the
// choice not to show the window at start-up again ("notip").
#pragma once

#include "common/profile.h"

#include <QDialog>
#include <QListWidget>

#include <filesystem>

namespace kestrin::ui {

class CStartDlg final : public QDialog {
    Q_OBJECT
public:
    enum class Choice { None, NewProject, OpenProject, RecentTask };

    CStartDlg(Profile& profile, const std::filesystem::path& recentTaskFile, QWidget* parent = nullptr);
    Choice choice() const { return choice_; }
    // The recent task chosen (its path as recorded).
    std::string chosenTask() const { return chosen_; }
    QListWidget* tasks() const { return tasks_; }

private:
    Choice choice_ = Choice::None;
    std::string chosen_;
    QListWidget* tasks_ = nullptr;
};

}  // namespace kestrin::ui
