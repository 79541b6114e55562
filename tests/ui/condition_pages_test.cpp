// The condition pages and dialogs opened on the demo school: each lists the
// demo's conditions, and a change made through the widgets reaches the school.
#include "ui_fixture.h"

#include "editing/conditions/merged_classes.h"
#include "editing/conditions/public_rooms.h"
#include "ui/blocked_slots_page.h"
#include "ui/double_period_page.h"
#include "ui/exclusion_page.h"
#include "ui/merged_class_page.h"
#include "ui/room_dialogs.h"
#include "ui/sync_course_dialog.h"

#include <QAction>
#include <QTest>

#include <algorithm>

using kestrin::testing::AppFixture;
using namespace kestrin::ui;

namespace {

// Turns UTF-8 source literals into QString, so the Chinese texts compare correctly with widget
// text.
QString Q(const char* text) { return QString::fromUtf8(text); }

// A cell with no item reads as an empty string, so blank cells compare equal to "".
QString Cell(QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

// The rows of a table as "a|b|…" texts.
QStringList Rows(QTableWidget* table) {
    // Every column is joined, so trailing empty columns still add separators, as in
    // "廖勇|体育|初三(1)班|初三(2)班|||".
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c) cells << Cell(table, r, c);
        rows << cells.join('|');
    }
    return rows;
}

// Opens the demo copy in a shown 1400×900 frame and switches to `page`. It returns null when the
// page widget is not a PageType, which is why each test checks the pointer first.
template <typename PageType>
PageType* OpenPage(AppFixture& app, int page) {
    app.frame->resize(1400, 900);
    app.frame->show();
    app.frame->startUp(QString::fromStdString(app.demoCopy().string()));
    app.frame->mainDlg()->showPage(page);
    return qobject_cast<PageType*>(app.frame->mainDlg()->pageWidget(page));
}

}  // namespace

// QTest runs each slot, and every slot builds its own AppFixture, so no state passes from one test
// to the next.
class ConditionPagesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exclusionPageListsTheDemoPairAndMakesANewOne();
    void doublePeriodPageShowsEachClassesChineseDoublePeriod();
    void mergedClassPageListsThePEGroups();
    void classSlotPageShowsBlockedAndFixedSlotsAndTakesClicks();
    void teacherSlotPageShowsTheStaffMeetings();
    void syncAndRoomDialogsListTheDemosRows();
};

void ConditionPagesTest::exclusionPageListsTheDemoPairAndMakesANewOne() {
    AppFixture app;
    auto* page = OpenPage<CSetRejectDlg>(app, kPageExclusions);
    QVERIFY(page);
    QCOMPARE(page->pairs()->rowCount(), 1);
    // The pair may be listed in either order, so both orders are accepted.
    QVERIFY(Rows(page->pairs()) == QStringList{Q("王芳|彭涛")} || Rows(page->pairs()) == QStringList{Q("彭涛|王芳")});
    // The demo teacher already in a pair is expected to be missing from the list of teachers to
    // pick.
    QVERIFY(page->teachers()->list()->findItems(Q("王芳"), Qt::MatchExactly).isEmpty());
    // The initials box narrows the list: "ly" is 廖勇.
    // The initials box narrows the list: "gxy" is 郭秀英.
    page->teachers()->initialBox()->setText(Q("gxy"));
    QCOMPARE(page->teachers()->shown(), std::vector<std::string>{"郭秀英"});
    page->teachers()->initialBox()->clear();
    // Two selections, each followed by an add, make one pair: the first teacher gets the second as
    // excludedTeacher.
    page->teachers()->select(Q("廖勇"));
    page->addButton()->click();
    page->teachers()->select(Q("郭秀英"));
    page->addButton()->click();
    QCOMPARE(app.model.FindTeacher("廖勇")->excludedTeacher, std::string("郭秀英"));
    QVERIFY(page->caption().startsWith(Q("教师：郭秀英周课时数：")));
    // The list follows the model's teacher order after the change.
    const QStringList rows = Rows(page->pairs());
    // indexOf gives -1 for the order that is absent, so max keeps the one that was found; for
    // example -1 and 2 give 2.
    const auto row = std::max(rows.indexOf(Q("廖勇|郭秀英")), rows.indexOf(Q("郭秀英|廖勇")));
    QVERIFY(row >= 0);
    page->pairs()->selectRow(static_cast<int>(row));
    page->removeButton()->click();
    // The removal is checked on the pair's second teacher.
    QVERIFY(app.model.FindTeacher("郭秀英")->excludedTeacher.empty());
    // No message box appeared anywhere in this sequence.
    QVERIFY(app.prompter.log.empty());
}

