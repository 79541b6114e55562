// kestrin: the desktop timetabling program. Usage: kestrin [项目文件]
#include "common/clock.h"
#include "editing/project_session.h"
#include "model/school_model.h"
#include "persist/user_folders.h"
#include "profile/qsettings_profile.h"
#include "ui/chinese_font.h"
#include "ui/main_frame.h"
#include "ui/project_file_dialog.h"
#include "ui/qt_prompter.h"
#include "ui/qt_translations.h"

#include <QApplication>
#include <QIcon>

#include <cstdlib>
#include <iostream>

namespace {

// Without a screen to draw on, the command line is the way in.
bool HasDisplay() {
    // Any one of the three variables with a non-empty value counts as a screen; QT_QPA_PLATFORM
    // also lets a chosen platform plugin start without X or Wayland.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // The check comes before the QApplication is made, so a machine without a display gets this
    // message pointing to kestrin-cli and exit code 1 instead of Qt's own failure.
    if (!HasDisplay()) {
        std::cerr << "没有可用的图形显示环境，无法打开窗口。请使用命令行工具 kestrin-cli（例如 kestrin-cli info "
                     "项目文件）。\n";
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("kestrin");
    QApplication::setApplicationVersion("3.6.0");
    QApplication::setDesktopFileName("kestrin");  // the menu entry, its icon and file types
    QApplication::setWindowIcon(QIcon::fromTheme("kestrin"));
    kestrin::ui::UseChineseFont();
    kestrin::ui::UseQtTranslations();

    kestrin::ui::QtPrompter prompter;
    kestrin::SystemClock clock;
    kestrin::QSettingsProfile profile;
    kestrin::SchoolModel model;
    // The session takes the prompter before the frame exists, so the prompter and the file dialog
    // get their parent window only once the frame is built, in the two calls below.
    kestrin::ProjectSession session(
        model, {prompter, clock, profile, kestrin::DefaultBackupFolder(), kestrin::RecentTaskFile()});
    kestrin::ui::ProjectFileDialog files;
    kestrin::ui::CMainFrame frame(session, files);
    prompter.setParentWindow(&frame);
    files.setParentWindow(&frame);

    frame.showWithStoredLayout();
    const QStringList arguments = QApplication::arguments();
    // QApplication::arguments is read after Qt has taken out its own options, so the first
    // remaining argument is the project file; with none, an empty string is passed.
    frame.startUp(arguments.size() > 1 ? arguments.at(1) : QString());
    return QApplication::exec();
}
