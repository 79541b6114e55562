// The report and statistics windows on the demo school: each fills its
// list from the core, follows its filters and opens from its menu item.
#include "editing/open_project.h"
#include "persist/project_archive.h"
#include "reports/quality_report.h"
#include "reports/report_views.h"
#include "reports/statistics.h"
#include "support/scratch_folder.h"
#include "support/scripted_prompter.h"
#include "ui/options_dialog.h"
#include "ui/print_commands.h"
#include "ui/quality_window.h"
#include "ui/room_windows.h"
#include "ui/sheet_printer.h"
#include "ui/statistics_windows.h"
#include "ui/teacher_work_tip.h"
#include "ui_fixture.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using namespace kestrin;
using namespace kestrin::ui;

// initTestCase loads demo_ once and every slot shares it. The slot query therefore edits a copy,
// and the other slots only read it. prompter_ is shared as well, so its log keeps growing across
// slots, and tests read only its last entry.
class ReportWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(LoadProject(demo_, KESTRIN_DEMO_PROJECT).ok); }
    void statisticsWindowsListTheDemoSchool();
    void qualityWindowFollowsItsClassFilter();
    void slotQueryListsEveryTeacherOnce();
    void roomWindowsShowTheRooms();
    void menuItemsOpenTheirWindows();
    void classWeekPrintsToOnePdfPage();
    void schoolViewAndQualityReportPrintWithTheirTitles();
    void pdfExportSaysWhereItWroteOrThatItFailed();
    void optionsDialogStoresModesLayoutAndTheSharedFlag();

private:
    SchoolModel demo_;
    testing::ScriptedPrompter prompter_;
};

void ReportWindowsTest::statisticsWindowsListTheDemoSchool() {
    CCountCourseDlg loads(demo_, prompter_);
    QCOMPARE(loads.list()->rowCount(), static_cast<int>(demo_.teachers.size()));
    const std::string firstGrade = demo_.grades[0].name;
    // Index 1 is expected to be demo_.grades[0]. The row count is read right after the index
    // change, so the window must refill its list synchronously, with no event loop in between.
    loads.filters().grade->setCurrentIndex(1);
    StatisticsFilter grade;
    grade.grade = firstGrade;
    QCOMPARE(loads.list()->rowCount(), static_cast<int>(TeacherLoads(demo_, grade).size()));
    QVERIFY(loads.list()->rowCount() < static_cast<int>(demo_.teachers.size()));

    // The first listed teacher feeds the work tip. Its title is the name plus a fixed suffix, and
    // its rows must equal TeacherAssignments for that name.
    const std::string teacher = loads.list()->item(0, 0)->text().toStdString();
    CTcWorkTip tip(demo_, QString::fromStdString(teacher));
    QCOMPARE(tip.windowTitle(), QString::fromStdString(teacher) + QString::fromUtf8("老师课程安排详情"));
    QCOMPARE(tip.table()->rowCount(), static_cast<int>(TeacherAssignments(demo_, teacher).size()));
    QVERIFY(tip.table()->rowCount() > 0);

    CTcDistriDlg teachers(demo_, prompter_);
    QCOMPARE(teachers.list()->rowCount(), static_cast<int>(demo_.teachers.size()));
    // Two leading columns, then one per period and one per day: with 8 periods and 5 days that is
    // 15 columns.
    QCOMPARE(teachers.list()->columnCount(), 2 + demo_.info.periodsPerDay + demo_.info.daysPerWeek);
    CCouDistDlg courses(demo_, prompter_);
    QCOMPARE(courses.list()->rowCount(), static_cast<int>(CourseDistribution(demo_).size()));
    // Index 1 is expected to be the first class, and the course list must shrink to
    // CourseDistribution with that class as the filter.
    courses.filters().className->setCurrentIndex(1);
    StatisticsFilter oneClass;
    oneClass.className = demo_.classes[0].name;
    QCOMPARE(courses.list()->rowCount(), static_cast<int>(CourseDistribution(demo_, oneClass).size()));
}

// Unfiltered, the list holds the whole quality report. Class box index 1 narrows it to the first
// class's rows.
void ReportWindowsTest::qualityWindowFollowsItsClassFilter() {
    CCheckTabDlg window(demo_, prompter_);
    QCOMPARE(window.windowTitle(), QString::fromUtf8("课表质量查询"));
    const auto report = BuildQualityReport(demo_);
    QCOMPARE(window.list()->rowCount(), static_cast<int>(report.size()));
    window.classBox()->setCurrentIndex(1);
    QCOMPARE(window.list()->rowCount(), static_cast<int>(QualityRowsOfClass(report, demo_.classes[0].name).size()));
    // A click shows the row's text.
    window.list()->cellClicked(0, 0);
    QCOMPARE(QString::fromStdString(prompter_.log.back().text), window.list()->item(0, 0)->text());
}