void ConditionPagesTest::doublePeriodPageShowsEachClassesChineseDoublePeriod() {
    AppFixture app;
    auto* page = OpenPage<CLinkCouDlg>(app, kPageDoublePeriods);
    QVERIFY(page);
    page->courseBox()->setCurrentText(Q("语文"));
    // Each of the demo's 18 classes has one row, and column 4 holds its double-period count for
    // 语文.
    QCOMPARE(page->table()->rowCount(), 18);
    for (int r = 0; r < 18; ++r) QCOMPARE(Cell(page->table(), r, 4), Q("1"));
    QCOMPARE(Cell(page->table(), 0, 0), Q("初一"));
    // Two double periods for the Chinese of 初一(1)班 and 初一(2)班.
    page->classes()->gradeBox()->setCurrentText(Q("初一"));
    page->classes()->tick(Q("初一(1)班"), true);
    page->classes()->tick(Q("初一(2)班"), true);
    // Ticking two classes narrows the table to their two rows.
    QCOMPARE(page->table()->rowCount(), 2);
    // This index is expected to give a count of 2, as the cell and the model's consecutive value
    // confirm below.
    page->countBox()->setCurrentIndex(2);
    page->setButton()->click();
    QCOMPARE(Cell(page->table(), 1, 4), Q("2"));
    QCOMPARE(kestrin::FindCourseHours(*app.model.FindClass("初一(2)班"), "语文")->consecutive, 2);
}

void ConditionPagesTest::mergedClassPageListsThePEGroups() {
    AppFixture app;
    auto* page = OpenPage<CComDlg>(app, kPageMergedClasses);
    QVERIFY(page);
    QCOMPARE(Rows(page->groups()),
             (QStringList{Q("廖勇|体育|初三(1)班|初三(2)班|||"), Q("廖勇|体育|初三(3)班|初三(4)班|||"),
                          Q("廖勇|体育|初三(5)班|初三(6)班|||")}));
    // One class ticked is refused with its message.
    page->teachers()->select(Q("廖勇"));
    // The signal is emitted directly so the page reacts as it would to a click on the teacher; the
    // course box then follows that teacher's course.
    Q_EMIT page->teachers()->teacherClicked(Q("廖勇"));
    QCOMPARE(page->courseBox()->currentText(), Q("体育"));
    page->classes()->tick(Q("初三(1)班"), true);
    // Merging needs more than one class, so with one ticked the add is refused, the message is
    // logged and the three groups stay.
    page->addButton()->click();
    QCOMPARE(app.prompter.texts().back(), std::string(kestrin::kMergedClassCount));
    QCOMPARE(page->groups()->rowCount(), 3);
}

void ConditionPagesTest::classSlotPageShowsBlockedAndFixedSlotsAndTakesClicks() {
    AppFixture app;
    auto* page = OpenPage<CClsConsDlg>(app, kPageClassBlocked);
    QVERIFY(page);
    page->showRow(Q("初一(1)班"));
    QCOMPARE(page->caption(), Q("初一(1)班不排课表"));
    SlotPaintGrid* grid = page->grid();
    // Columns are the five days and rows are the ten periods of the demo.
    QCOMPARE(grid->columnCount(), 5);
    QCOMPARE(grid->rowCount(), 10);
    QCOMPARE(Cell(grid, 8, 2), Q("不排"));    // Wednesday, period 9: clubs
    QCOMPARE(Cell(grid, 8, 4), Q("固定课"));  // Friday, period 9: class meeting
    // With a second class ticked a click asks once and blocks both.
    page->classes()->tick(Q("初一(2)班"), true);
    QVERIFY(page->caption().contains(Q("等2个班级执行相同操作")));
    app.prompter.answer(true);
    // The cell's rect is in viewport coordinates, so the click lands on row 1, column 0.
    const QRect cell = grid->visualItemRect(grid->item(1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(Cell(grid, 1, 0), Q("不排"));
    // The model is indexed (day, period) from 1, so grid row 1, column 0 becomes Monday, period 2.
    QCOMPARE(app.model.FindClass("初一(2)班")->slotState.at(1, 2), int(kestrin::kSlotBlocked));
    // The one question, answered yes by the scripted prompter, covers both classes.
    QCOMPARE(app.prompter.log.size(), std::size_t(1));
    // A drag over three Tuesday cells blocks them in one gesture.
    const auto centre = [grid](int row) { return grid->visualItemRect(grid->item(row, 1)).center(); };
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre(4));
    QTest::mouseMove(grid->viewport(), centre(5));
    QTest::mouseMove(grid->viewport(), centre(6));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre(6));
    for (int period = 5; period <= 7; ++period)
        QCOMPARE(app.model.FindClass("初一(2)班")->slotState.at(2, period), int(kestrin::kSlotBlocked));
    // The drag ended on row 6, so period 8 is left free.
    QCOMPARE(app.model.FindClass("初一(2)班")->slotState.at(2, 8), int(kestrin::kSlotFree));
    // A period header blocks the whole period in both.
    Q_EMIT grid->periodClicked(4);
    QCOMPARE(app.model.FindClass("初一(2)班")->slotState.at(5, 4), int(kestrin::kSlotBlocked));
    // Neither the drag nor the header asked again.
    QCOMPARE(app.prompter.log.size(), std::size_t(1));
}

