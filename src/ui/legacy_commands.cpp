/*
 * Each command finds the data folder, backs up the open session, then passes the model, folder and
 * prompter to the matching restore routine and returns its result.
 */
#include "ui/legacy_commands.h"

#include "editing/legacy_reread.h"
#include "editing/open_project.h"
#include "ui/main_frame.h"

#include <QFileDialog>

namespace kestrin::ui {
namespace {

// Uses the folder derived from the project path when it exists as a directory; otherwise the user
// picks one. A cancelled dialog gives an empty path, which both callers turn into false.
std::filesystem::path DataFolder(CMainFrame& frame) {
    const std::filesystem::path named = LegacyFolderOf(frame.session().currentProjectPath());
    std::error_code ec;
    if (!named.empty() && std::filesystem::is_directory(named, ec)) return named;
    const QString chosen = QFileDialog::getExistingDirectory(&frame, QString::fromUtf8("请选择一个文件夹："));
    return chosen.isEmpty() ? std::filesystem::path() : std::filesystem::path(chosen.toStdString());
}

}  // namespace

bool RunLegacyDataRestore(CMainFrame& frame) {
    const std::filesystem::path folder = DataFolder(frame);
    if (folder.empty()) return false;
    ProjectSession& session = frame.session();
    // The backup is taken only after a folder is found, so cancelling the folder choice leaves no
    // backup.
    session.backup();  // the folder's data replace the project
    return RestoreLegacyData(session.model(), folder, session.prompter());
}

bool RunLegacyTimetableRestore(CMainFrame& frame) {
    const std::filesystem::path folder = DataFolder(frame);
    if (folder.empty()) return false;
    ProjectSession& session = frame.session();
    session.backup();  // the folder's timetables replace the project's
    return RestoreLegacyTimetables(session.model(), folder, session.prompter());
}

}  // namespace kestrin::ui
