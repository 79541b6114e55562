// A tiny school entered through the data-entry wizard of page 0 (one grade
// of two classes, three courses, three teachers), saved as soon as it has
// its grade, then scheduled with every lesson placed.
#include "ui/data_entry_wizard.h"
#include "editing/entry_messages.h"
#include "model/cell_ops.h"
#include "reports/conflict_check.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QTest>

using kestrin::testing::AppFixture;
using namespace kestrin::ui;
namespace fs = std::filesystem;
namespace text = kestrin::entry_text;

namespace {

QString Q(const char* t) { return QString::fromUtf8(t); }

CInputDataDlg* Wizard(AppFixture& app) {
    return qobject_cast<CInputDataDlg*>(app.frame->mainDlg()->pageWidget(kPageDataEntry));
}

void AddCourse(CourseStepPage* page, const char* name, bool isMain) {
    page->name()->setText(Q(name));
    page->isMain()->setCurrentIndex(isMain ? 0 : 1);
    page->addButton()->click();
}

void AddTeacher(TeacherStepPage* page, const char* name, const char* group) {
    page->name()->setText(Q(name));
    page->group()->setEditText(Q(group));
    page->addButton()->click();
}

// Chooses the column's cells in every class and gives them to the teacher.
void Assign(AssignmentStepPage* page, int column, const char* initials, const char* teacher) {
    page->grid()->clearSelection();
    for (int r = 0; r < page->grid()->rowCount(); ++r) page->grid()->item(r, column)->setSelected(true);
    page->initials()->setText(Q(initials));
    QCOMPARE(page->teachers()->count(), 1);
    QCOMPARE(page->teachers()->item(0)->data(Qt::UserRole).toString(), Q(teacher));
    page->assignButton()->click();
}

}  // namespace

class DataEntryWizardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aTinySchoolIsEnteredSavedAndScheduled();
    void refusalsKeepTheStepAndTheModel();
};

