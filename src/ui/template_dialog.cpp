/*
 * Shows where the export template is and lets the user choose another, create the default one or
 * open it in the system's program. The shown location is set only in showLocation, which
 * recomputes it from the profile's stored path and the template folder, and each button that can
 * change it calls showLocation afterwards. TemplateFileDialog is one ProjectFileChooser;
 * CSetTabModelDlg asks for a file only through that interface.
 */
#include "ui/template_dialog.h"

#include "exchange/template_choice.h"
#include "exchange/template_layout.h"
#include "persist/user_folders.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kestrin::ui {
namespace {

void OpenWithSystem(const std::filesystem::path& file) {
    // Opens the file with whatever program the system associates with it.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

}  // namespace

// The save flag is ignored: this is always an open dialog. It is parented to window_, which
// QPointer nulls once that window is destroyed.
std::optional<std::string> TemplateFileDialog::chooseProjectFile(bool) {
    const QString file = QFileDialog::getOpenFileName(window_, QString::fromUtf8("选择课表模版"), QString(),
                                                      QString::fromUtf8(kTemplateFileFilter));
    // A null string means the dialog was cancelled.
    if (file.isNull()) return std::nullopt;
    return file.toStdString();
}

CSetTabModelDlg::CSetTabModelDlg(ProjectSession& session, ProjectFileChooser& templates, QWidget* parent)
    : QDialog(parent), session_(session), templates_(templates) {
    setWindowTitle(QString::fromUtf8("修改模版"));
    location_ = new QLineEdit(this);
    // Read-only, since only showLocation writes the path here.
    location_->setReadOnly(true);
    auto* choose = new QPushButton(QString::fromUtf8("选择模版"), this);
    auto* create = new QPushButton(QString::fromUtf8("创建模版"), this);
    auto* edit = new QPushButton(QString::fromUtf8("开始修改"), this);
    auto* close = new QPushButton(QString::fromUtf8("返回"), this);
    auto* path = new QHBoxLayout;
    path->addWidget(new QLabel(QString::fromUtf8("模版位置"), this));
    path->addWidget(location_, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {choose, create, edit}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(path);
    layout->addLayout(buttons);
    resize(560, 120);
    showLocation();
    connect(choose, &QPushButton::clicked, this, &CSetTabModelDlg::chooseTemplate);
    connect(create, &QPushButton::clicked, this, &CSetTabModelDlg::createTemplate);
    connect(edit, &QPushButton::clicked, this, &CSetTabModelDlg::editTemplate);
    // "返回" accepts, closing the dialog.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

std::filesystem::path CSetTabModelDlg::templateFolder() const {
    // The folder comes from the project's template folder and the default folder through
    // EffectiveFolder.
    return EffectiveFolder(session_.model().templateFolder, DefaultTemplateFolder());
}

std::filesystem::path CSetTabModelDlg::templateFile() const {
    return spreadsheet::TemplateLocation{spreadsheet::StoredTemplatePath(session_.profile()), templateFolder()}.file();
}

void CSetTabModelDlg::showLocation() { location_->setText(QString::fromStdString(templateFile().string())); }

bool CSetTabModelDlg::chooseTemplate() {
    const std::optional<std::string> file = templates_.chooseProjectFile(false);
    // A cancelled choice returns false and leaves the shown location as it was.
    if (!file) return false;
    const bool chosen =
        spreadsheet::ChooseTemplate(*file, session_.model().info, session_.profile(), session_.prompter());
    // Refreshed whether or not the file was accepted.
    showLocation();
    return chosen;
}

void CSetTabModelDlg::createTemplate() {
    const std::optional<std::filesystem::path> open = spreadsheet::CreateTemplateForUser(
        session_.model().info, templateFolder(), spreadsheet::TemplateCreatedBy::TemplateDialog, session_.profile(),
        session_.prompter());
    showLocation();
    // Opened only when CreateTemplateForUser returns a path.
    if (open) OpenWithSystem(*open);
}

void CSetTabModelDlg::editTemplate() { OpenWithSystem(templateFile()); }

}  // namespace kestrin::ui
