#include "ui/help_pages.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace kestrin::ui {

std::filesystem::path HelpFolder() {
    const std::filesystem::path program = QCoreApplication::applicationDirPath().toStdString();
    const std::filesystem::path installed = program.parent_path() / "share" / "kestrin" / "help";
    std::error_code ec;
    if (std::filesystem::is_directory(installed, ec)) return installed;
    return KESTRIN_SOURCE_HELP_DIR;
}

bool OpenHelpPage(const char* page) {
    const std::filesystem::path file = HelpFolder() / page;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

}  // namespace kestrin::ui
