#include "ui/help_pages.h"

#include "common/help_folder.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace kestrin::ui {

std::filesystem::path HelpFolder() {
    return kestrin::HelpFolder(QCoreApplication::applicationDirPath().toStdString());
}

bool OpenHelpPage(const char* page) {
    const std::filesystem::path file = HelpFolder() / page;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

}  // namespace kestrin::ui
