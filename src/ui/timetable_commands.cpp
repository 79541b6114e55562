#include "ui/timetable_commands.h"

#include "persist/user_folders.h"
#include "spreadsheet/template_choice.h"
#include "spreadsheet/timetable_export.h"
#include "spreadsheet/timetable_start.h"
#include "ui/main_frame.h"
#include "ui/progress_dialog.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace kestrin::ui {

void RunTimetableExport(CMainFrame& frame) {
    ProjectSession& session = frame.session();
    SchoolModel& model = session.model();
    Prompter& prompter = session.prompter();
    if (!spreadsheet::CheckTimetablesToExport(model, prompter)) return;
    session.backup();
    const QString chosen = QFileDialog::getExistingDirectory(
        &frame, QString::fromUtf8("请选择课表位置"),
        QString::fromStdString(session.profile().text(profile_keys::kSavePath, profile_keys::kTimetableFolder)));
    if (chosen.isEmpty()) return;
    const std::filesystem::path folder = chosen.toStdString();
    const std::filesystem::path programFolder = QCoreApplication::applicationDirPath().toStdString();
    if (!spreadsheet::AcceptTimetableFolder(folder, programFolder, prompter)) return;

    spreadsheet::TimetableExportOptions options;
    options.templateLocation.chosen = spreadsheet::StoredTemplatePath(session.profile());
    options.templateLocation.folder = EffectiveFolder(model.templateFolder, DefaultTemplateFolder());
    if (!frame.summaryTemplatePath().empty()) options.summaryTemplatePath = frame.summaryTemplatePath();
    options.today = session.services().clock.now();
    session.profile().setText(profile_keys::kSavePath, profile_keys::kTimetableFolder, folder.string());
    CSaveTableProgDlg dialog(model, spreadsheet::MakeSaveTimetablesCommand(model, folder, options, prompter), &frame);
    dialog.exec();
}

}  // namespace kestrin::ui
