// The class timetable view as an editing surface: two clicks move a lesson,
// a drag moves it again, the undo button follows, the tooltip says why a
// cell cannot take the selected lesson.
#include "support/school_builder.h"
#include "support/scripted_prompter.h"
#include "ui/class_timetable_view.h"

#include <QPushButton>
#include <QTest>

using namespace kestrin;
using kestrin::ui::CClsTabDlg;

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

}  // namespace

class ClassEditViewTest : public QObject {
    Q_OBJECT

private:
    SchoolModel school() {
        SchoolModel m = testing::SchoolBuilder()
                            .calendar(5, 0, 4, 3, 0)
                            .grade("初一", 2)
                            .course("初一", "语文", 5)
                            .course("初一", "数学", 5)
                            .teach("初一(1)班", "语文", "王芳")
                            .teach("初一(1)班", "数学", "张伟")
                            .teach("初一(2)班", "数学", "张伟")
                            .lesson("初一(1)班", 1, 1, "语文")
                            .lesson("初一(2)班", 2, 2, "数学")
                            .build();
        for (auto& c : m.classes) c.forEachEntry([](CourseHours& e) { e.slotGrade.fill(kGradeGood); });
        return m;
    }

    // The centre of the grid cell of (day, period) in viewport coordinates.
    static QPoint centre(CClsTabDlg& view, int day, int period) {
        return view.grid()->visualItemRect(view.grid()->item(period - 1, day - 1)).center();
    }

private Q_SLOTS:
    void twoClicksAndADragMoveTheLesson() {
        SchoolModel m = school();
        testing::ScriptedPrompter prompter;
        CClsTabDlg view(m, prompter);
        view.resize(900, 600);
        view.show();
        view.selectClass(Q("初一(1)班"));
        QWidget* cells = view.grid()->viewport();
        const SchoolClass& c = *m.FindClass("初一(1)班");

        QTest::mouseClick(cells, Qt::LeftButton, {}, centre(view, 1, 1));
        QCOMPARE(view.editSession().clickCount(), 1);
        QTest::mouseClick(cells, Qt::LeftButton, {}, centre(view, 1, 4));
        QCOMPARE(QString::fromStdString(c.timetable.at(1, 4)), Q("王芳:语文"));
        QCOMPARE(QString::fromStdString(m.FindTeacher("王芳")->timetable.at(1, 4)), Q("初一(1)班:语文"));
        QCOMPARE(view.undoButton()->text(), Q("撤销(1)"));
        QVERIFY(view.undoButton()->isEnabled());

        // Drag: press on the lesson, release on the target.
        QTest::mousePress(cells, Qt::LeftButton, {}, centre(view, 1, 4));
        QTest::mouseMove(cells, centre(view, 3, 3));
        QTest::mouseRelease(cells, Qt::LeftButton, {}, centre(view, 3, 3));
        QCOMPARE(QString::fromStdString(c.timetable.at(3, 3)), Q("王芳:语文"));
        QVERIFY(c.timetable.at(1, 4).empty());
        QCOMPARE(view.undoButton()->text(), Q("撤销(2)"));

        // A selected lesson tells why a cell cannot take it.
        QTest::mouseClick(cells, Qt::LeftButton, {}, centre(view, 3, 3));
        m.FindTeacher("王芳")->timetable.put(5, 5, "初一(2)班:语文");
        view.refresh();
        // The tooltip gives the reason the click itself would give.
        QCOMPARE(view.grid()->item(4, 4)->toolTip(), Q("不能调到这里：教师：王芳在星期：5第5节有课,不可调课"));
        QTest::keyClick(view.grid(), Qt::Key_Escape);
        QVERIFY(!view.editSession().firstClick());

        view.undoButton()->click();
        QCOMPARE(QString::fromStdString(c.timetable.at(1, 4)), Q("王芳:语文"));
        QCOMPARE(view.undoButton()->text(), Q("撤销(1)"));
        // The teacher cell written by hand above has no class cell: the check after the undo finds it.
        QCOMPARE(prompter.texts(), std::vector<std::string>{"撤销初一(1)班(1:4----3:3)时发生冲突"});
    }

    // The page opens on a class; the highlights are the verdict's: "可调"
    // only where the click goes through, "需确认" where it asks, nothing
    // where the teacher is blocked; a pinned lesson wears its mark.
    void highlightsFollowTheVerdictAndAPinShows() {
        SchoolModel m = school();
        m.FindTeacher("王芳")->slotState.at(3, 5) = kSlotBlocked;
        FindCourseHours(*m.FindClass("初一(1)班"), "语文")->slotGrade.at(4, 4) = kGradeWorst;
        testing::ScriptedPrompter prompter;
        CClsTabDlg view(m, prompter);
        view.resize(900, 600);
        view.show();
        QCOMPARE(view.selectedClass(), Q("初一(1)班"));

        QTest::mouseClick(view.grid()->viewport(), Qt::LeftButton, {}, centre(view, 1, 1));
        auto colourAt = [&](int day, int period) {
            return view.grid()->item(period - 1, day - 1)->background().color();
        };
        const QColor movable(kColourMovable.r, kColourMovable.g, kColourMovable.b);
        QCOMPARE(colourAt(2, 3), movable);
        QVERIFY(colourAt(3, 5) != movable);
        QCOMPARE(colourAt(4, 4), QColor(kColourConfirm.r, kColourConfirm.g, kColourConfirm.b));
        QTest::keyClick(view.grid(), Qt::Key_Escape);

        prompter.answer(true).answer(true);
        QVERIFY(view.editSession().pin(1, 1));
        view.refresh();
        QCOMPARE(view.grid()->item(0, 0)->text(), Q("📌王芳:语文"));
        QCOMPARE(view.grid()->item(0, 1)->text(), QString());
    }
};

QTEST_MAIN(ClassEditViewTest)
#include "class_edit_view_test.moc"
