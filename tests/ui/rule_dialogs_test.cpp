// The three rule windows on the demo school: each opens from its menu item
// and shows the school; a course's daily maximum and a teacher's maximum
// changed through the windows hold in the next scheduling run.
#include "editing/open_project.h"
#include "model/cell_ops.h"
#include "persist/legacy_folder_builder.h"
#include "scheduler/clear_timetables.h"
#include "scheduler/input_check.h"
#include "scheduler/run_fixture.h"
#include "scheduler/scheduling_run.h"
#include "support/scripted_prompter.h"
#include "ui/arr_feature_dialog.h"
#include "ui/maxima_dialogs.h"
#include "ui_fixture.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTimer>

using namespace kestrin;
using namespace kestrin::ui;

// init reloads demo_ before every slot, so each test starts from the project on disk. That matters
// because the maxima test edits demo_ and then moves it into a RunFixture.
class RuleDialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QVERIFY(LoadProject(demo_, KESTRIN_DEMO_PROJECT).ok); }
    void eachWindowShowsTheDemoSchool();
    void menuItemsOpenTheirWindows();
    void maximaChangedInTheWindowsHoldInTheNextRun();
    void legacyCommandsReadTheProjectsDataFolderAgain();

private:
    SchoolModel demo_;
    testing::ScriptedPrompter prompter_;
};

namespace {

// Returns the first row whose first-column text equals the name, or -1 when none does.
int RowNamed(QTableWidget* table, const std::string& name) {
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 0)->text().toStdString() == name) return r;
    return -1;
}

// A click on a table cell as the user makes it.
void ClickCell(QTableWidget* table, int row, int column) {
    // Clicks the cell's centre in viewport coordinates, so the table's own mouse handling runs.
    // The cell has to be visible, which is why each window is shown first.
    const QRect cell = table->visualItemRect(table->item(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

// A click on the first column's header (away from the section edges, which resize).
void ClickHeader(QTableWidget* table) {
    QHeaderView* header = table->horizontalHeader();
    // The middle of section 0, horizontally in viewport coordinates and vertically at half the
    // header's height.
    const QPoint inside(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, inside);
}

// Chooses a value in the maximum panel's drop-down list of the row.
void ChooseMaximum(MaximaPanel* panel, MaxKind kind, int row, int value) {
    // Clicking column 1 is expected to open the row's drop-down. setCurrentIndex does not emit
    // activated, so the signal is emitted here to run the panel's handler as a user's choice
    // would.
    ClickCell(panel->table(kind), row, 1);
    QVERIFY(panel->editor(kind)->isVisible());
    panel->editor(kind)->setCurrentIndex(value);
    Q_EMIT panel->editor(kind)->activated(value);
}

}  // namespace

// The placement window lists every class, every grade plus one extra row, and a grid of periods by
// days. Clicking the first cell must change its text. The course window's maximum tables have one
// row per day and one per period. No window may prompt while opening.
void RuleDialogsTest::eachWindowShowsTheDemoSchool() {
    const int days = demo_.info.daysPerWeek;
    const int periods = demo_.info.periodsPerDay;
    CArrFeatureDlg grades(demo_, prompter_);
    grades.show();
    QCOMPARE(grades.classes()->rowCount(), static_cast<int>(demo_.classes.size()));
    QCOMPARE(grades.grades()->rowCount(), static_cast<int>(demo_.grades.size()) + 1);
    QCOMPARE(grades.grid()->rowCount(), periods);
    QCOMPARE(grades.grid()->columnCount(), days);
    const QString before = grades.grid()->item(0, 0)->text();
    QVERIFY(!before.isEmpty());
    ClickCell(grades.grid(), 0, 0);
    QVERIFY(grades.grid()->item(0, 0)->text() != before);

    CCouHourDistDlg courses(demo_, prompter_);
    courses.show();
    QCOMPARE(courses.classes()->rowCount(), static_cast<int>(demo_.classes.size()));
    QCOMPARE(courses.courses()->rowCount(), demo_.classes[0].mainCount() + demo_.classes[0].minorCount());
    QCOMPARE(courses.panel()->table(MaxKind::PerDay)->rowCount(), days);
    QCOMPARE(courses.panel()->table(MaxKind::PerPeriod)->rowCount(), periods);
    QVERIFY(courses.titleLine()->text().startsWith(QString::fromUtf8("班级：")));

    CTcMaxDlg teachers(demo_, prompter_);
    teachers.show();
    QCOMPARE(teachers.teachers()->rowCount(), static_cast<int>(demo_.teachers.size()));
    QVERIFY(teachers.titleLine()->text().startsWith(QString::fromUtf8("教师：")));
    QVERIFY(prompter_.log.empty());
}

void RuleDialogsTest::menuItemsOpenTheirWindows() {
    testing::AppFixture app;
    // A project is opened first so that the rule commands are enabled.
    app.session.openNamedProject(app.demoCopy(), app.files);
    const int ids[] = {cmd::PlacementFeature, cmd::CourseMaxima, cmd::TeacherMaxima};
    for (int id : ids) {
        QAction* action = app.frame->action(id);
        QVERIFY(action->isEnabled());
        QString opened;
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = dialog->windowTitle();
                // Rejecting closes the window without keeping anything, and it ends the nested
                // exec so trigger returns.
                dialog->done(QDialog::Rejected);
            }
        });
        action->trigger();
        QVERIFY2(!opened.isEmpty(), qPrintable(action->text()));
    }
    QVERIFY(app.frame->action(cmd::LegacyData)->isEnabled());
    QVERIFY(app.frame->action(cmd::LegacyTimetables)->isEnabled());
}

