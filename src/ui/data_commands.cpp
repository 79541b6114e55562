/*
 * Imports a data workbook into the school, or exports the school to one. Each goes through a file
 * dialog and then a modal progress window that runs a worker command built by the exchange layer.
 * Import asks about erasing first, backs the project up, and warns of clashes afterwards.
 */
#include "ui/data_commands.h"

#include "exchange/data_workbook.h"
#include "ui/main_frame.h"
#include "ui/progress_dialog.h"

#include <QFileDialog>

namespace kestrin::ui {

bool RunImportCommand(CMainFrame& frame) {
    ProjectSession& session = frame.session();
    // Declining the erase question, or cancelling the file dialog, returns false before anything
    // changes.
    if (!session.prompter().askYesNo(kImportEraseQuestion, kAppTitle)) return false;
    const QString file = QFileDialog::getOpenFileName(&frame, QString::fromUtf8("选择数据工作簿"), QString(),
                                                      QString::fromUtf8("Excel工作簿(*.xls *.xlsx)"));
    if (file.isEmpty()) return false;
    session.backup();  // the import replaces the whole school
    CInfoDlg dialog(session.model(),
                    MakeImportDataWorkbookCommand(file.toStdString(), session.prompter(), &session.profile()), &frame);
    dialog.exec();
    // Clashes are checked after the window closes, against whatever the import left in the school.
    session.warnOfClashes();
    return true;
}

bool RunExportCommand(CMainFrame& frame) {
    ProjectSession& session = frame.session();
    const QString file = QFileDialog::getSaveFileName(&frame, QString::fromUtf8("导出数据工作簿"), QString(),
                                                      QString::fromUtf8("Excel工作簿(*.xls)"));
    if (file.isEmpty()) return false;
    CSaveDataDlg dialog(session.model(),
                        MakeExportDataWorkbookCommand(file.toStdString(), session.prompter(), &session.profile()),
                        &frame);
    dialog.exec();
    return true;
}

}  // namespace kestrin::ui
