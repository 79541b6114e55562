// The main window: title and commands, navigation, start-up with a project,
// the project flows through the window, and the timetable pages.
#include "ui_fixture.h"

#include "editing/rename_class.h"
#include "exchange/template_default.h"
#include "persist/project_archive.h"
#include "persist/recent_tasks.h"
#include "reports/conflict_check.h"
#include "support/school_generator.h"
#include "ui/class_timetable_view.h"
#include "ui/data_entry_wizard.h"
#include "ui/print_commands.h"
#include "ui/progress_dialog.h"
#include "ui/rename_class_dialog.h"
#include "ui/restore_dialog.h"
#include "ui/school_table_view.h"
#include "ui/start_dialog.h"
#include "ui/style_dialog.h"
#include "ui/teacher_timetable_view.h"
#include "ui/template_dialog.h"
#include "ui/timetable_commands.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <fstream>

using kestrin::testing::AppFixture;
using namespace kestrin::ui;
namespace fs = std::filesystem;

namespace {

// Turns a UTF-8 literal into a QString, because every Chinese label, title and message these tests
// compare against is written as a UTF-8 source literal.
QString Q(const char* text) { return QString::fromUtf8(text); }

// qobject_cast yields null if the data-entry page is some other widget type, so callers would
// dereference null rather than fail a check.
CInputDataDlg* DataPage(AppFixture& app) {
    return qobject_cast<CInputDataDlg*>(app.frame->mainDlg()->pageWidget(kPageDataEntry));
}

}  // namespace

// Each private slot is a Qt Test case run in declaration order. All but the restore-dialog case
// build their own AppFixture, so no window, model or prompter state carries from one case to the
// next.
class MainWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void titleMenusAndCommandsNotBuiltYet();
    void navigationShowsOnePageAtATime();
    void projectOnTheCommandLineIsShownOnPageZero();
    void saveAsThenOpenShowsTheSameSchool();
    void failedOpenLeavesNoCurrentProject();
    void droppingSeveralFilesIsRefused();
    void timetablePagesShowTheChosenClassAndTeacher();
    void schoolTableListsEveryClass();
    void startWindowListsRecentTasksAndStoresNotip();
    void renameDialogRefusesThenRenames();
    void templateDialogRefusesAWrongFileAndStoresAGoodOne();
    void styleChoicesReachTheExport();
    void schedulingRunEndsWithTheCongratulationAndFillsTheViews();
    void escapeDuringARunLeavesAConsistentModel();
    void closingAsksAboutUnsavedChangesAndKeepsTheLayout();
    void aProjectWithClashesSaysSoInTheStatusBar();
    void restoreDialogShowsWholeBackupNames();
    void schoolLineOfStepOneReachesStatusBarAndPrint();
};

