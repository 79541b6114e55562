// Cut, copy and paste of the main window and the report lists: copied
// blocks reach the clipboard as a spreadsheet pastes them, cut and paste
// act only on the data-entry grids, and the class page prints a whole
// grade when asked.
#include "ui_fixture.h"

#include "editing/open_project.h"
#include "ui/class_timetable_view.h"
#include "ui/data_entry_wizard.h"
#include "ui/grid_step_pages.h"
#include "ui/print_commands.h"
#include "ui/quality_window.h"
#include "ui/school_table_view.h"
#include "ui/statistics_windows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTest>

using kestrin::testing::AppFixture;
using namespace kestrin;
using namespace kestrin::ui;

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

// The window shown and active, so that the focus decides what is copied.
void ShowAndFocus(AppFixture& app, QWidget* target) {
    app.frame->show();
    QApplication::setActiveWindow(app.frame.get());
    QVERIFY(QTest::qWaitForWindowActive(app.frame.get()));
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
}

}  // namespace

class ClipboardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void schoolViewCopiesTheSelectedBlock();
    void timetablePageCopiesTheWeekAndPrintsAGradeOnRequest();
    void entryGridCutsAndPastesThroughItsSession();
    void reportListCopiesChosenRowsWithHeaders();
};

void ClipboardTest::schoolViewCopiesTheSelectedBlock() {
    AppFixture app;
    app.frame->startUp(QString::fromStdString(app.smallSchool().string()));
    app.frame->mainDlg()->showPage(kPageSchoolTable);
    QTableWidget* table = qobject_cast<CSChoolTabDlg*>(app.frame->mainDlg()->pageWidget(kPageSchoolTable))->table();
    // Shown by a command, the master view can be copied at once.
    QVERIFY(app.frame->action(cmd::Copy)->isEnabled());
    ShowAndFocus(app, table);
    // 初一(1)班 and 初一(2)班, Monday's early and first morning period.
    table->setRangeSelected(
        QTableWidgetSelectionRange(CSChoolTabDlg::kHeaderRows, 1, CSChoolTabDlg::kHeaderRows + 1, 2), true);
    QVERIFY(app.frame->action(cmd::Copy)->isEnabled());
    app.frame->action(cmd::Copy)->trigger();
    QCOMPARE(QApplication::clipboard()->text(), Q("\t\r\n\t张伟:数学\r\n"));
    // The master view takes no typed input: cut and paste are off and say why.
    QVERIFY(!app.frame->action(cmd::Cut)->isEnabled());
    QVERIFY(!app.frame->action(cmd::Paste)->isEnabled());
    QVERIFY(app.frame->action(cmd::Paste)->statusTip().contains(Q("不能直接剪切或粘贴")));
}

void ClipboardTest::timetablePageCopiesTheWeekAndPrintsAGradeOnRequest() {
    AppFixture app;
    app.frame->startUp(QString::fromStdString(app.smallSchool().string()));
    app.frame->mainDlg()->showPage(kPageClassTimetable);
    CClsTabDlg* view = app.frame->mainDlg()->classView();
    ShowAndFocus(app, view->grid());
    // The page opens on the first class, ready to copy.
    QCOMPARE(view->selectedClass(), Q("初一(1)班"));

    view->selectClass(Q("初一(2)班"));
    app.frame->action(cmd::Copy)->trigger();
    const QStringList lines = QApplication::clipboard()->text().split("\r\n");
    QCOMPARE(lines[0], Q("节次\t星期一\t星期二\t星期三\t星期四\t星期五"));
    QCOMPARE(lines[2], Q("1:上\t张伟:数学\t\t\t\t"));
    QVERIFY(!app.frame->action(cmd::Cut)->isEnabled());
    QVERIFY(app.frame->action(cmd::Cut)->statusTip().contains(Q("点击调课")));

    // Printing a class offers its whole grade, one page per class.
    app.prompter.answer(true);
    const auto grade = SheetsOfCurrentPage(*app.frame);
    QCOMPARE(grade.size(), std::size_t(2));
    QCOMPARE(grade[1].title, std::string("初一(2)班课程表"));
    QVERIFY(app.prompter.texts().back().find("初一全部2个班级") != std::string::npos);
    app.prompter.answer(false);
    QCOMPARE(SheetsOfCurrentPage(*app.frame).size(), std::size_t(1));
}

void ClipboardTest::entryGridCutsAndPastesThroughItsSession() {
    AppFixture app;
    app.frame->startUp(QString::fromStdString(app.smallSchool().string()));
    auto* wizard = qobject_cast<CInputDataDlg*>(app.frame->mainDlg()->pageWidget(kPageDataEntry));
    for (int step = 0; step < 3; ++step) wizard->nextButton()->click();
    HoursStepPage* hours = wizard->hoursStep();
    EntryGrid* grid = hours->grid();
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), Q("语文"));
    ShowAndFocus(app, grid);
    QVERIFY(app.frame->action(cmd::Cut)->isEnabled());
    QVERIFY(app.frame->action(cmd::Paste)->isEnabled());

    // 语文 of 初一(2)班 cut: the hours go to the clipboard and leave the class.
    grid->setCurrentCell(1, 0);
    app.frame->action(cmd::Cut)->trigger();
    QCOMPARE(QApplication::clipboard()->text(), Q("5\r\n"));
    QVERIFY(!FindCourseHours(*app.model.FindClass("初一(2)班"), "语文"));  // no hours, no course
    QCOMPARE(grid->item(1, 0)->text(), QString());
    // Pasted back where they came from.
    app.frame->action(cmd::Paste)->trigger();
    const CourseHours* back = FindCourseHours(*app.model.FindClass("初一(2)班"), "语文");
    QVERIFY(back);
    QCOMPARE(back->weeklyHours, 5.0f);
    QCOMPARE(grid->item(1, 0)->text(), Q("5"));
}

void ClipboardTest::reportListCopiesChosenRowsWithHeaders() {
    SchoolModel demo;
    QVERIFY(LoadProject(demo, KESTRIN_DEMO_PROJECT).ok);
    testing::ScriptedPrompter prompter;
    CCountCourseDlg loads(demo, prompter);
    QTableWidget* list = loads.list();
    QVERIFY(list->rowCount() > 3);
    list->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, list->columnCount() - 1), true);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], Q("姓名\t总课时\t实际周课时\t任课班级及课时"));
    QVERIFY(lines[1].startsWith(list->item(1, 0)->text() + "\t" + list->item(1, 1)->text() + "\t"));
    QVERIFY(lines[2].startsWith(list->item(2, 0)->text() + "\t"));

    // Ctrl+click adds a row to the chosen ones; only a plain click shows the row's text.
    CCheckTabDlg quality(demo, prompter);
    QTableWidget* rows = quality.list();
    rows->resize(600, 400);
    const QPoint second = rows->visualRect(rows->model()->index(1, 0)).center();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::ControlModifier, second);
    QVERIFY(prompter.log.empty());
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    QCOMPARE(prompter.texts(), std::vector<std::string>{rows->item(1, 0)->text().toStdString()});
}

QTEST_MAIN(ClipboardTest)
#include "clipboard_test.moc"
