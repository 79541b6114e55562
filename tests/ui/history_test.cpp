// The project's one history in the window: 编辑 → 撤销/重做 across pages,
// the tool tips naming the step, the views following every step without a
// call of their own, the lock toggle undone, and the unsaved-changes state
// following the history.
#include "ui_fixture.h"

#include "ui/class_timetable_view.h"
#include "ui/data_entry_wizard.h"
#include "ui/teacher_timetable_view.h"

#include <QAction>
#include <QTest>

using kestrin::testing::AppFixture;
using namespace kestrin::ui;

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

}  // namespace

class HistoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void editMenuUndoesAndRedoesAcrossTwoPages();
    void theLockToggleIsUndoable();
    void aDialogsStepRefreshesTheOpenViews();
};

void HistoryTest::editMenuUndoesAndRedoesAcrossTwoPages() {
    AppFixture app;
    app.frame->startUp(QString::fromStdString(app.smallSchool().string()));
    QAction* undo = app.frame->action(cmd::Undo);
    QAction* redo = app.frame->action(cmd::Redo);
    QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    QVERIFY(!undo->isEnabled());
    QVERIFY(!app.session.isModified());

    // A move in the class view, then a teacher added in the wizard.
    CMainDlg* pages = app.frame->mainDlg();
    pages->showPage(kPageClassTimetable);
    CClsTabDlg* classes = pages->classView();
    classes->selectClass(Q("初一(2)班"));
    classes->editSession().click(1, 2);
    QCOMPARE(classes->editSession().click(2, 3), kestrin::ClickOutcome::Changed);
    QCOMPARE(classes->grid()->item(2, 1)->text(), Q("张伟:数学"));  // the view follows without a call
    QCOMPARE(undo->toolTip(), Q("撤销：移动 初一(2)班 数学 星期一第2节→星期二第3节"));
    auto* wizard = qobject_cast<CInputDataDlg*>(pages->pageWidget(kPageDataEntry));
    kestrin::DataEntrySession& entry = wizard->session();
    QVERIFY(entry.change([&] { return entry.teachers().add("赵敏", "数学组"); }));
    QCOMPARE(classes->undoButton()->text(), Q("撤销(2)"));
    QVERIFY(undo->toolTip().startsWith(Q("撤销：录入：")));
    QVERIFY(app.session.isModified());

    undo->trigger();
    QVERIFY(!app.model.FindTeacher("赵敏"));
    QCOMPARE(undo->toolTip(), Q("撤销：移动 初一(2)班 数学 星期一第2节→星期二第3节"));
    QVERIFY(redo->toolTip().startsWith(Q("重做：录入：")));
    undo->trigger();
    QCOMPARE(classes->grid()->item(1, 0)->text(), Q("张伟:数学"));
    QCOMPARE(classes->undoButton()->text(), Q("撤销(0)"));
    QVERIFY(!undo->isEnabled());
    QVERIFY(!app.session.isModified());  // the history stands where the project was opened

    redo->trigger();
    redo->trigger();
    QVERIFY(app.model.FindTeacher("赵敏"));
    QCOMPARE(classes->grid()->item(2, 1)->text(), Q("张伟:数学"));
    QVERIFY(!redo->isEnabled());
    QVERIFY(app.session.isModified());
}

void HistoryTest::theLockToggleIsUndoable() {
    AppFixture app;
    app.frame->startUp(QString::fromStdString(app.smallSchool().string()));
    app.frame->mainDlg()->showPage(kPageTeacherTimetable);
    CTcTabDlg* teachers = app.frame->mainDlg()->teacherView();
    QTableWidget* list = teachers->teacherList();
    const int row = teachers->listedTeachers().indexOf(Q("王芳"));
    Q_EMIT list->cellClicked(row, 0);
    QVERIFY(app.model.FindTeacher("王芳")->locked);
    QCOMPARE(app.frame->action(cmd::Undo)->toolTip(), Q("撤销：锁定教师 王芳"));
    app.frame->action(cmd::Undo)->trigger();
    QVERIFY(!app.model.FindTeacher("王芳")->locked);
    const int shown = teachers->listedTeachers().indexOf(Q("王芳"));
    QCOMPARE(list->item(shown, 0)->data(Qt::UserRole).toInt(), 0);  // the list shows the lock undone
    QVERIFY(!app.session.isModified());
    app.frame->action(cmd::Redo)->trigger();
    QVERIFY(app.model.FindTeacher("王芳")->locked);
}

void HistoryTest::aDialogsStepRefreshesTheOpenViews() {
    AppFixture app;
    app.frame->startUp(QString::fromStdString(app.smallSchool().string()));
    app.frame->mainDlg()->showPage(kPageClassTimetable);
    CClsTabDlg* classes = app.frame->mainDlg()->classView();
    classes->selectClass(Q("初一(2)班"));
    QCOMPARE(classes->title(), Q("初一(2)班课程表(共1节)"));
    // A dialog's work, recorded as the window records it: the class loses its lesson.
    QVERIFY(app.session.record("课程同步", kestrin::kAllSections, [&] {
        app.model.FindClass("初一(2)班")->timetable.clear(1, 2);
        app.model.FindTeacher("张伟")->timetable.clear(1, 2);
        return true;
    }));
    QCOMPARE(classes->title(), Q("初一(2)班课程表(共0节)"));
    QCOMPARE(app.frame->action(cmd::Undo)->toolTip(), Q("撤销：课程同步"));
    app.frame->action(cmd::Undo)->trigger();
    QCOMPARE(classes->title(), Q("初一(2)班课程表(共1节)"));
}

QTEST_MAIN(HistoryTest)
#include "history_test.moc"