void MainWindowTest::titleMenusAndCommandsNotBuiltYet() {
    AppFixture app;
    QCOMPARE(app.frame->windowTitle(), Q("砚川排课软件V3.6.0"));
    QAction* save = app.frame->action(cmd::Save);
    QCOMPARE(save->text(), Q("保存(&S)"));
    QCOMPARE(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QVERIFY(save->isEnabled());
    // Cut stays disabled while Print is already enabled and bound to Ctrl+P.
    QVERIFY(!app.frame->action(cmd::Cut)->isEnabled());
    QVERIFY(app.frame->action(cmd::Print)->isEnabled());
    QCOMPARE(app.frame->action(cmd::Print)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

void MainWindowTest::navigationShowsOnePageAtATime() {
    AppFixture app;
    CMainDlg* pages = app.frame->mainDlg();
    auto* stack = pages->findChild<QStackedWidget*>();
    // Pairs each navigation button label with the page id it should raise. The last entry returns
    // to the data-entry page.
    const struct {
        const char* button;
        int page;
    } steps[] = {{"互斥设置", kPageExclusions},     {"教师不排", kPageTeacherBlocked},
                 {"班级课表", kPageClassTimetable}, {"教师课表", kPageTeacherTimetable},
                 {"学校总表", kPageSchoolTable},    {"录入数据", kPageDataEntry}};
    for (const auto& step : steps) {
        QTest::mouseClick(pages->navButton(Q(step.button)), Qt::LeftButton);
        QCOMPARE(pages->currentPage(), step.page);
        // Comparing the stack's visible widget as well as currentPage() proves the recorded page
        // number and the shown widget agree.
        QCOMPARE(stack->currentWidget(), pages->pageWidget(step.page));
        QVERIFY(pages->navButton(Q(step.button))->isChecked());
    }
    // The class and the teacher timetables share one page, side by side.
    QCOMPARE(pages->pageWidget(kPageClassTimetable), pages->pageWidget(kPageTeacherTimetable));
    QVERIFY(qobject_cast<QSplitter*>(pages->pageWidget(kPageClassTimetable)));
}

void MainWindowTest::projectOnTheCommandLineIsShownOnPageZero() {
    AppFixture app;
    const fs::path school = app.smallSchool();
    app.frame->startUp(QString::fromStdString(school.string()));
    // Opening a project from the command line lands on the data-entry page. The summary then
    // reflects the small school: 5 days, 8 periods, 2 grades and 3 classes.
    QCOMPARE(app.frame->mainDlg()->currentPage(), int(kPageDataEntry));
    QCOMPARE(app.session.currentProjectPath(), school);
    QCOMPARE(DataPage(app)->summary(), Q("每星期上5天，每天上8节课，共2个年级，3个班级"));
    QCOMPARE(DataPage(app)->grades()->rowCount(), 2);
    // An empty log means start-up showed no message at all.
    QVERIFY(app.prompter.log.empty());
}

void MainWindowTest::saveAsThenOpenShowsTheSameSchool() {
    AppFixture app;
    app.frame->startUp(QString::fromStdString(app.smallSchool().string()));
    const QString summary = DataPage(app)->summary();
    // Queued answers are consumed in order: "copy" goes to the save-as chooser, "blank" to the
    // new-project chooser.
    app.files.answer((app.dir / "copy").string()).answer((app.dir / "blank").string());
    app.frame->saveProjectAs();
    app.frame->newProject();
    // A fresh project shows the defaults of 5 days, 7 periods and no grades or classes.
    QCOMPARE(DataPage(app)->summary(), Q("每星期上5天，每天上7节课，共0个年级，0个班级"));

    // Opening "copy.qvtbx" expects save-as to have added the extension to the name "copy".
    app.files.answer((app.dir / "copy.qvtbx").string());
    app.frame->openProject();
    QCOMPARE(app.session.currentProjectPath(), app.dir / "copy.qvtbx");
    QCOMPARE(DataPage(app)->summary(), summary);
    CClsTabDlg* classes = app.frame->mainDlg()->classView();
    classes->selectClass(Q("初一(2)班"));
    QCOMPARE(classes->title(), Q("初一(2)班课程表(共1节)"));
}

void MainWindowTest::failedOpenLeavesNoCurrentProject() {
    AppFixture app;
    app.frame->startUp(QString::fromStdString(app.smallSchool().string()));
    const fs::path bad = app.dir / "broken.qvtbx";
    // The file holds a few plain bytes that are not a project archive, so opening must fail.
    std::ofstream(bad, std::ios::binary) << "damaged";
    app.files.answer(bad.string());
    app.frame->openProject();
    QVERIFY(app.session.currentProjectPath().empty());
    // rfind with position 0 can only match at index 0, so this is a prefix test on the last
    // message.
    QVERIFY(app.prompter.texts().back().rfind("打开文件失败", 0) == 0);
    QCOMPARE(app.frame->mainDlg()->currentPage(), int(kPageDataEntry));
}

void MainWindowTest::droppingSeveralFilesIsRefused() {
    AppFixture app;
    app.frame->startUp(QString::fromStdString(app.smallSchool().string()));
    const fs::path other = app.smallSchool("other.qvtbx");
    app.frame->openDroppedFiles({QUrl::fromLocalFile(QString::fromStdString(other.string())),
                                 QUrl::fromLocalFile(QString::fromStdString((app.dir / "b.qvtbx").string()))});
    QCOMPARE(app.prompter.texts(), std::vector<std::string>{"暂时不支持多文件拖拽操作"});
    QCOMPARE(app.session.currentProjectPath(), app.dir / "school.qvtbx");

    app.frame->openDroppedFiles({QUrl::fromLocalFile(QString::fromStdString(other.string()))});
    QCOMPARE(app.session.currentProjectPath(), other);
}

void MainWindowTest::timetablePagesShowTheChosenClassAndTeacher() {
    AppFixture app;
    app.frame->startUp(QString::fromStdString(app.smallSchool().string()));
    CMainDlg* pages = app.frame->mainDlg();
    pages->showPage(kPageClassTimetable);
    CClsTabDlg* classes = pages->classView();
    CTcTabDlg* teachers = pages->teacherView();

    classes->selectClass(Q("初一(1)班"));
    QCOMPARE(classes->title(), Q("初一(1)班课程表(共1节)"));
    // Grid rows are periods minus one and columns are days minus one, plus one trailing pending
    // column.
    QCOMPARE(classes->grid()->columnCount(), 6);  // five days and the pending column
    QCOMPARE(classes->grid()->verticalHeaderItem(0)->text(), Q("1:早"));
    // item(7, 4) is day 5, period 8, the same slot the rename test reads through timetable.at(5,
    // 8).
    QCOMPARE(classes->grid()->item(7, 4)->text(), Q("📌王芳:语文"));  // a fixed lesson of the demo

    // Typed initials narrow the list and show its first teacher.
    teachers->initialBox()->setText(Q("wf"));
    QCOMPARE(teachers->listedTeachers(), QStringList{Q("王芳")});
    QCOMPARE(teachers->title(), Q("王芳课程表(共1节)"));

    // A lesson of the teacher shows its class in the class view.
    pages->showPage(kPageTeacherTimetable);
    // Selecting a different class first proves the later click changed the class view's selection.
    classes->selectClass(Q("初二(1)班"));
    QTableWidget* grid = teachers->grid();
    // Clicks the centre of the teacher grid's day 5, period 8 cell; the class view then switches
    // to that lesson's class.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(7, 4)).center());
    QCOMPARE(classes->selectedClass(), Q("初一(1)班"));

    // The lock column toggles the teacher's lock and leaves the view as it was.
    QTableWidget* list = teachers->teacherList();
    const int row = teachers->listedTeachers().indexOf(Q("王芳"));
    // Column 0 of the teacher list is the lock column. Emitting cellClicked directly drives the
    // same handler a mouse click would.
    Q_EMIT list->cellClicked(row, 0);
    QCOMPARE(app.model.FindTeacher("王芳")->locked, 1);
    QCOMPARE(teachers->title(), Q("王芳课程表(共1节)"));
}

void MainWindowTest::schoolTableListsEveryClass() {
    AppFixture app;
    app.frame->startUp(QString::fromStdString(app.smallSchool().string()));
    app.frame->mainDlg()->showPage(kPageSchoolTable);
    auto* school = qobject_cast<CSChoolTabDlg*>(app.frame->mainDlg()->pageWidget(kPageSchoolTable));
    QTableWidget* table = school->table();
    // One row per class under the header rows: 3 classes here.
    QCOMPARE(table->rowCount(), CSChoolTabDlg::kHeaderRows + 3);
    // One label column plus 5 days × 8 periods gives 41 columns.
    QCOMPARE(table->columnCount(), 1 + 5 * 8);
    QCOMPARE(table->item(1, 0)->text(), Q("班级>节次"));
    // Column 1 + 8 is the first period of the second day, where the day header changes.
    QCOMPARE(table->item(0, 1 + 8)->text(), Q("二"));
    QCOMPARE(table->item(CSChoolTabDlg::kHeaderRows, 0)->text(), Q("初一(1)班"));
    // Column 1 + 4×8 + 7 = 40 is day 5, period 8, the last column.
    QCOMPARE(table->item(CSChoolTabDlg::kHeaderRows, 1 + 4 * 8 + 7)->text(),
             Q("📌王芳:语文"));  // the demo's fixed lesson wears its mark
}

void MainWindowTest::startWindowListsRecentTasksAndStoresNotip() {
    AppFixture app;
    // Starts with the tip switch at 0 so the checkbox visibly flips it.
    kestrin::SetProfileNumber(app.profile, "tip", "notip", 0);
    kestrin::AddRecentTask(app.dir / "pkrw.data", {(app.dir / "a.qvtbx").string(), app.dir.path().string()});
    kestrin::AddRecentTask(app.dir / "pkrw.data", {(app.dir / "b.qvtbx").string(), app.dir.path().string()});
    CStartDlg start(app.profile, app.dir / "pkrw.data");
    QCOMPARE(start.tasks()->count(), 2);
    // The list shows the most recently added task first: b before a.
    QCOMPARE(start.tasks()->item(0)->text(), QString::fromStdString((app.dir / "b.qvtbx").string()));
    start.findChild<QCheckBox*>()->setChecked(true);
    // Ticking the box writes "1" to the profile at once, without closing the dialog.
    QCOMPARE(app.profile.text("tip", "notip"), std::string("1"));
}

void MainWindowTest::renameDialogRefusesThenRenames() {
    AppFixture app;
    app.frame->startUp(QString::fromStdString(app.smallSchool().string()));
    CRenameClassDlg dialog(app.model, app.prompter);
    // With no class chosen the rename is refused and the kRenameNoClass message is shown.
    QVERIFY(!dialog.renameChosen());
    QCOMPARE(app.prompter.texts().back(), std::string(kestrin::kRenameNoClass));
    dialog.classes()->setCurrentRow(0);
    QCOMPARE(dialog.newName()->text(), Q("初一(1)班"));
    dialog.newName()->setText(Q("实验班"));
    QVERIFY(dialog.renameChosen());
    QCOMPARE(dialog.classes()->item(0)->text(), Q("实验班"));
    // The new name also reaches the teacher's timetable text, which has the form class:course.
    QCOMPARE(app.model.FindTeacher("王芳")->timetable.at(5, 8), std::string("实验班:语文"));
}

// The dialog of a navigation button, worked on while it is shown.
template <typename Dialog, typename Work>
void WorkOnDialog(AppFixture& app, const char* button, Work work) {
    // The zero-delay timer is queued before the click. The button opens a modal dialog whose own
    // event loop runs the timer, so the lambda finds it as the active modal widget. work must
    // accept or reject the dialog, or the click never returns.
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        shown = true;
        work(*dialog);
    });
    QPushButton* b = app.frame->mainDlg()->navButton(Q(button));
    // A failing QVERIFY here returns only from this helper. Qt Test still records the failure for
    // the calling case.
    QVERIFY(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(shown);
}

void MainWindowTest::templateDialogRefusesAWrongFileAndStoresAGoodOne() {
    AppFixture app;
    app.frame->startUp(QString::fromStdString(app.smallSchool().string()));
    app.frame->setTemplateFiles(app.files);
    // Builds a real default template in "mine" for the chooser to accept.
    const fs::path good = kestrin::spreadsheet::CreateDefaultTemplate(app.model.info, app.dir / "mine", app.prompter);
    QVERIFY(!good.empty());
    const fs::path wrong = app.dir / "mine" / "课表模版.csv";
    // The copy has identical bytes and only a .csv name, so the refusal that follows comes from
    // the file name, not the content.
    fs::copy_file(good, wrong);
    app.files.answer(wrong.string()).answer(good.string());

    // Kept so the test can show a refused choice leaves the shown location unchanged.
    const fs::path before = TimetableExportOptionsFor(*app.frame).templateLocation.file();
    WorkOnDialog<CSetTabModelDlg>(app, "修改模版", [&](CSetTabModelDlg& dialog) {
        QCOMPARE(dialog.location()->text(), QString::fromStdString(before.string()));
        QVERIFY(!dialog.chooseTemplate());
        QCOMPARE(app.prompter.texts().back(),
                 std::string("你打开的文件格式不正确，请确保打开的文件格式为xls或者xlsx格式"));
        QCOMPARE(dialog.location()->text(), QString::fromStdString(before.string()));
        QVERIFY(dialog.chooseTemplate());
        QCOMPARE(dialog.location()->text(), QString::fromStdString(good.string()));
        dialog.accept();
    });
    // Both choices went through the fixture's chooser because setTemplateFiles handed it to the
    // window.
    QCOMPARE(app.files.asked, 2);
    // The export writes into the chosen template from now on.
    QCOMPARE(TimetableExportOptionsFor(*app.frame).templateLocation.file(), good);
}

void MainWindowTest::styleChoicesReachTheExport() {
    AppFixture app;
    app.frame->startUp(QString::fromStdString(app.smallSchool().string()));
    kestrin::spreadsheet::TimetableExportOptions options = TimetableExportOptionsFor(*app.frame);
    QVERIFY(options.classTableTeacherNames && options.teacherTableClassNames);
    // Defaults: both name options on and summary style 3.
    QCOMPARE(options.summaryTableStyle, 3);

    // {class teacher names, teacher class names, summary names, summary full names} -> summary style;
    // a cancelled dialog keeps the previous choice.
    const struct {
        bool classNames, teacherNames, summaryNames, summaryFull, accept;
        int summaryStyle;
    } cases[] = {{false, true, true, false, true, 2},
                 {true, false, false, true, true, 1},
                 {false, false, false, false, false, 1},
                 {false, false, false, false, true, 0}};
    for (const auto& c : cases) {
        WorkOnDialog<CSetTabStyleDlg>(app, "选择样式", [&](CSetTabStyleDlg& dialog) {
            dialog.classTeacherNames()->setChecked(c.classNames);
            dialog.teacherClassNames()->setChecked(c.teacherNames);
            dialog.summaryTeacherNames()->setChecked(c.summaryNames);
            dialog.summaryFullCourseNames()->setChecked(c.summaryFull);
            c.accept ? dialog.accept() : dialog.reject();
        });
        options = TimetableExportOptionsFor(*app.frame);
        QCOMPARE(options.summaryTableStyle, c.summaryStyle);
        // A rejected dialog keeps the earlier choices, so the two flags are only checked after an
        // accept.
        if (c.accept) {
            QCOMPARE(options.classTableTeacherNames, c.classNames);
            QCOMPARE(options.teacherTableClassNames, c.teacherNames);
        }
    }
    // The dialog opens with the session's choice.
    WorkOnDialog<CSetTabStyleDlg>(app, "选择样式", [&](CSetTabStyleDlg& dialog) {
        QVERIFY(!dialog.classTeacherNames()->isChecked());
        QVERIFY(!dialog.summaryFullCourseNames()->isChecked());
        dialog.reject();
    });
}

void MainWindowTest::schedulingRunEndsWithTheCongratulationAndFillsTheViews() {
    AppFixture app;
    app.frame->startUp(QString::fromStdString(app.demoCopy().string()));
    // Answers the overwrite question with yes. The fixed seed makes the run repeatable.
    app.prompter.answer(true);  // "自动排课后以前的课表将会被覆盖…"
    app.frame->schedulingChoices().seed = 7;
    app.frame->autoSchedule();

    QCOMPARE(app.prompter.log.front().text, std::string("自动排课后以前的课表将会被覆盖，请确认是否开始排课？"));
    QCOMPARE(app.frame->lastRunResult(), Q(kScheduleDoneLine));
    QVERIFY(app.frame->runOutcomeText().startsWith(Q("排课结束：已排")));
    QVERIFY(app.frame->runOutcomeText().endsWith(Q("冲突0处")));
    QCOMPARE(app.frame->mainDlg()->currentPage(), int(kPageClassTimetable));
    // The run leaves the model with no conflicts at all, matching the "冲突0处" text.
    QCOMPARE(int(kestrin::CheckConflicts(app.model, false, nullptr).result), int(kestrin::kNoConflicts));
    CClsTabDlg* classes = app.frame->mainDlg()->classView();
    // The outcome stays: a class on the page, and a last message kept until closed.
    QVERIFY(!classes->selectedClass().isEmpty());
    QVERIFY(QString::fromStdString(app.prompter.texts().back()).startsWith(Q("排课结束：已排")));
    classes->selectClass(Q("初一(1)班"));
    const int lessons = app.model.FindClass("初一(1)班")->timetable.count();
    // The demo class is filled with more than 30 lessons, and the title carries the exact count.
    QVERIFY(lessons > 30);
    QCOMPARE(classes->title(), Q("初一(1)班课程表(共%1节)").arg(lessons));
    // A scheduling run leaves a backups folder in the project directory.
    QVERIFY(std::filesystem::exists(app.dir / "backups"));
}

void MainWindowTest::escapeDuringARunLeavesAConsistentModel() {
    AppFixture app;
    kestrin::testing::SchoolShape shape;
    shape.grades = 6;
    shape.classesPerGrade = 8;
    shape.fillTimetables = false;
    // 6 grades × 8 classes = 48 classes with empty timetables, so the run lasts long enough to be
    // stopped.
    const kestrin::SchoolModel big = kestrin::testing::GenerateSchool(shape);
    QVERIFY(kestrin::SaveProject(big, app.dir / "big.qvtbx").ok);
    app.frame->startUp(QString::fromStdString((app.dir / "big.qvtbx").string()));

    // ESC as soon as the scheduling window is up.
    bool stopAsked = false;
    QTimer escape;
    // Polls every millisecond inside the run's modal loop. It sends Escape until the progress
    // dialog reports a stop request, then stopAsked blocks further keys.
    connect(&escape, &QTimer::timeout, [&] {
        auto* run = qobject_cast<CArrTabProgDlg*>(QApplication::activeModalWidget());
        if (!run || stopAsked) return;
        QTest::keyClick(run, Qt::Key_Escape);
        stopAsked = run->stopRequested();
    });
    escape.start(1);
    app.prompter.answer(true);
    app.frame->autoSchedule();
    escape.stop();

    QVERIFY(stopAsked);
    QVERIFY(!app.frame->lastRunResult().isEmpty());
    // A stopped run may leave lessons unplaced but must not leave clashes.
    QVERIFY(kestrin::CheckConflicts(app.model, false, nullptr).result != kestrin::kClashes);
    // The run's own marks are released: only free, blocked and fixed slots remain.
    auto onlyUserMarks = [](const kestrin::SlotGrid& grid) {
        for (int d = 1; d <= 7; ++d)
            for (int p = 1; p <= 15; ++p) {
                const int v = grid.at(d, p);
                if (v != kestrin::kSlotFree && v != kestrin::kSlotBlocked && v != kestrin::kSlotFixed) return false;
            }
        return true;
    };
    for (const kestrin::SchoolClass& c : app.model.classes) QVERIFY(onlyUserMarks(c.slotState));
    for (const kestrin::Teacher& t : app.model.teachers) QVERIFY(onlyUserMarks(t.slotState));
}

// The school's name, year and term typed in the wizard's first step: one
// undoable step, shown in the status bar and on a printed class timetable.
void MainWindowTest::schoolLineOfStepOneReachesStatusBarAndPrint() {
    AppFixture app;
    app.frame->startUp(QString::fromStdString(app.smallSchool().string()));
    SchoolStepPage* step = DataPage(app)->schoolStep();
    step->schoolName()->setText(Q("砚川第一中学"));
    // setText does not emit editingFinished, so the test emits it to commit each field. The
    // combo's setCurrentIndex emits its own change signal.
    Q_EMIT step->schoolName()->editingFinished();
    step->schoolYear()->setText(Q("2026-2027"));
    Q_EMIT step->schoolYear()->editingFinished();
    step->term()->setCurrentIndex(step->term()->findData(2));
    const std::string line = "砚川第一中学  2026-2027学年  第2学期";
    // termLine joins the name, the year with 学年 and 第N学期, separated by two spaces.
    QCOMPARE(app.model.info.termLine(), line);

    const auto labels = app.frame->statusBar()->findChildren<QLabel*>();
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [&](const QLabel* l) { return l->text().startsWith(QString::fromStdString(line)); }));
    app.frame->mainDlg()->showPage(kPageClassTimetable);
    app.frame->mainDlg()->classView()->selectClass(Q("初一(1)班"));
    // Printing the class page gives one sheet whose subtitle is the same term line.
    const std::vector<kestrin::PrintSheet> sheets = SheetsOfCurrentPage(*app.frame);
    QCOMPARE(sheets.size(), std::size_t(1));
    QCOMPARE(sheets.front().subtitle, line);

    // Undo reverts only the term to 0 while the typed year stays, so each committed field is a
    // history step of its own.
    app.frame->undoStep();
    QCOMPARE(app.model.info.term, 0);
    QCOMPARE(app.model.info.schoolYear, std::string("2026-2027"));
}

