#include "ui/project_file_dialog.h"

#include <QFileDialog>

namespace kestrin::ui {

std::optional<std::string> ProjectFileDialog::chooseProjectFile(bool forSave) {
    const QString filter = QString::fromUtf8(kProjectFileFilter);
    const QString caption = QString::fromUtf8(forSave ? "保存排课项目" : "打开排课项目");
    // The dialog adds no suffix of its own: the session decides the extension.
    const QString file = forSave ? QFileDialog::getSaveFileName(window_, caption, QString(), filter, nullptr,
                                                                QFileDialog::DontConfirmOverwrite)
                                 : QFileDialog::getOpenFileName(window_, caption, QString(), filter);
    if (file.isNull()) return std::nullopt;
    return file.toStdString();
}

}  // namespace kestrin::ui