void ConditionPagesTest::teacherSlotPageShowsTheStaffMeetings() {
    AppFixture app;
    auto* page = OpenPage<CTcConsDlg>(app, kPageTeacherBlocked);
    QVERIFY(page);
    // "pt" are 彭涛's initials, so only he stays in the list.
    page->teachers()->initialBox()->setText(Q("pt"));
    QCOMPARE(page->teachers()->shown(), std::vector<std::string>{"彭涛"});
    page->showRow(Q("彭涛"));
    QCOMPARE(page->caption(), Q("彭涛不排课表"));
    // Wednesday periods 2 and 3 are blocked and period 4 is not.
    QCOMPARE(Cell(page->grid(), 1, 2), Q("不排"));
    QCOMPARE(Cell(page->grid(), 2, 2), Q("不排"));
    QCOMPARE(Cell(page->grid(), 3, 2), QString());
}

void ConditionPagesTest::syncAndRoomDialogsListTheDemosRows() {
    AppFixture app;
    // The project is loaded without showing the frame, because these dialogs are built directly
    // over the model.
    app.frame->startUp(QString::fromStdString(app.demoCopy().string()));
    for (int id : {cmd::SyncCourses, cmd::RoomList, cmd::RoomBinding}) QVERIFY(app.frame->action(id)->isEnabled());

    CSynCouDlg sync(app.model, app.prompter);
    QCOMPARE(sync.table()->rowCount(), 3);
    QCOMPARE(Rows(sync.table()).front(), Q("1|初一(1)班|信息技术|初一(2)班|信息技术||||||"));
    // save reports success, and the message counts the three rows.
    QVERIFY(sync.save());
    QCOMPARE(app.prompter.texts().back(), std::string("已成功保存3条同步数据"));

    CInputRoomDlg rooms(app.model, app.prompter);
    QCOMPARE(Rows(rooms.rooms()), QStringList{Q("微机室|2")});
    rooms.nameBox()->setText(Q("语音室"));
    // A non-digit capacity is refused with its message, and no room is added.
    rooms.capacityBox()->setText(Q("一"));
    QVERIFY(!rooms.addRoom());
    QCOMPARE(app.prompter.texts().back(), std::string(kestrin::kRoomCapacityNotNumber));
    rooms.capacityBox()->setText(Q("1"));
    QVERIFY(rooms.addRoom());
    QCOMPARE(rooms.rooms()->rowCount(), 2);

    CMaxCntDlg binding(app.model, app.prompter);
    binding.classes()->tick(Q("初一(1)班"), true);
    const QStringList entries = Rows(binding.entries());
    // The columns are class, course, hours, capacity and room; 微机室 has capacity 2, and the row
    // shows 2.
    QVERIFY(entries.contains(Q("初一(1)班|信息技术|1.0|2|微机室")));
    // English of 初一(1)班 to the new room.
    const int english = entries.indexOf(Q("初一(1)班|英语|5.0|0|"));
    QVERIFY(english >= 0);
    // The check box in column 0 marks the row for binding.
    binding.entries()->item(english, 0)->setCheckState(Qt::Checked);
    binding.roomBox()->setCurrentText(Q("语音室"));
    // bindTicked returns how many ticked rows it bound; here that is one.
    QCOMPARE(binding.bindTicked(), 1);
    // Binding copies the room's capacity into the course hours: 语音室 was added with 1, so capacity
    // becomes 1.
    QCOMPARE(kestrin::FindCourseHours(*app.model.FindClass("初一(1)班"), "英语")->capacity, 1);
    QCOMPARE(Cell(binding.entries(), english, 4), Q("语音室"));
}

// QTEST_MAIN creates the application and runs the slots in the order they are declared.
QTEST_MAIN(ConditionPagesTest)
#include "condition_pages_test.moc"