// Generates main() to run every slot. It needs only the class declaration above, so the
// definitions below still belong to the run.
QTEST_MAIN(MainWindowTest)
void MainWindowTest::closingAsksAboutUnsavedChangesAndKeepsTheLayout() {
    AppFixture app;
    const fs::path school = app.smallSchool();
    app.frame->startUp(QString::fromStdString(school.string()));
    app.frame->show();
    app.frame->resize(1100, 700);
    app.frame->mainDlg()->showPage(kPageTeacherTimetable);
    CTcTabDlg* teachers = app.frame->mainDlg()->teacherView();
    teachers->showTeacher(Q("王芳"), true);
    QCOMPARE(teachers->title(), Q("王芳课程表(共1节)"));
    // A teacher with nothing placed gets a message title instead of a lesson count.
    teachers->showTeacher(Q("李娜"), true);  // she has no lesson placed yet
    QCOMPARE(teachers->title(), Q("李娜老师没有课程安排!"));
    QVERIFY(!app.session.isModified());  // showing the pages changes nothing

    // Editing the model directly is enough for the session to count as modified, so closing asks
    // whether to save.
    app.model.AddGrade("初三", 1);
    QVERIFY(!app.frame->close());  // the empty script answers 取消: the window stays
    // The question is logged with kind "save"; the history test relies on that kind when it checks
    // prepareExit asks nothing.
    QCOMPARE(app.prompter.log.back().kind, std::string("save"));
    QCOMPARE(app.prompter.log.back().text, std::string(kestrin::kSaveChangesQuestion));
    app.prompter.answerSave(kestrin::SaveChoice::Save);
    QVERIFY(app.frame->close());
    // Choosing Save writes to the open project's path and reports it.
    QCOMPARE(app.prompter.texts().back(), "您的排课数据（包含课表）已经成功保存到以下文件中：" + school.string());

    // The next window opens as this one was left.
    QVERIFY(!app.profile.text("WindowLayout", "Geometry").empty());
    QVERIFY(!app.profile.text("WindowLayout", "TimetableSplit").empty());
    // The second frame shares the session and file chooser, so it reads the layout the first one
    // stored in the profile.
    CMainFrame again(app.session, app.files);
    again.showWithStoredLayout();
    QCOMPARE(again.size(), app.frame->size());
    again.mainDlg()->showPage(kPageTeacherTimetable);
    auto* split = qobject_cast<QSplitter*>(again.mainDlg()->pageWidget(kPageTeacherTimetable));
    QVERIFY(split);
    QCOMPARE(split->saveState(), app.frame->mainDlg()->timetableSplit());
}

