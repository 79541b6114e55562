// The long commands' windows on top of the worker, and message boxes asked
// from the worker thread.
#include "ui/progress_dialog.h"
#include "editing/open_project.h"
#include "exchange/data_workbook.h"
#include "exchange/timetable_export.h"
#include "model/cell_ops.h"
#include "persist/project_archive.h"
#include "support/scratch_folder.h"
#include "support/scripted_prompter.h"
#include "ui/qt_prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

using kestrin::MakeWorkerCommand;
using kestrin::ProgressSink;
using kestrin::SchoolModel;
using kestrin::testing::ScriptedPrompter;
using namespace kestrin::ui;

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

// A run that reports its phases and leaves the model as `finish` says.
std::unique_ptr<kestrin::WorkerCommand> Run(std::function<void(SchoolModel&)> finish) {
    // The command's scale is kScheduleScale and it posts three phases: 0, 5000, then the full
    // scale. `finish` runs between the second and the last post, so its change to the model is
    // already in place when the final position arrives. The stop token is ignored, so this run
    // cannot be cut short.
    return MakeWorkerCommand(kestrin::kScheduleScale,
                             [finish](SchoolModel& m, ProgressSink& progress, std::stop_token) {
                                 progress.post(0, "正在编排正式课表，请稍等......");
                                 progress.post(5000, "正在对课表进行后期处理.......");
                                 finish(m);
                                 progress.post(kestrin::kScheduleScale, "排课结束");
                             });
}

}  // namespace

class ProgressDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void schedulingLinesAreNewestFirstAndEndWithTheResult();
    void aRunThatLeavesAClashEndsWithTheConflictLine();
    void escapeStopsTheRunAndTheWindowWaitsForItsEndSteps();
    void timetableWindowCompletesAtTeachersPlusClasses();
    void timetableWindowWritesTheDemoSchoolsWorkbooks();
    void dataWorkbookWindowsExportThenImportTheDemoSchool();
    void progressBarGivesThePreviousPosition();
    void questionsFromTheWorkerThreadAreAnsweredOnTheWindowThread();
};

// The list is read top to bottom and is expected newest first: the dialog's own result line
// (kScheduleDoneLine), then the three posted lines in reverse order of posting. After the final
// post at kScheduleScale the bar is expected at 10000, and the button takes on a new label and
// stays enabled.
void ProgressDialogTest::schedulingLinesAreNewestFirstAndEndWithTheResult() {
    SchoolModel model;
    ScriptedPrompter prompter;
    bool ignoreMaxima = true;
    CArrTabProgDlg dialog(model, Run([](SchoolModel&) {}), prompter, ignoreMaxima);
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(dialog.finished());
    QStringList lines;
    for (int i = 0; i < dialog.lines()->count(); ++i) lines << dialog.lines()->item(i)->text();
    QCOMPARE(lines, (QStringList{Q(kScheduleDoneLine), Q("排课结束"), Q("正在对课表进行后期处理......."),
                                 Q("正在编排正式课表，请稍等......")}));
    QCOMPARE(dialog.bar()->position(), 10000);
    QCOMPARE(dialog.button()->text(), Q("开始调课"));
    QVERIFY(dialog.button()->isEnabled());
}

// One grade with one class and one teacher. The run writes a class cell that names the teacher but
// leaves the teacher's own timetable empty, so the two timetables disagree. The result line must
// then be kScheduleConflictLine, not the done line. FindClass depends on CreateAllClasses having
// made the class this name refers to.
void ProgressDialogTest::aRunThatLeavesAClashEndsWithTheConflictLine() {
    SchoolModel model;
    QVERIFY(model.AddGrade("初一", 1).ok());
    model.CreateAllClasses();
    QVERIFY(model.AddTeacher("001", "王芳", "", "", 0).ok());
    ScriptedPrompter prompter;
    bool ignoreMaxima = true;
    // A class lesson its teacher's timetable does not know of.
    CArrTabProgDlg dialog(
        model, Run([](SchoolModel& m) { kestrin::SetClassCell(*m.FindClass("初一(1)班"), 1, 1, "王芳:语文"); }),
        prompter, ignoreMaxima);
    dialog.exec();
    QCOMPARE(dialog.resultLine(), Q(kScheduleConflictLine));
}

