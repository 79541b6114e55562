/*
 * Builds the start window from the recent-task file and the profile, and records which way the
 * user left it. New and open set the choice and accept; a double-click on a recent task also
 * records that task's path; close rejects and leaves the choice at None. The "don't show again"
 * box writes the profile as soon as it is toggled, not when the dialog closes.
 */
#include "ui/start_dialog.h"

#include "persist/recent_tasks.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrin::ui {

CStartDlg::CStartDlg(Profile& profile, const std::filesystem::path& recentTaskFile, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("欢迎使用砚川排课软件"));
    auto* heading = new QLabel(QString::fromUtf8("砚川排课软件V3.6.0"), this);
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    heading->setFont(big);
    auto* hint = new QLabel(QString::fromUtf8("最近的排课任务（双击打开）："), this);
    tasks_ = new QListWidget(this);
    // Each recent task shows its path as the item text, with its folder as the tooltip.
    for (const RecentTask& task : ReadRecentTasks(recentTaskFile)) {
        auto* item = new QListWidgetItem(QString::fromStdString(task.path), tasks_);
        item->setToolTip(QString::fromStdString(task.folder));
    }
    auto* create = new QPushButton(QString::fromUtf8("新建排课"), this);
    auto* open = new QPushButton(QString::fromUtf8("打开排课"), this);
    auto* close = new QPushButton(QString::fromUtf8("关闭"), this);
    auto* noTip = new QCheckBox(QString::fromUtf8("启动时不再显示此窗口"), this);
    // Any stored value above zero counts as checked; a missing entry reads as 0, unchecked.
    noTip->setChecked(ProfileNumber(profile, profile_keys::kTip, profile_keys::kNoTip, 0) > 0);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(noTip);
    buttons->addStretch(1);
    buttons->addWidget(create);
    buttons->addWidget(open);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(hint);
    layout->addWidget(tasks_, 1);
    layout->addLayout(buttons);
    resize(620, 380);

    // The lambda holds the profile by reference, so the profile must outlive the dialog; the value
    // written is 1 or 0.
    connect(noTip, &QCheckBox::toggled, this,
            [&profile](bool on) { SetProfileNumber(profile, profile_keys::kTip, profile_keys::kNoTip, on ? 1 : 0); });
    connect(create, &QPushButton::clicked, this, [this] {
        choice_ = Choice::NewProject;
        accept();
    });
    connect(open, &QPushButton::clicked, this, [this] {
        choice_ = Choice::OpenProject;
        accept();
    });
    // Closing leaves choice_ at None, the same as closing the window frame.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(tasks_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        choice_ = Choice::RecentTask;
        // The item text is the path as read from the recent-task file, which is what chosenTask
        // returns.
        chosen_ = item->text().toStdString();
        accept();
    });
}

}  // namespace kestrin::ui