void MainWindowTest::aProjectWithClashesSaysSoInTheStatusBar() {
    AppFixture app;
    kestrin::SchoolModel m = kestrin::testing::SchoolBuilder()
                                 .grade("初一", 1)
                                 .course("初一", "语文", 5)
                                 .teach("初一(1)班", "语文", "王芳")
                                 .lesson("初一(1)班", 1, 1, "语文")
                                 .build();
    // Clearing only the teacher's copy of the lesson leaves the class and teacher timetables
    // disagreeing, which opening reports as one conflict.
    m.FindTeacher("王芳")->timetable.clear(1, 1);
    const fs::path file = app.dir / "clash.qvtbx";
    QVERIFY(kestrin::SaveProject(m, file));
    app.frame->startUp(QString::fromStdString(file.string()));
    // Opening shows exactly one message, naming the class and slot of the conflict.
    QCOMPARE(app.prompter.log.size(), std::size_t(1));
    QVERIFY(app.prompter.log.front().text.find("班级：初一(1)班  星期1第1节") != std::string::npos);
    QVERIFY(app.frame->runOutcomeText().contains(Q("1处冲突")));
}

void MainWindowTest::restoreDialogShowsWholeBackupNames() {
    // Needs no window, only a scratch folder of backup files.
    kestrin::testing::ScratchFolder dir;
    const QString longest = Q("2024年12月31日23时59分58秒(12).qvtbx");
    const std::string project =
        kestrin::EncodeProject(kestrin::testing::SchoolBuilder().grade("初一", 1).course("初一", "语文", 5).build());
    for (const QString& name : {Q("2024年3月5日8时7分9秒.qvtbx"), longest})
        std::ofstream(dir / name.toStdString(), std::ios::binary) << project;
    // Constructing the stream creates an empty file that is closed at the end of the statement.
    // The dialog must skip it and name it in its single note label.
    std::ofstream(dir / "2024年3月5日8时7分10秒.qvtbx");  // killed before it was written: left out, and said so
    CRestoreDlg dialog(dir.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget* table = dialog.table();
    QCOMPARE(table->rowCount(), 2);
    // The name column is wider than the longest backup name as drawn, and more than four times the
    // second column.
    QVERIFY(table->columnWidth(0) > table->fontMetrics().horizontalAdvance(longest));
    QVERIFY(table->columnWidth(0) > 4 * table->columnWidth(1));
    const QList<QLabel*> notes = dialog.findChildren<QLabel*>();
    QCOMPARE(notes.size(), 1);
    QVERIFY(notes.front()->text().startsWith(Q("跳过无法打开的备份文件：2024年3月5日8时7分10秒.qvtbx")));
}

#include "main_window_test.moc"
