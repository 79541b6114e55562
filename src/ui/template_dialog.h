// "修改模版": where the timetable template is, choosing another one,
// making the default one and opening it in the spreadsheet program.
#pragma once

#include "editing/project_session.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>

#include <filesystem>

namespace kestrin::ui {

inline constexpr const char* kTemplateFileFilter = "Excel 工作簿(*.xls *.xlsx)";

// The open dialog of "选择模版" (any file may be picked; the choice is
// checked afterwards).
class TemplateFileDialog final : public ProjectFileChooser {
public:
    void setParentWindow(QWidget* window) { window_ = window; }
    std::optional<std::string> chooseProjectFile(bool forSave) override;

private:
    QPointer<QWidget> window_;
};

class CSetTabModelDlg final : public QDialog {
    Q_OBJECT
public:
    CSetTabModelDlg(ProjectSession& session, ProjectFileChooser& templates, QWidget* parent = nullptr);

    QLineEdit* location() const { return location_; }
    // The template the export will use: the chosen one, else the default
    // one in the template folder.
    std::filesystem::path templateFile() const;

    // "选择模版": a file is asked for and checked; a good one becomes the
    // template location.
    bool chooseTemplate();
    // "创建模版": the default template, opened when the user wants it.
    void createTemplate();
    // "开始修改": the template in the system's spreadsheet program.
    void editTemplate();

private:
    std::filesystem::path templateFolder() const;
    void showLocation();

    ProjectSession& session_;
    ProjectFileChooser& templates_;
    QLineEdit* location_ = nullptr;
};

}  // namespace kestrin::ui