// Looks for a course taught once a day, every day, in the first class, with a daily maximum of 1
// on Monday and on Wednesday. That course's Monday maximum is raised to 2 and its Wednesday
// maximum set to 0.
void RuleDialogsTest::maximaChangedInTheWindowsHoldInTheNextRun() {
    // A course of the first class with one lesson a day: two on Monday, none on Wednesday.
    SchoolClass& first = demo_.classes[0];
    const CourseHours* daily = nullptr;
    first.forEachEntry([&](const CourseHours& e) {
        if (!daily && e.weeklyHours == demo_.info.daysPerWeek && e.maxPerDay[0] == 1 && e.maxPerDay[2] == 1) daily = &e;
    });
    QVERIFY(daily);
    const std::string course = daily->course;
    const std::string teacher = daily->teacher;
    {
        CCouHourDistDlg window(demo_, prompter_);
        window.show();
        // Unticks every class so that only the first class, ticked next, receives the change.
        ClickHeader(window.classes());  // unticks every class
        ClickCell(window.classes(), 0, 0);
        ClickHeader(window.courses());
        ClickCell(window.courses(), RowNamed(window.courses(), course), 0);
        ChooseMaximum(window.panel(), MaxKind::PerDay, 0, 2);
        ChooseMaximum(window.panel(), MaxKind::PerDay, 2, 0);
        QCOMPARE(window.panel()->table(MaxKind::PerDay)->item(2, 1)->text(), QString("0"));
        window.close();
        QVERIFY(!window.isVisible());
    }
    // Its teacher gives at most as many lessons on Friday as on the quietest other day.
    Teacher& t = *demo_.FindTeacher(teacher);
    // The Monday to Thursday maxima (indexes 0 to 3) of 4, 5, 3 and 4 give 3 - 1 = 2 for Friday,
    // at index 4. The value must be at least 1.
    const int friday = std::min({t.maxPerDay[0], t.maxPerDay[1], t.maxPerDay[2], t.maxPerDay[3]}) - 1;
    QVERIFY(friday >= 1);
    {
        CTcMaxDlg window(demo_, prompter_);
        window.show();
        ClickHeader(window.teachers());
        ClickCell(window.teachers(), RowNamed(window.teachers(), teacher), 0);
        ChooseMaximum(window.panel(), MaxKind::PerDay, 4, friday);
        window.backButton()->click();
    }
    QVERIFY2(prompter_.log.empty(), prompter_.log.empty() ? "" : prompter_.log.front().text.c_str());
    QCOMPARE(FindCourseHours(demo_.classes[0], course)->maxPerDay[2], 0);
    QCOMPARE(demo_.FindTeacher(teacher)->maxPerDay[4], friday);

    const std::string className = demo_.classes[0].name;
    // ignoreMaximaWhenStuck is turned off so the run cannot relax the new maxima. The timetables
    // are cleared so only this run's lessons are counted.
    testing::RunFixture f(std::move(demo_));
    f.run->settings.ignoreMaximaWhenStuck = false;
    QVERIFY(CheckSchedulingInput(f.m, f.prompter, "docs/help"));
    ClearTimetables(f.m);
    RunScheduling(*f.run, f.progress);
    // Counts a day's periods whose cell contains the text. Days here run from 1, so day 3 is
    // Wednesday, which is maxPerDay[2].
    auto lessonsOn = [&](const TextGrid& grid, int day, const std::string& text) {
        int n = 0;
        for (int p = 1; p <= f.m.info.periodsPerDay; ++p) n += grid.at(day, p).find(text) != std::string::npos;
        return n;
    };
    const SchoolClass& scheduled = *f.m.FindClass(className);
    QCOMPARE(lessonsOn(scheduled.timetable, 3, ":" + course), 0);
    QVERIFY(lessonsOn(scheduled.timetable, 1, ":" + course) <= 2);
    // ":" matches any lesson cell, so this counts all of the teacher's Friday lessons.
    QVERIFY(lessonsOn(f.m.FindTeacher(teacher)->timetable, 5, ":") <= friday);
    // The course must still be placed on Monday or Tuesday, so the earlier checks do not pass just
    // because the course is missing entirely.
    QVERIFY(lessonsOn(scheduled.timetable, 1, ":" + course) + lessonsOn(scheduled.timetable, 2, ":" + course) > 0);
}

