// "恢复备份文件": the backups of the backup folder; clicking one restores it.
#pragma once

#include <QDialog>
#include <QTableWidget>

#include <filesystem>

namespace kestrin::ui {

class CRestoreDlg final : public QDialog {
    Q_OBJECT
public:
    CRestoreDlg(const std::filesystem::path& backupFolder, QWidget* parent = nullptr);
    // The backup chosen, empty when the window was closed.
    const std::filesystem::path& chosen() const { return chosen_; }
    QTableWidget* table() const { return table_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTableWidget* table_ = nullptr;
    std::filesystem::path chosen_;
};

}  // namespace kestrin::ui
