#include "ui/print_commands.h"

#include "ui/class_timetable_view.h"
#include "ui/main_frame.h"
#include "ui/sheet_printer.h"
#include "ui/teacher_timetable_view.h"

#include <QFileDialog>

namespace kestrin::ui {

std::vector<PrintSheet> SheetsOfCurrentPage(CMainFrame& frame) {
    const SchoolModel& model = frame.session().model();
    CMainDlg* dlg = frame.mainDlg();
    const int page = dlg ? dlg->currentPage() : kNoPage;
    if (page == kPageClassTimetable && !dlg->classView()->selectedClass().isEmpty())
        return {ClassWeekSheet(model, dlg->classView()->selectedClass().toStdString())};
    if (page == kPageTeacherTimetable && !dlg->teacherView()->selectedTeacher().isEmpty())
        return {TeacherWeekSheet(model, dlg->teacherView()->selectedTeacher().toStdString())};
    return ClassWeekSheets(model, "");
}

namespace {

// Nothing to print says so instead of opening an empty dialog.
bool HasSheets(CMainFrame& frame, const std::vector<PrintSheet>& sheets) {
    if (!sheets.empty()) return true;
    frame.session().prompter().inform("没有可以打印的课表", kReminderTitle);
    return false;
}

}  // namespace

void RunPrint(CMainFrame& frame) {
    const auto sheets = SheetsOfCurrentPage(frame);
    if (HasSheets(frame, sheets)) PrintSheets(&frame, sheets);
}

void RunPrintPreview(CMainFrame& frame) {
    const auto sheets = SheetsOfCurrentPage(frame);
    if (HasSheets(frame, sheets)) PreviewSheets(&frame, sheets);
}

void RunPdfExport(CMainFrame& frame) {
    const auto sheets = SheetsOfCurrentPage(frame);
    if (!HasSheets(frame, sheets)) return;
    const QString file = QFileDialog::getSaveFileName(&frame, QString::fromUtf8("导出PDF"),
                                                      QString::fromStdString(sheets.front().title) + ".pdf",
                                                      QString::fromUtf8("PDF文件(*.pdf)"));
    if (!file.isEmpty()) ExportSheetsPdf(frame, sheets, file);
}

bool ExportSheetsPdf(CMainFrame& frame, const std::vector<PrintSheet>& sheets, QString file) {
    if (!file.endsWith(".pdf", Qt::CaseInsensitive)) file += ".pdf";
    Prompter& prompter = frame.session().prompter();
    if (!WriteSheetsPdf(sheets, file)) {
        prompter.inform("导出PDF失败，请确保该文件没有被打开，然后重试！", kReminderTitle);
        return false;
    }
    prompter.inform("已经成功导出到以下路径：" + file.toStdString(), kReminderTitle);
    return true;
}

}  // namespace kestrin::ui