// A project opened from an old ".qvtb" name re-reads the data folder of that name.
void RuleDialogsTest::legacyCommandsReadTheProjectsDataFolderAgain() {
    // The builder writes a data folder named like the project, with one class lesson and the
    // matching teacher cell. The project is then opened through the ".qvtb" name. Clearing the
    // cell and running the timetable command must restore it from the folder. A grade added
    // afterwards must disappear when the data command re-reads the folder, while the class stays.
    testing::AppFixture app;
    testing::LegacyFolderBuilder(app.dir / "一中")
        .school("一中", 5, 7)
        .grade("初一", 1)
        .course("初一", "语文", 5)
        .teacher("王芳")
        .teach("初一(1)班", "语文", "王芳")
        .classCell("初一(1)班", 1, 1, "王芳:语文")
        .teacherCell("王芳", 1, 1, "初一(1)班:语文")
        .write();
    QCOMPARE(app.session.openNamedProject(app.dir / "一中.qvtb", app.files), FlowResult::Done);
    SchoolClass& c = *app.model.FindClass("初一(1)班");
    ClearClassCell(c, 1, 1);
    app.frame->action(cmd::LegacyTimetables)->trigger();
    QCOMPARE(QString::fromStdString(c.timetable.at(1, 1)), QString::fromUtf8("王芳:语文"));
    QVERIFY(app.model.AddGrade("初二", 1));  // entered since the folder was written
    app.frame->action(cmd::LegacyData)->trigger();
    QVERIFY(!app.model.FindGrade("初二"));
    QVERIFY(app.model.FindClass("初一(1)班"));
    QCOMPARE(app.prompter.texts().back(), std::string("恢复数据结束"));
    const std::vector<std::string> texts = app.prompter.texts();
    QVERIFY(std::find(texts.begin(), texts.end(), "恢复课表结束") != texts.end());
}

QTEST_MAIN(RuleDialogsTest)
#include "rule_dialogs_test.moc"
