/*
 * Shows three locations read from the profile's save-path section, one per row, each with an "打开"
 * link that opens its folder in the system's file manager. Each link's folder is worked out once,
 * when the window is built, and kept in the link cell's user data; a stored file path opens the
 * folder that contains it.
 */
#include "ui/saved_locations_dialog.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>

namespace kestrin::ui {
namespace {

// A folder to open: the folder itself, or the folder of a file (the data workbook).
QString folderOf(const std::string& stored) {
    std::filesystem::path path(stored);
    std::error_code ec;
    // The error code keeps the call from throwing; when the path is missing or is not a directory,
    // is_directory gives false and the parent folder is used.
    if (!std::filesystem::is_directory(path, ec)) path = path.parent_path();
    return QString::fromStdString(path.string());
}

}  // namespace

CSavedLocationsDlg::CSavedLocationsDlg(const Profile& profile, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("最近任务"));
    table_ = new QTableWidget(3, 3, this);
    table_->setHorizontalHeaderLabels(
        {QString::fromUtf8("文件名"), QString::fromUtf8("文件路径"), QString::fromUtf8("操作")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    const std::pair<const char*, const char*> rows[] = {
        {"任务保存路径", profile_keys::kProjectFolder},
        {"EXCEL导出路径", profile_keys::kDataWorkbook},
        {"课表保存路径", profile_keys::kTimetableFolder},
    };
    for (int row = 0; row < 3; ++row) {
        const std::string value = profile.text(profile_keys::kSavePath, rows[row].second);
        table_->setItem(row, 0, new QTableWidgetItem(QString::fromUtf8(rows[row].first)));
        table_->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(value)));
        auto* open = new QTableWidgetItem(QString::fromUtf8("打开"));
        open->setForeground(QColor(0, 102, 204));
        // An empty stored value leaves the folder empty, and a click on that link then does
        // nothing.
        open->setData(Qt::UserRole, value.empty() ? QString() : folderOf(value));
        table_->setItem(row, 2, open);
    }
    table_->resizeColumnToContents(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    resize(620, 180);
    connect(table_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // Only clicks on the link column act.
        if (column != 2) return;
        const QString folder = table_->item(row, 2)->data(Qt::UserRole).toString();
        if (!folder.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    });
}

}  // namespace kestrin::ui
