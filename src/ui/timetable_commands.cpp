/*
 * Runs the main frame's timetable commands: export, the template dialog and the style dialog.
 * Export checks the timetables, backs up the project, asks for a folder starting at the profile's
 * stored one and tests it against the program's own folder. It then stores the folder, builds
 * options from the frame's style and export mode, and runs the save command under a progress
 * dialog. A template the export had to create is stored in the profile afterwards.
 */
#include "ui/timetable_commands.h"

#include "exchange/template_choice.h"
#include "exchange/timetable_export.h"
#include "exchange/timetable_start.h"
#include "persist/user_folders.h"
#include "ui/main_frame.h"
#include "ui/progress_dialog.h"
#include "ui/style_dialog.h"
#include "ui/template_dialog.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace kestrin::ui {

spreadsheet::TimetableExportOptions TimetableExportOptionsFor(CMainFrame& frame) {
    ProjectSession& session = frame.session();
    const TimetableStyle& style = frame.timetableStyle();
    spreadsheet::TimetableExportOptions options;
    options.mode = frame.exportMode();
    options.classTableTeacherNames = style.classTableTeacherNames;
    options.teacherTableClassNames = style.teacherTableClassNames;
    // Two bit flags are OR-ed: both settings on give kSummaryNames | kSummaryFullCourseNames, and
    // both off give 0.
    options.summaryTableStyle = (style.summaryTeacherNames ? spreadsheet::kSummaryNames : 0) |
                                (style.summaryFullCourseNames ? spreadsheet::kSummaryFullCourseNames : 0);
    options.templateLocation.chosen = spreadsheet::StoredTemplatePath(session.profile());
    options.templateLocation.folder = EffectiveFolder(session.model().templateFolder, DefaultTemplateFolder());
    // The summary template path is set only when the frame has a non-empty one.
    if (!frame.summaryTemplatePath().empty()) options.summaryTemplatePath = frame.summaryTemplatePath();
    // The export date comes from the session's clock service.
    options.today = session.services().clock.now();
    return options;
}

void RunTimetableExport(CMainFrame& frame) {
    ProjectSession& session = frame.session();
    SchoolModel& model = session.model();
    Prompter& prompter = session.prompter();
    // A failed check stops the export before any backup is made.
    if (!spreadsheet::CheckTimetablesToExport(model, prompter)) return;
    // The backup happens before the folder is asked for, so a cancelled choice still leaves it.
    session.backup();
    const QString chosen = QFileDialog::getExistingDirectory(
        &frame, QString::fromUtf8("请选择课表位置"),
        QString::fromStdString(session.profile().text(profile_keys::kSavePath, profile_keys::kTimetableFolder)));
    // An empty path means the folder dialog was cancelled.
    if (chosen.isEmpty()) return;
    const std::filesystem::path folder = chosen.toStdString();
    const std::filesystem::path programFolder = QCoreApplication::applicationDirPath().toStdString();
    if (!spreadsheet::AcceptTimetableFolder(folder, programFolder, prompter)) return;

    const spreadsheet::TimetableExportOptions options = TimetableExportOptionsFor(frame);
    // The folder is stored before the export runs, so it is remembered even if the export fails.
    session.profile().setText(profile_keys::kSavePath, profile_keys::kTimetableFolder, folder.string());
    // Shared with the command, which fills it in; it is read only after the progress dialog
    // closes.
    auto result = std::make_shared<spreadsheet::TimetableExportResult>();
    CSaveTableProgDlg dialog(model, spreadsheet::MakeSaveTimetablesCommand(model, folder, options, prompter, result),
                             &frame);
    dialog.exec();
    // A template the export had to make is the template from now on.
    if (result->createdTemplate) spreadsheet::StoreTemplatePath(session.profile(), *result->createdTemplate);
}

void RunTemplateDialog(CMainFrame& frame) {
    CSetTabModelDlg dialog(frame.session(), frame.templateFiles(), &frame);
    dialog.exec();
}

void RunStyleDialog(CMainFrame& frame) {
    CSetTabStyleDlg dialog(frame.timetableStyle(), &frame);
    // The frame's style is replaced only when the dialog is accepted.
    if (dialog.exec() == QDialog::Accepted) frame.timetableStyle() = dialog.style();
}

}  // namespace kestrin::ui
