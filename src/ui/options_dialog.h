// "排课条件更多设置": the scheduling modes, the export layout, the backup,
// template and summary-template paths, 连接模式, 保存后自动上传 and the
// "ignore maxima" check box.
// The form's checks and writes are the core's (editing/options_form).
#pragma once

#include "editing/options_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLineEdit>

namespace kestrin::ui {

class CMainFrame;

class CMorArrSetDlg final : public QDialog {
    Q_OBJECT
public:
    explicit CMorArrSetDlg(CMainFrame& frame);

    QComboBox* qualityBox() const { return quality_; }
    QComboBox* exportBox() const { return export_; }
    QCheckBox* ignoreMaximaBox() const { return ignoreMaxima_; }
    // "保存后自动上传"; null when publishing is not built.
    QCheckBox* uploadAfterSaveBox() const { return uploadAfterSave_; }
    // "确定": stores the form through the core.
    void confirm();
    // "保存后自动上传" switched: kept in the profile at once.
    void switchUploadAfterSave(bool on);
    // The summary template chosen with "...".
    void chooseSummaryTemplate(const QString& path);

private:
    QLineEdit* folderRow(const char* label, const std::string& text, QGridLayout* grid, int row);
    OptionsForm form() const;

    CMainFrame& frame_;
    QComboBox* quality_ = nullptr;
    QComboBox* progress_ = nullptr;
    QComboBox* concentrate_ = nullptr;
    QComboBox* amPm_ = nullptr;
    QComboBox* export_ = nullptr;
    QLineEdit* backup_ = nullptr;
    QLineEdit* templates_ = nullptr;
    QLineEdit* summary_ = nullptr;
    QCheckBox* ignoreMaxima_ = nullptr;
    QComboBox* connectMode_ = nullptr;      // 连接模式, when publishing is built
    QCheckBox* uploadAfterSave_ = nullptr;  // 保存后自动上传, likewise
};

}  // namespace kestrin::ui
