// The teacher timetable view as an editing surface (two clicks and a drag
// move a lesson, the class view is told which class to show) and the
// fixed-lesson page (a click opens the course drop-down, a choice fixes the
// course for the ticked classes, a right click converts it back).
#include "editing/pin_lessons.h"
#include "support/school_builder.h"
#include "support/scripted_prompter.h"
#include "ui/hand_arr_dlg.h"
#include "ui/teacher_timetable_view.h"
#include "ui/teacher_work_tip.h"

#include <QSignalSpy>
#include <QTest>

using namespace kestrin;
using kestrin::ui::CHandArrDlg;
using kestrin::ui::CTcTabDlg;

namespace {

// Converts a UTF-8 literal to QString so the Chinese text can be compared with the text Qt widgets
// hold.
QString Q(const char* text) { return QString::fromUtf8(text); }

// Builds a model with two 初一 classes. 王芳 teaches 语文 in both, and each class has its own 班会
// teacher. 初一(1)班 has 语文 at day 1 period 1, and 初一(2)班 has it at day 2 period 2.
SchoolModel school() {
    SchoolModel m = testing::SchoolBuilder()
                        .calendar(5, 0, 4, 3, 0)
                        .grade("初一", 2)
                        .course("初一", "语文", 5)
                        .course("初一", "班会", 1)
                        .teach("初一(1)班", "语文", "王芳")
                        .teach("初一(2)班", "语文", "王芳")
                        .teach("初一(1)班", "班会", "甲老师")
                        .teach("初一(2)班", "班会", "乙老师")
                        .lesson("初一(1)班", 1, 1, "语文")
                        .lesson("初一(2)班", 2, 2, "语文")
                        .build();
    // Fills every slot grade of every course entry in every class with kGradeGood before the model
    // is returned.
    for (auto& c : m.classes) c.forEachEntry([](CourseHours& e) { e.slotGrade.fill(kGradeGood); });
    return m;
}

// Arguments are 1-based (day, period), and the grid stores periods as rows and days as columns.
// For example, centre(grid, 3, 4) is the centre of item(3, 2).
QPoint centre(QTableWidget* grid, int day, int period) {
    return grid->visualItemRect(grid->item(period - 1, day - 1)).center();
}

}  // namespace

class TeacherEditViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two clicks move 初一(1)班's lesson from (1,1) to (3,4). A press-move-release then drags it on
    // to (5,5). Each completed move hands one EditCommand to the callback.
    void clicksAndADragMoveTheTeachersLesson() {
        SchoolModel m = school();
        testing::ScriptedPrompter prompter;
        int recorded = 0;
        // Counts the commands passed out, one per completed move.
        CTcTabDlg view(m, prompter, [&](std::unique_ptr<EditCommand>) { ++recorded; });
        view.resize(900, 600);
        view.show();
        view.showTeacher(Q("王芳"), true);
        // The spies are created after showTeacher, so they count only the signals that the clicks
        // below emit.
        QSignalSpy shown(&view, &CTcTabDlg::classClicked);
        QSignalSpy changed(&view, &CTcTabDlg::timetablesChanged);
        // Mouse events go to the viewport, because that is the widget of a QTableWidget that
        // receives clicks on its cells.
        QWidget* cells = view.grid()->viewport();

        QTest::mouseClick(cells, Qt::LeftButton, {}, centre(view.grid(), 1, 1));
        QCOMPARE(view.editSession().clickCount(), 1);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).toString(), Q("初一(1)班"));
        QCOMPARE(view.grid()->item(0, 0)->background().color(), QColor(255, 255, 255));
        QTest::mouseClick(cells, Qt::LeftButton, {}, centre(view.grid(), 3, 4));
        // The class timetable stores "teacher:course" and the teacher timetable stores
        // "class:course". Both are indexed (day, period), as centre is.
        QCOMPARE(QString::fromStdString(m.FindClass("初一(1)班")->timetable.at(3, 4)), Q("王芳:语文"));
        QCOMPARE(QString::fromStdString(m.FindTeacher("王芳")->timetable.at(3, 4)), Q("初一(1)班:语文"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(recorded, 1);

        // The drag starts on the cell where the lesson now lies after the two-click move.
        QTest::mousePress(cells, Qt::LeftButton, {}, centre(view.grid(), 3, 4));
        QTest::mouseMove(cells, centre(view.grid(), 5, 5));
        QTest::mouseRelease(cells, Qt::LeftButton, {}, centre(view.grid(), 5, 5));
        QCOMPARE(QString::fromStdString(m.FindTeacher("王芳")->timetable.at(5, 5)), Q("初一(1)班:语文"));
        QCOMPARE(recorded, 2);

        // The selection tells why a slot cannot take it; Esc drops it.
        QTest::mouseClick(cells, Qt::LeftButton, {}, centre(view.grid(), 5, 5));
        // item(1, 1) is day 2 period 2, which holds 初一(2)班's lesson. Its tooltip appends the
        // reason the selected lesson cannot go there.
        QCOMPARE(view.grid()->item(1, 1)->toolTip(), Q("初一(2)班:语文\n不能调到这里：此次调课没有成功"));
        QTest::keyClick(view.grid(), Qt::Key_Escape);
        QVERIFY(!view.editSession().firstClick());

        // The second row is 初一(2)班, and column 2 shows 5, the number school() gives 语文.
        ui::CTcWorkTip tip(m, Q("王芳"));
        QCOMPARE(tip.windowTitle(), Q("王芳老师课程安排详情"));
        QCOMPARE(tip.table()->rowCount(), 2);
        QCOMPARE(tip.table()->item(1, 0)->text(), Q("初一(2)班"));
        QCOMPARE(tip.table()->item(1, 2)->text(), Q("5"));
    }

    // A slot where the teacher is blocked is never painted "可调"; a pinned
    // lesson wears its mark in the teacher's week too.
    void blockedSlotsAreNotMovableAndPinsShow() {
        SchoolModel m = school();
        // Blocks day 3 period 4 for 王芳 only, leaving day 4 period 4 free for the comparison below.
        m.FindTeacher("王芳")->slotState.at(3, 4) = kSlotBlocked;
        testing::ScriptedPrompter prompter;
        // Queues two yes answers for any prompts PinLesson raises.
        prompter.answer(true).answer(true);
        QVERIFY(PinLesson(m, "初一(2)班", 2, 2, prompter));
        CTcTabDlg view(m, prompter, [](std::unique_ptr<EditCommand>) {});
        view.resize(900, 600);
        view.show();
        view.showTeacher(Q("王芳"), true);
        // The pinned lesson at day 2 period 2 carries a 📌 prefix. The unpinned one at day 1 period
        // 1 has none.
        QCOMPARE(view.grid()->item(1, 1)->text(), Q("📌初一(2)班:语文"));
        QCOMPARE(view.grid()->item(0, 0)->text(), Q("初一(1)班:语文"));

        // Selecting the lesson at (1,1) paints the cells it could move to.
        QTest::mouseClick(view.grid()->viewport(), Qt::LeftButton, {}, centre(view.grid(), 1, 1));
        const QColor movable(kColourMovable.r, kColourMovable.g, kColourMovable.b);
        // Takes (day, period) in the same order as centre.
        auto colourAt = [&](int day, int period) {
            return view.grid()->item(period - 1, day - 1)->background().color();
        };
        QVERIFY(colourAt(3, 4) != movable);  // blocked
        QCOMPARE(colourAt(4, 4), movable);   // near miss: free
    }

    void fixedLessonPageFixesAndConvertsBack() {
        SchoolModel m = school();
        testing::ScriptedPrompter prompter;
        CHandArrDlg page(m, prompter);
        page.resize(1000, 700);
        page.show();
        QCOMPARE(page.classList()->rowCount(), 2);
        // Row 1 is 初一(2)班, and it starts ticked, so a choice below reaches both classes.
        QCOMPARE(page.classList()->item(1, 0)->checkState(), Qt::Checked);
        QVERIFY(page.courseList()->isColumnHidden(4));  // no evening periods

        // Clicking day 1 period 2 opens the course drop-down over that cell.
        QTest::mouseClick(page.grid()->viewport(), Qt::LeftButton, {}, centre(page.grid(), 1, 2));
        QVERIFY(page.courseBox()->isVisible());
        const int meeting = page.courseBox()->findText(Q("班会"));
        QVERIFY(meeting >= 0);
        // Emitting activated directly stands for picking 班会 from the open drop-down.
        Q_EMIT page.courseBox()->activated(meeting);
        QCOMPARE(QString::fromStdString(m.FindClass("初一(1)班")->fixedLessons.at(1, 2)), Q("甲老师:班会"));
        // Each ticked class gets its own 班会 teacher from the teach() entries: 甲老师 for (1) and 乙老师
        // for (2).
        QCOMPARE(QString::fromStdString(m.FindClass("初一(2)班")->fixedLessons.at(1, 2)), Q("乙老师:班会"));
        // item(1, 0) is day 1 period 2, painted pure green once it is fixed.
        QCOMPARE(page.grid()->item(1, 0)->background().color(), QColor(0, 255, 0));
        QCOMPARE(page.courseList()->item(1, 3)->text(), Q("1"));  // 班会 placed once

        // Emitting customContextMenuRequested at that cell stands for a right click. The fixed
        // lesson is cleared from both classes.
        Q_EMIT page.grid()->customContextMenuRequested(centre(page.grid(), 1, 2));
        QVERIFY(m.FindClass("初一(1)班")->fixedLessons.at(1, 2).empty());
        QVERIFY(m.FindClass("初一(2)班")->fixedLessons.at(1, 2).empty());
        QCOMPARE(QString::fromStdString(prompter.texts().back()), Q("固定课转换为普通课完毕"));
    }
};

QTEST_MAIN(TeacherEditViewTest)
#include "teacher_edit_view_test.moc"