// The worker posts one line, then polls its stop token every 5 ms. Escape, sent 100 ms after
// start, must request the stop. The worker then sleeps another 100 ms and writes to the model.
// exec must not return before that, because the flag and the school name are checked right after
// it. A stopped run still ends on the done line.
void ProgressDialogTest::escapeStopsTheRunAndTheWindowWaitsForItsEndSteps() {
    SchoolModel model;
    ScriptedPrompter prompter;
    bool ignoreMaxima = false;
    // Atomic because the worker thread writes it and the test thread reads it.
    std::atomic<bool> endStepsDone{false};
    auto run =
        MakeWorkerCommand(kestrin::kScheduleScale, [&](SchoolModel& m, ProgressSink& progress, std::stop_token stop) {
            progress.post(100, "班级：初一(1)班正在排课，当前完成(1/6)......");
            while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // The end steps still run after a stop.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            m.info.schoolName = "已收尾";
            endStepsDone = true;
        });
    CArrTabProgDlg dialog(model, std::move(run), prompter, ignoreMaxima);
    // The dialog is the timer's context, so the key press runs on the window thread inside exec's
    // event loop.
    QTimer::singleShot(100, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    dialog.exec();
    QVERIFY(dialog.stopRequested());
    QVERIFY(endStepsDone);
    QVERIFY(dialog.finished());
    QCOMPARE(model.info.schoolName, std::string("已收尾"));
    QCOMPARE(dialog.resultLine(), Q(kScheduleDoneLine));
}

// The command's total of 15 units becomes the bar's upper bound. The dialog is shown modelessly,
// and QTRY_VERIFY spins the event loop until the worker ends. On finish the bar gives way to
// doneBar, which, like the title, carries the last posted text.
void ProgressDialogTest::timetableWindowCompletesAtTeachersPlusClasses() {
    SchoolModel model;
    const int total = 3 + 12;  // three teachers and twelve classes
    auto write = MakeWorkerCommand(total, [](SchoolModel&, ProgressSink& progress, std::stop_token) {
        progress.post(3, "正在保存教师课表");
        progress.post(15, "课表保存结束");
    });
    CSaveTableProgDlg dialog(model, std::move(write));
    QCOMPARE(dialog.bar()->upper(), 15);
    dialog.show();
    QTRY_VERIFY(dialog.finished());
    QVERIFY(dialog.bar()->isHidden());
    QVERIFY(!dialog.doneBar()->isHidden());
    QCOMPARE(dialog.doneBar()->text(), Q("课表保存结束"));
    QCOMPARE(dialog.windowTitle(), Q("课表保存结束"));
    QVERIFY(dialog.isVisible());  // it stays until the user closes it
    QVERIFY(!dialog.closeButton()->isHidden());
    dialog.closeButton()->click();
    QVERIFY(!dialog.isVisible());
}

// The bar's upper bound follows the same rule as the previous test, teachers plus classes. The
// templates folder is created empty before the command is built. The timeout is 60 s because every
// workbook of the demo school is really written.
void ProgressDialogTest::timetableWindowWritesTheDemoSchoolsWorkbooks() {
    kestrin::testing::ScratchFolder dir;
    SchoolModel model;
    QVERIFY(kestrin::LoadProject(model, KESTRIN_DEMO_PROJECT).ok);
    ScriptedPrompter prompter;
    kestrin::spreadsheet::TimetableExportOptions options;
    options.templateLocation.folder = dir / "templates";
    std::filesystem::create_directories(options.templateLocation.folder);
    auto write = kestrin::spreadsheet::MakeSaveTimetablesCommand(model, dir / "out", options, prompter);
    CSaveTableProgDlg dialog(model, std::move(write));
    QCOMPARE(dialog.bar()->upper(), static_cast<int>(model.teachers.size() + model.classes.size()));
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.finished(), 60000);
    QVERIFY(!dialog.doneBar()->isHidden());
    QVERIFY(std::filesystem::exists(dir / "out" / "学校总课表.xls"));
}

// A round trip: the demo is exported to a workbook and then imported into an empty model. The
// status text is set before exec. The export is given "data" and is expected to write "data.xls".
// The import's bar is expected to end at 100, and the class and teacher counts must match the
// demo's.
void ProgressDialogTest::dataWorkbookWindowsExportThenImportTheDemoSchool() {
    kestrin::testing::ScratchFolder dir;
    SchoolModel demo;
    QVERIFY(kestrin::LoadProject(demo, KESTRIN_DEMO_PROJECT).ok);
    ScriptedPrompter prompter;
    CSaveDataDlg exporting(demo, kestrin::MakeExportDataWorkbookCommand(dir / "data", prompter));
    QCOMPARE(exporting.statusText(), Q("数据保存中，请稍等......"));
    QCOMPARE(exporting.exec(), int(QDialog::Accepted));
    QVERIFY(std::filesystem::exists(dir / "data.xls"));

    SchoolModel imported;
    CInfoDlg importing(imported, kestrin::MakeImportDataWorkbookCommand(dir / "data.xls", prompter));
    QCOMPARE(importing.exec(), int(QDialog::Accepted));
    QCOMPARE(importing.bar()->position(), 100);
    QCOMPARE(imported.classes.size(), demo.classes.size());
    QCOMPARE(imported.teachers.size(), demo.teachers.size());
}

void ProgressDialogTest::progressBarGivesThePreviousPosition() {
    CMyProgress bar;
    bar.resize(200, 20);
    bar.setRange(0, 10000);
    // setPosition returns the position it replaces: 0 at first, then 2500.
    QCOMPARE(bar.setPosition(2500), 0);
    QCOMPARE(bar.setPosition(7000), 2500);
    QCOMPARE(bar.position(), 7000);
}

// askYesNo is called from a plain std::thread. A repeating 20 ms timer on the window thread clicks
// Yes on whatever message box is modal. QTRY_COMPARE keeps the window thread's event loop running,
// so the box can open and the timer can fire while the worker waits. A result of 1 means the
// worker got the Yes answer back.
void ProgressDialogTest::questionsFromTheWorkerThreadAreAnsweredOnTheWindowThread() {
    QtPrompter prompter;
    // Whatever box opens is answered "是" from the window thread.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Yes)->click();
    });
    answer.start(20);
    std::atomic<int> result{-1};
    std::atomic<bool> onWorker{false};
    std::thread worker([&] {
        // Compared with the application's thread to confirm the question really came from another
        // thread.
        onWorker = QThread::currentThread() != qApp->thread();
        result = prompter.askYesNo("继续排课吗？", kestrin::kAppTitle) ? 1 : 0;
    });
    QTRY_COMPARE_WITH_TIMEOUT(result.load(), 1, 10000);
    // Joined only after the answer is seen, so the worker has already returned from askYesNo.
    worker.join();
    QVERIFY(onWorker);
}

QTEST_MAIN(ProgressDialogTest)
#include "progress_dialog_test.moc"