// Works on a copy so the shared demo_ stays unchanged. Putting a lesson into the first teacher's
// day 1, period 2 guarantees at least one teacher is teaching in that slot. Each teacher must land
// in exactly one of the two lists, so their row counts add up to the number of teachers.
void ReportWindowsTest::slotQueryListsEveryTeacherOnce() {
    SchoolModel school = demo_;
    school.teachers[0].timetable.put(1, 2, school.classes[0].name + ":语文");
    CFindTabDlg window(school, prompter_);
    window.query(1, 2);
    QCOMPARE(window.teaching()->rowCount() + window.free()->rowCount(), static_cast<int>(school.teachers.size()));
    QVERIFY(window.teaching()->rowCount() > 0);
    // The third column is expected to show the course part after the colon of the cell text.
    QCOMPARE(window.teaching()->item(0, 2)->text(), QString::fromUtf8("语文"));
    QVERIFY(window.summary().contains(QString::number(window.free()->rowCount())));
    window.query(1, 15);  // not a period that can be queried
    QCOMPARE(window.teaching()->rowCount() + window.free()->rowCount(), 0);
}

void ReportWindowsTest::roomWindowsShowTheRooms() {
    CRoomCountDlg loads(demo_);
    QCOMPARE(loads.list()->rowCount(), static_cast<int>(demo_.rooms.size()));
    CRoomTabDlg week(demo_);
    // The week grid has one column per day when the school has rooms, and none otherwise.
    QCOMPARE(week.grid()->columnCount(), demo_.rooms.size() ? demo_.info.daysPerWeek : 0);
}

// Each action opens a modal window and blocks in its exec. The zero-delay timer is queued before
// trigger, so it fires inside that nested loop: it reads the title and closes the window, which
// lets trigger return. If no modal window opened, `opened` stays empty and the action's text names
// the failure.
void ReportWindowsTest::menuItemsOpenTheirWindows() {
    testing::AppFixture app;
    const int ids[] = {cmd::LessonCounts,      cmd::SlotQuery,     cmd::TeacherDistribution, cmd::CourseDistribution,
                       cmd::QualityStatistics, cmd::RoomTimetable, cmd::RoomStatistics};
    for (int id : ids) {
        QAction* action = app.frame->action(id);
        QVERIFY(action->isEnabled());
        QString opened;
        QTimer::singleShot(0, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened = w->windowTitle();
                w->close();
            }
        });
        action->trigger();
        QVERIFY2(!opened.isEmpty(), qPrintable(action->text()));
    }
}

namespace {
// The output of a poppler tool on the file. Compatibility forms are folded:
// the CJK font maps some characters to their radical code points (⼀ for 一).
QString PdfTool(const char* tool, const QString& file) {
    QProcess process;
    // "-" as the output argument sends the text to standard output, which is read after waiting up
    // to 30 s.
    process.start(QString::fromLatin1(tool), {file, "-"});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}
}  // namespace

// Skipped where pdftotext is absent. A single class sheet must produce exactly one page. The
// grade's sheets must produce one page each, and there must be more than one sheet so that count
// tells pages apart.
void ReportWindowsTest::classWeekPrintsToOnePdfPage() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
    testing::ScratchFolder dir;
    const std::string className = demo_.classes[0].name;
    const QString one = QString::fromStdString((dir / "class.pdf").string());
    QVERIFY(WriteSheetsPdf({ClassWeekSheet(demo_, className)}, one));
    const QString text = PdfTool("pdftotext", one);
    QVERIFY2(text.contains(QString::fromStdString(className)), qPrintable(text.left(200)));
    QCOMPARE(text.count(QChar('\f')), 1);  // one page: pdftotext ends each page with a form feed

    const std::string grade = demo_.grades[0].name;
    const auto sheets = ClassWeekSheets(demo_, grade);
    QVERIFY(sheets.size() > 1);
    const QString all = QString::fromStdString((dir / "grade.pdf").string());
    QVERIFY(WriteSheetsPdf(sheets, all));
    QCOMPARE(PdfTool("pdftotext", all).count(QChar('\f')), static_cast<int>(sheets.size()));
}

