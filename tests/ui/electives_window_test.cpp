// The 选班排课 window: the command is enabled and opens it over the open
// project, the combination chart paints a bar per combination, a paste on
// the grid is a step of the history, and 编辑 → 撤销 takes the grid back
// without a call of the window's own.
#include "ui_fixture.h"

#include "scheduler/electives_generator.h"
#include "scheduler/school_generator.h"
#include "scheduler/sectioning_report.h"
#include "ui/electives_chart.h"
#include "ui/electives_sections_tab.h"
#include "ui/electives_students_tab.h"
#include "ui/electives_window.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using kestrin::testing::AppFixture;
using namespace kestrin::ui;

class ElectivesWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commandOpensTheWindowAndTheChartPaints();
    void sectioningRunsOnTheWorkerAsOneStep();
};

// A grade of three classes with 90 students, saved and opened in the window.
static bool openElectivesSchool(AppFixture& app) {
    kestrin::SchoolShape shape;
    shape.grades = 1;
    shape.classesPerGrade = 3;
    kestrin::SchoolModel school = kestrin::GenerateSchool(shape);
    kestrin::AddElectiveStudents(school, 90, 1);
    const std::filesystem::path file = app.dir / "electives.qvtbx";
    if (!kestrin::SaveProject(school, file)) return false;
    app.frame->startUp(QString::fromStdString(file.string()));
    return true;
}

void ElectivesWindowTest::commandOpensTheWindowAndTheChartPaints() {
    AppFixture app;
    QVERIFY(openElectivesSchool(app));

    QAction* command = app.frame->action(cmd::ChooseClasses);
    QVERIFY(command->isEnabled());
    command->trigger();
    ElectivesWindow* window = app.frame->electivesWindow();
    QVERIFY(window && window->isVisible());
    ElectiveStudentsTab* students = window->studentsTab();
    QCOMPARE(students->grid()->rowCount(), 90);

    const auto combinations = kestrin::CombinationSummary(app.model.electives);
    QVERIFY(combinations.size() > 1);
    QCOMPARE(students->summary()->rowCount(), static_cast<int>(combinations.size()));
    students->chart()->resize(600, 260);
    students->chart()->grab();
    QCOMPARE(students->chart()->paintedBars(), static_cast<int>(combinations.size()));

    // Ctrl+V on the grid pastes the clipboard's rows as one step.
    const std::string cls = app.model.electives.students.front().className;
    QGuiApplication::clipboard()->setText(QString::fromStdString("N001\t新同学\t女\t" + cls + "\t物化生"));
    students->grid()->setFocus();
    QTest::keyClick(students->grid(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(students->grid()->rowCount(), 91);
    QVERIFY(app.frame->action(cmd::Undo)->isEnabled());
    const std::size_t told = app.prompter.log.size();

    app.frame->action(cmd::Undo)->trigger();
    QCOMPARE(students->grid()->rowCount(), 90);
    QVERIFY(app.model.electives.findStudent("N001") == nullptr);

    // A bad row says why and pastes nothing.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("N002\t错班\t\t高九(9)班\t物化生"));
    students->pasteClipboard();
    QCOMPARE(students->grid()->rowCount(), 90);
    QCOMPARE(app.prompter.log.size(), told + 1);
    QVERIFY(app.prompter.log.back().text.find("高九(9)班") != std::string::npos);
}

void ElectivesWindowTest::sectioningRunsOnTheWorkerAsOneStep() {
    AppFixture app;
    QVERIFY(openElectivesSchool(app));
    app.frame->showElectives();
    ElectiveSectionsTab* tab = app.frame->electivesWindow()->sectionsTab();
    QCOMPARE(tab->classes()->rowCount(), 0);

    tab->sectionButton()->click();  // the progress window closes itself when the worker is done
    QVERIFY(tab->classes()->rowCount() > 0);
    QCOMPARE(tab->classes()->rowCount(), static_cast<int>(app.model.electives.teachingClasses.size()));
    QCOMPARE(tab->blocks()->rowCount(), static_cast<int>(app.model.electives.blocks.size()));
    QVERIFY(tab->boundLine()->text().startsWith(QString::fromUtf8("时段数：")));
    QCOMPARE(QString::fromStdString(app.session.history().nextUndo()->title()), QString::fromUtf8("分班与时段"));

    app.frame->action(cmd::Undo)->trigger();
    QCOMPARE(tab->classes()->rowCount(), 0);
    QVERIFY(app.model.electives.teachingClasses.empty());
}

QTEST_MAIN(ElectivesWindowTest)
#include "electives_window_test.moc"
