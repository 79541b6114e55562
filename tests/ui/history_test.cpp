// The project's one history in the window: 编辑 → 撤销/重做 across pages,
// the tool tips naming the step, the views following every step without a
// call of their own, the lock toggle undone, and the unsaved-changes state
// following the history.
#include "ui_fixture.h"

#include "support/lesson_move.h"

#include "editing/rule_dialogs/placement_grades.h"
#include "model/cell_text.h"
#include "persist/project_archive.h"
#include "ui/class_timetable_view.h"
#include "ui/data_entry_wizard.h"
#include "ui/double_period_page.h"
#include "ui/teacher_timetable_view.h"

#include <QAction>
#include <QTest>

using kestrin::testing::AppFixture;
using namespace kestrin::ui;

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

// The first slot of the shown class holding a lesson that is not fixed.
std::pair<int, int> ALessonOf(const kestrin::SchoolClass& c, const kestrin::SchoolInfo& info, int skip) {
    for (int d = 1; d <= info.daysPerWeek; ++d)
        for (int p = 1; p <= info.periodsPerDay; ++p)
            if (!c.timetable.at(d, p).empty() && c.slotState.at(d, p) != kestrin::kSlotFixed && skip-- == 0)
                return {d, p};
    return {0, 0};
}

}  // namespace

class HistoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void editMenuUndoesAndRedoesAcrossTwoPages();
    void theLockToggleIsUndoable();
    void aDialogsStepRefreshesTheOpenViews();
    void sixKindsOfStepOnTheDemoUndoAndRedoInAnyOrder();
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

// On the demo school: a move, a pending transfer, a pin, a condition page, a
// placement-grade change and a wizard change, each named in the tool tip,
// undone and redone in mixed order without disturbing one another; the
// project counts as modified exactly while the history is away from the save.
void HistoryTest::sixKindsOfStepOnTheDemoUndoAndRedoInAnyOrder() {
    AppFixture app;
    app.frame->startUp(QString::fromStdString(app.demoCopy().string()));
    app.prompter.answer(true);  // "自动排课后以前的课表将会被覆盖…"
    app.frame->schedulingChoices().seed = 7;
    app.frame->autoSchedule();
    app.prompter.dropAnswers();
    app.frame->saveProject();
    QAction* undo = app.frame->action(cmd::Undo);
    QAction* redo = app.frame->action(cmd::Redo);
    QVERIFY(!app.session.isModified());
    const std::string start = kestrin::EncodeProject(app.model);
    CMainDlg* pages = app.frame->mainDlg();
    pages->showPage(kPageClassTimetable);
    CClsTabDlg* classes = pages->classView();
    const kestrin::SchoolClass& first = app.model.classes.front();
    classes->selectClass(QString::fromStdString(first.name));
    kestrin::ClassEditSession& s = classes->editSession();
    QStringList tips;
    const auto stepped = [&] {
        tips << undo->toolTip();
        return undo->toolTip().startsWith(Q("撤销：")) && !tips.mid(0, tips.size() - 1).contains(tips.back());
    };

    QVERIFY(kestrin::testing::MoveOneLesson(s, app.model.info));
    QVERIFY(stepped());
    const auto [pd, pp] = ALessonOf(first, app.model.info, 0);
    QCOMPARE(s.sendToPending(pd, pp), kestrin::ClickOutcome::Changed);
    QVERIFY(stepped());
    const auto [fd, fp] = ALessonOf(first, app.model.info, 1);
    QVERIFY(s.pin(fd, fp));
    QVERIFY(stepped());
    auto* doubles = qobject_cast<CLinkCouDlg*>(pages->pageWidget(kPageDoublePeriods));
    doubles->refresh();
    std::string course;
    int doublesBefore = 0;
    first.forEachEntry([&](const kestrin::CourseHours& e) {
        if (course.empty() && e.weeklyHours >= 2 && !kestrin::HasOddEvenMarker(e.course))
            course = e.course, doublesBefore = e.consecutive;
    });
    QVERIFY(!course.empty());
    doubles->courseBox()->setCurrentText(QString::fromStdString(course));
    doubles->classes()->tick(QString::fromStdString(first.name), true);
    doubles->countBox()->setCurrentIndex(doublesBefore == 1 ? 0 : 1);
    doubles->setButton()->click();
    QVERIFY(stepped());
    QVERIFY(app.session.record("排课特征：批量", kestrin::ModelSection::Grades | kestrin::ModelSection::Classes, [&] {
        kestrin::PlacementGradeSession grades(app.model, app.prompter);
        return grades.batch(1, 1, 0);
    }));
    QVERIFY(stepped());
    auto* wizard = qobject_cast<CInputDataDlg*>(pages->pageWidget(kPageDataEntry));
    kestrin::DataEntrySession& entry = wizard->session();
    QVERIFY(entry.change([&] { return entry.teachers().add("钱多多", "数学组"); }));
    QVERIFY(stepped());
    QCOMPARE(classes->undoButton()->text(), Q("撤销(6)"));
    const std::string end = kestrin::EncodeProject(app.model);

    // Back three, forward two, back four, forward all: each tip names its step.
    for (int i = 5; i >= 3; --i) {
        QCOMPARE(undo->toolTip(), tips[i]);
        undo->trigger();
    }
    QVERIFY(!app.model.FindTeacher("钱多多"));
    QCOMPARE(kestrin::FindCourseHours(first, course)->consecutive, doublesBefore);
    redo->trigger();
    redo->trigger();
    QCOMPARE(undo->toolTip(), tips[4]);
    for (int i = 4; i >= 1; --i) undo->trigger();
    QCOMPARE(undo->toolTip(), tips[0]);
    QVERIFY(app.session.isModified());
    undo->trigger();
    QVERIFY(!undo->isEnabled());
    QCOMPARE(kestrin::EncodeProject(app.model), start);
    QVERIFY(!app.session.isModified());
    for (int i = 0; i < 6; ++i) {
        QVERIFY(redo->toolTip().endsWith(tips[i].mid(3)));
        redo->trigger();
    }
    QCOMPARE(kestrin::EncodeProject(app.model), end);

    // Saved here: one step away asks about the changes, the way back does not.
    app.frame->saveProject();
    QVERIFY(!app.session.isModified());
    undo->trigger();
    QVERIFY(app.session.isModified());
    redo->trigger();
    QVERIFY(!app.session.isModified());
    const std::size_t asked = app.prompter.log.size();
    QVERIFY(app.session.prepareExit(app.files));
    for (std::size_t i = asked; i < app.prompter.log.size(); ++i) QVERIFY(app.prompter.log[i].kind != "save");
}

QTEST_MAIN(HistoryTest)
#include "history_test.moc"
