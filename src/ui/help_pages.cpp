/*
 * Finds the help folder relative to the program's directory and shows one of its pages, reusing
 * the help window that is already open.
 */
#include "ui/help_pages.h"

#include "common/help_folder.h"
#include "ui/help_window.h"

#include <QApplication>
#include <QUrl>

namespace kestrin::ui {

std::filesystem::path HelpFolder() { return kestrin::HelpFolder(QCoreApplication::applicationDirPath().toStdString()); }

bool OpenHelpPage(const char* page) {
    const std::filesystem::path file = HelpFolder() / page;
    std::error_code ec;
    // A missing page, or a file-system error, gives false before any window is made.
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    // One help window: a second topic replaces the page in the window already open.
    CHelpWindow* window = nullptr;
    // If several help windows were open, the last one found is used.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* open = qobject_cast<CHelpWindow*>(w)) window = open;
    if (!window) {
        window = new CHelpWindow(QApplication::activeWindow());
        // Closing the window deletes it, so the next call builds a new one.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->showPage(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

}  // namespace kestrin::ui