void DataEntryWizardTest::aTinySchoolIsEnteredSavedAndScheduled() {
    AppFixture app;
    app.frame->startUp(QString());
    app.files.answer((app.dir / "tiny").string());
    app.frame->newProject();
    CInputDataDlg* wizard = Wizard(app);
    QCOMPARE(app.frame->mainDlg()->currentPage(), int(kPageDataEntry));
    QCOMPARE(wizard->stepTitle()->text(), Q("  1/5  学校年级设置"));
    QVERIFY(!wizard->previousButton()->isEnabled());

    SchoolStepPage* school = wizard->schoolStep();
    school->gradeName()->setEditText(Q("初一"));
    school->classCount()->setCurrentIndex(school->classCount()->findData(2));
    school->addButton()->click();
    QCOMPARE(wizard->summary(), Q("每星期上5天，每天上7节课，共1个年级，2个班级"));
    QVERIFY(!fs::exists(app.dir / "tiny.qvtbx"));
    wizard->nextButton()->click();
    QVERIFY(fs::exists(app.dir / "tiny.qvtbx"));  // the new project is on disk once it has a grade

    CourseStepPage* courses = wizard->courseStep();
    AddCourse(courses, "语文", true);
    AddCourse(courses, "数学", true);
    AddCourse(courses, "音乐", false);
    QCOMPARE(courses->summary()->text(), Q("课程信息采集：共3门课程,其中主科2门，副科1门"));
    wizard->nextButton()->click();

    TeacherStepPage* teachers = wizard->teacherStep();
    AddTeacher(teachers, "王 芳", "语文组");
    AddTeacher(teachers, "张伟", "数学组");
    AddTeacher(teachers, "李娜", "音乐组");
    AddTeacher(teachers, "赵六", "音乐组");
    QCOMPARE(wizard->undoButton()->text(), Q("撤销(8)"));  // a grade, three courses, four teachers
    wizard->undoButton()->click();                         // the last teacher was a slip
    QVERIFY(!app.model.FindTeacher("赵六"));
    QCOMPARE(teachers->teachers()->rowCount(), 3);
    QCOMPARE(teachers->teachers()->item(2, 0)->text(), Q("王芳"));
    // 换查询码 with none selected: every teacher gets a code, shown in the list, as one step.
    teachers->renewCodesButton()->click();
    QCOMPARE(wizard->undoButton()->text(), Q("撤销(8)"));
    for (int row = 0; row < 3; ++row)
        QVERIFY(QRegularExpression("^[0-9]{6}$").match(teachers->teachers()->item(row, 3)->text()).hasMatch());
    wizard->nextButton()->click();
    QCOMPARE(wizard->stepTitle()->text(), Q(text::kHoursStepTitle));

    // Hours: one block pasted as a spreadsheet copies it, one column filled for the grade.
    HoursStepPage* hours = wizard->hoursStep();
    QApplication::clipboard()->setText(Q("8\t8\n7\t8\n"));
    hours->grid()->setCurrentCell(0, 0);
    QTest::keyClick(hours->grid(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(hours->grid()->item(1, 0)->text(), Q("7"));
    hours->grid()->item(1, 0)->setText(Q("8"));
    hours->grid()->item(0, 2)->setText(Q("2"));
    hours->grid()->setCurrentCell(0, 2);
    hours->fillButton()->click();
    QCOMPARE(hours->grid()->item(1, 2)->text(), Q("2"));
    QCOMPARE(hours->grid()->item(1, 3)->text(), Q("18"));  // the class's total
    wizard->nextButton()->click();
    QCOMPARE(wizard->stepTitle()->text(), Q(text::kAssignmentStepTitle));

    AssignmentStepPage* assignment = wizard->assignmentStep();
    Assign(assignment, 0, "wf", "王芳");
    Assign(assignment, 1, "zw", "张伟");
    Assign(assignment, 2, "ln", "李娜");
    QCOMPARE(assignment->grid()->item(1, 1)->text(), Q("张伟"));
    QCOMPARE(assignment->load()->text(), Q("李娜：已安排4节"));
    wizard->finishButton()->click();
    QCOMPARE(QString::fromStdString(app.prompter.log.back().text), Q(text::kEntryComplete));
    QVERIFY(wizard->session().complete());

    app.prompter.answer(true);  // "自动排课后以前的课表将会被覆盖…"
    app.frame->schedulingChoices().seed = 11;
    app.frame->autoSchedule();
    for (const kestrin::SchoolClass& c : app.model.classes) {
        QCOMPARE(kestrin::PendingCount(c), 0);
        QCOMPARE(c.timetable.count(), 18);
    }
    QVERIFY(kestrin::CheckConflicts(app.model, false, nullptr).result == kestrin::kNoConflicts);
}

void DataEntryWizardTest::refusalsKeepTheStepAndTheModel() {
    AppFixture app;
    app.frame->startUp(QString());
    CInputDataDlg* wizard = Wizard(app);
    SchoolStepPage* school = wizard->schoolStep();
    school->gradeName()->setEditText(Q("初一（1）"));
    school->classCount()->setCurrentIndex(0);
    school->addButton()->click();
    QCOMPARE(QString::fromStdString(app.prompter.log.back().text), Q(text::kGradeBracket));
    QCOMPARE(school->grades()->rowCount(), 0);
    wizard->nextButton()->click();
    QCOMPARE(QString::fromStdString(app.prompter.log.back().text), Q(text::kNoGrade));
    QCOMPARE(wizard->stepTitle()->text(), Q("  1/5  学校年级设置"));

    // The segments no longer add up to the periods of a day: the week stays as stored.
    school->calendarCombo(1)->setCurrentIndex(school->calendarCombo(1)->findData(8));
    QCOMPARE(app.model.info.periodsPerDay, 7);
    school->gradeName()->setEditText(Q("初一"));
    school->addButton()->click();
    wizard->nextButton()->click();
    // The grade is kept and the unfinished week with it: the week is what is named.
    QCOMPARE(QString::fromStdString(app.prompter.log.back().text), Q(text::kInvariant));
    school->calendarCombo(4)->setCurrentIndex(school->calendarCombo(4)->findData(4));
    QCOMPARE(app.model.info.periodsPerDay, 8);
    QCOMPARE(app.model.info.afternoonPeriods, 4);

    // Ctrl+S without a grade says why nothing is saved.
    AppFixture empty;
    empty.frame->startUp(QString());
    empty.frame->saveProject();
    QCOMPARE(QString::fromStdString(empty.prompter.log.back().text), Q(text::kNoGrade));
}

QTEST_MAIN(DataEntryWizardTest)
#include "data_entry_wizard_test.moc"
