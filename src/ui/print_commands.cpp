/*
 * Chooses what to print from the main window's current page and sends it to a printer, a preview
 * or a PDF file. SheetsOfCurrentPage picks the sheets, asking through the prompter whether to take
 * a whole grade, and OutputSheets switches on the output kind. A PDF first asks for a file name,
 * then ExportSheetsPdf writes it and reports success or failure. AddPrintButtons wires report
 * windows to the same OutputSheets, building their sheets at click time.
 */
#include "ui/print_commands.h"

#include "ui/class_timetable_view.h"
#include "ui/main_frame.h"
#include "ui/sheet_printer.h"
#include "ui/teacher_timetable_view.h"

#include <QFileDialog>
#include <QPushButton>

namespace kestrin::ui {
namespace {

// %1 is the grade name, %2 the number of sheets of the grade, %3 the chosen class.
constexpr const char* kWholeGradeQuestion = "是否输出%1全部%2个班级的课表（每班一页）？\n选择“否”只输出%3的课表。";

// One class, or every class of its grade when the grade has more and the
// user wants them all.
std::vector<PrintSheet> ClassPageSheets(const SchoolModel& model, Prompter& prompter, const std::string& className) {
    const SchoolClass* chosen = model.FindClass(className);
    // A class not found, or without a grade, gets only its own sheet and no question.
    if (chosen && !chosen->gradeName.empty()) {
        auto grade = ClassWeekSheets(model, chosen->gradeName);
        // A grade with one class asks nothing. With six sheets and the answer "no", only the
        // chosen class's sheet is built below.
        if (grade.size() > 1 && prompter.askYesNo(QString::fromUtf8(kWholeGradeQuestion)
                                                      .arg(QString::fromStdString(chosen->gradeName))
                                                      .arg(grade.size())
                                                      .arg(QString::fromStdString(className))
                                                      .toStdString(),
                                                  kAppTitle))
            return grade;
    }
    return {ClassWeekSheet(model, className)};
}

}  // namespace

std::vector<PrintSheet> SheetsOfCurrentPage(CMainFrame& frame) {
    const SchoolModel& model = frame.session().model();
    CMainDlg* dlg = frame.mainDlg();
    // Without the main dialog the page is kNoPage.
    const int page = dlg ? dlg->currentPage() : kNoPage;
    // A class or teacher page with nothing selected falls through to the last line, every class of
    // the school.
    if (page == kPageClassTimetable && !dlg->classView()->selectedClass().isEmpty())
        return ClassPageSheets(model, frame.session().prompter(), dlg->classView()->selectedClass().toStdString());
    if (page == kPageTeacherTimetable && !dlg->teacherView()->selectedTeacher().isEmpty())
        return {TeacherWeekSheet(model, dlg->teacherView()->selectedTeacher().toStdString())};
    if (page == kPageSchoolTable) return SchoolTableSheets(model);
    return ClassWeekSheets(model, "");
}

void OutputSheets(PrintOutput output, const std::vector<PrintSheet>& sheets, QWidget* parent, Prompter& prompter) {
    if (sheets.empty()) {
        prompter.inform("没有可以打印的内容", kReminderTitle);
        return;
    }
    switch (output) {
        case PrintOutput::Printer: PrintSheets(parent, sheets); return;
        case PrintOutput::Preview: PreviewSheets(parent, sheets); return;
        case PrintOutput::Pdf: {
            // Suggests the first sheet's title plus ".pdf"; a cancelled dialog gives an empty
            // name, and then nothing is written or said.
            const QString file = QFileDialog::getSaveFileName(parent, QString::fromUtf8("导出PDF"),
                                                              QString::fromStdString(sheets.front().title) + ".pdf",
                                                              QString::fromUtf8("PDF文件(*.pdf)"));
            if (!file.isEmpty()) ExportSheetsPdf(prompter, sheets, file);
            return;
        }
    }
}

void RunPrintCommand(CMainFrame& frame, PrintOutput output) {
    OutputSheets(output, SheetsOfCurrentPage(frame), &frame, frame.session().prompter());
}

bool ExportSheetsPdf(Prompter& prompter, const std::vector<PrintSheet>& sheets, QString file) {
    // Checked case-insensitively: "week.PDF" stays as it is, "week" becomes "week.pdf".
    if (!file.endsWith(".pdf", Qt::CaseInsensitive)) file += ".pdf";
    if (!WriteSheetsPdf(sheets, file)) {
        prompter.inform("导出PDF失败，请确保该文件没有被打开，然后重试！", kReminderTitle);
        return false;
    }
    prompter.inform("已经成功导出到以下路径：" + file.toStdString(), kReminderTitle);
    return true;
}

void AddPrintButtons(QBoxLayout* row, QWidget* owner, Prompter& prompter,
                     std::function<std::vector<PrintSheet>()> sheets) {
    const std::pair<PrintOutput, const char*> buttons[] = {
        {PrintOutput::Printer, "打印..."}, {PrintOutput::Preview, "打印预览"}, {PrintOutput::Pdf, "导出PDF..."}};
    for (const auto& [output, text] : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(text), owner);
        row->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, owner,
                         [output, owner, &prompter, sheets] { OutputSheets(output, sheets(), owner, prompter); });
    }
}

}  // namespace kestrin::ui