void ReportWindowsTest::schoolViewAndQualityReportPrintWithTheirTitles() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
    testing::ScratchFolder dir;
    // One sheet per day. The Friday title assumes a week of at least five days, and the page count
    // may exceed the day count when a day spills onto a second page.
    const auto days = SchoolTableSheets(demo_);
    QCOMPARE(static_cast<int>(days.size()), demo_.info.daysPerWeek);
    const QString school = QString::fromStdString((dir / "school.pdf").string());
    QVERIFY(WriteSheetsPdf(days, school));
    const QString schoolText = PdfTool("pdftotext", school);
    // pdftotext's text comes normalised: full-width brackets read as ASCII ones.
    QVERIFY2(schoolText.contains(QString::fromUtf8("学校总课表（星期五）").normalized(QString::NormalizationForm_KC)),
             qPrintable(schoolText.left(200)));
    QVERIFY(schoolText.contains(QString::fromStdString(demo_.classes.back().name)));
    QVERIFY(schoolText.count(QChar('\f')) >= static_cast<int>(days.size()));

    // The quality window prints the rows it shows, over as many pages as they need.
    CCheckTabDlg quality(demo_, prompter_);
    // The report is built from the rows the window shows after it is filtered to its first class,
    // and its title carries that class's name in full-width brackets.
    quality.classBox()->setCurrentIndex(1);
    std::vector<std::string> rows;
    for (int r = 0; r < quality.list()->rowCount(); ++r)
        rows.push_back(quality.list()->item(r, 0)->text().toStdString());
    const std::string className = quality.classBox()->currentText().toStdString();
    const QString report = QString::fromStdString((dir / "quality.pdf").string());
    QVERIFY(WriteSheetsPdf({QualitySheet(demo_, rows, className)}, report));
    const QString reportText = PdfTool("pdftotext", report);
    QVERIFY2(reportText.contains(
                 QString::fromStdString("课表质量（" + className + "）").normalized(QString::NormalizationForm_KC)),
             qPrintable(reportText.left(200)));
    QVERIFY(reportText.contains(QString::fromUtf8("统计结果")));
}

// A path typed without an extension gets ".pdf" appended, and the prompter's last text reports the
// full path. A folder that does not exist makes the export return false and show the failure text
// instead.
void ReportWindowsTest::pdfExportSaysWhereItWroteOrThatItFailed() {
    testing::ScratchFolder dir;
    const std::vector<PrintSheet> week{ClassWeekSheet(demo_, demo_.classes[0].name)};
    const std::string typed = (dir / "周课表").string();
    QVERIFY(ExportSheetsPdf(prompter_, week, QString::fromStdString(typed)));
    QCOMPARE(prompter_.texts().back(), "已经成功导出到以下路径：" + typed + ".pdf");
    QVERIFY(std::filesystem::file_size(typed + ".pdf") > 0);

    // A folder that is not there: no file, and the user is told so.
    const std::string nowhere = (dir / "没有这个文件夹" / "周课表.pdf").string();
    QVERIFY(!ExportSheetsPdf(prompter_, week, QString::fromStdString(nowhere)));
    QCOMPARE(prompter_.texts().back(), std::string("导出PDF失败，请确保该文件没有被打开，然后重试！"));
}

// The ignore-maxima box applies to the frame's scheduling choices at once. Quality and export
// modes are stored only by confirm: index 2 is expected to map to HighPrecision and
// BookOneBelowOther. The summary template is taken only for the .xlsx path; after the .txt choice
// it stays empty.
void ReportWindowsTest::optionsDialogStoresModesLayoutAndTheSharedFlag() {
    testing::AppFixture app;
    QVERIFY(app.frame->action(cmd::MoreSettings)->isEnabled());
    CMorArrSetDlg dialog(*app.frame);
    QCOMPARE(dialog.qualityBox()->currentIndex(), 0);
    dialog.qualityBox()->setCurrentIndex(2);
    dialog.exportBox()->setCurrentIndex(2);
    dialog.ignoreMaximaBox()->setChecked(false);
    QVERIFY(!app.frame->schedulingChoices().ignoreMaximaWhenStuck);  // at once, before "确定"
    dialog.confirm();
    QVERIFY(app.model.options.qualityMode == kestrin::QualityMode::HighPrecision);
    QVERIFY(app.frame->exportMode() == spreadsheet::TimetableExportMode::BookOneBelowOther);

    dialog.chooseSummaryTemplate(QString::fromUtf8("/tmp/总表.txt"));
    QVERIFY(app.frame->summaryTemplatePath().empty());
    dialog.chooseSummaryTemplate(QString::fromUtf8("/tmp/总表.xlsx"));
    QCOMPARE(QString::fromStdString(app.frame->summaryTemplatePath()), QString::fromUtf8("/tmp/总表.xlsx"));
}

QTEST_MAIN(ReportWindowsTest)
#include "report_windows_test.moc"
