// "智能补排" in the window: after a run that leaves lessons pending the
// program asks, runs the pass in its own window with the summary and the
// reasons, and offers to relax only when lessons remain.
#include "ui_fixture.h"

#include "editing/timetable_changes.h"
#include "model/cell_ops.h"
#include "reports/conflict_check.h"
#include "scheduler/school_generator.h"
#include "ui/class_timetable_view.h"
#include "ui/completion_dialog.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using kestrin::testing::AppFixture;
using namespace kestrin::ui;

namespace {

int pendingOf(const kestrin::SchoolModel& m) {
    int n = 0;
    for (const kestrin::SchoolClass& c : m.classes) n += kestrin::PendingCount(c);
    return n;
}

QString lineText(QListWidget* list) {
    QStringList all;
    for (int i = 0; i < list->count(); ++i) all << list->item(i)->text();
    return all.join('\n');
}

}  // namespace

class CompletionWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aRunThatLeavesLessonsPendingOffersTheCompletion();
    void theClassViewButtonCompletesAndOneUndoTakesItBack();
};

void CompletionWindowTest::aRunThatLeavesLessonsPendingOffersTheCompletion() {
    AppFixture app;
    kestrin::SchoolShape shape;
    shape.grades = 2;
    shape.classesPerGrade = 6;
    shape.load = 0.95;
    QVERIFY(kestrin::SaveProject(kestrin::GenerateSchool(shape), app.dir / "tight.qvtbx").ok);
    app.frame->startUp(QString::fromStdString((app.dir / "tight.qvtbx").string()));

    // The completion window stays with its summary until "确定".
    QString summary;
    QTimer confirm;
    connect(&confirm, &QTimer::timeout, [&] {
        auto* window = qobject_cast<CCompleteProgDlg*>(QApplication::activeModalWidget());
        if (!window || !window->button()->isEnabled()) return;
        summary = lineText(window->lines());
        window->button()->click();
    });
    confirm.start(5);
    app.prompter.answer(true).answer(true).answer(false);  // run, complete, do not relax
    app.frame->schedulingChoices().seed = 3;
    app.frame->autoSchedule();
    confirm.stop();

    const std::vector<std::string> texts = app.prompter.texts();
    QVERIFY(texts.size() >= 2);
    const QString question = QString::fromStdString(texts[1]);
    QVERIFY2(question.endsWith(QString::fromUtf8("节课没有排入，是否在遵守全部排课条件的前提下自动补排？")),
             qPrintable(question));
    const int before = question.mid(2, question.indexOf(QString::fromUtf8("节")) - 2).toInt();
    QVERIFY(before > 0);
    QVERIFY2(
        summary.contains(QString::fromUtf8("待排课：补排前%1节，补排后%2节").arg(before).arg(pendingOf(app.model))),
        qPrintable(summary));
    QVERIFY(pendingOf(app.model) <= before);
    if (pendingOf(app.model) > 0) {
        QVERIFY(summary.contains(QString::fromUtf8("未能排入")));
        QVERIFY(std::any_of(texts.begin() + 2, texts.end(), [](const std::string& t) {
            return QString::fromStdString(t).contains(QString::fromUtf8("是否逐节放宽条件排入"));
        }));
    }
    QVERIFY(kestrin::CheckConflicts(app.model, false, nullptr).result == kestrin::kNoConflicts);
    QCOMPARE(app.frame->mainDlg()->currentPage(), int(kPageClassTimetable));
}

void CompletionWindowTest::theClassViewButtonCompletesAndOneUndoTakesItBack() {
    AppFixture app;
    kestrin::SchoolShape shape;
    shape.grades = 2;
    shape.classesPerGrade = 6;
    shape.load = 0.95;
    shape.seed = 4;
    QVERIFY(kestrin::SaveProject(kestrin::GenerateSchool(shape), app.dir / "tight.qvtbx").ok);
    app.frame->startUp(QString::fromStdString((app.dir / "tight.qvtbx").string()));
    app.prompter.answer(true).answer(false);  // run, no completion yet
    app.frame->schedulingChoices().seed = 2;
    app.frame->autoSchedule();
    const int before = pendingOf(app.model);
    QVERIFY(before > 0);
    const kestrin::TimetableState scheduled = kestrin::CaptureTimetables(app.model);

    CClsTabDlg* view = app.frame->mainDlg()->classView();
    QPushButton* complete = nullptr;
    for (QPushButton* b : view->findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8("智能补排")) complete = b;
    QVERIFY(complete);
    QString summary;
    QTimer confirm;
    connect(&confirm, &QTimer::timeout, [&] {
        auto* window = qobject_cast<CCompleteProgDlg*>(QApplication::activeModalWidget());
        if (!window || !window->button()->isEnabled()) return;
        summary = lineText(window->lines());
        window->button()->click();
    });
    confirm.start(5);
    app.prompter.answer(false);  // do not relax
    complete->click();
    confirm.stop();

    QVERIFY2(
        summary.contains(QString::fromUtf8("待排课：补排前%1节，补排后%2节").arg(before).arg(pendingOf(app.model))),
        qPrintable(summary));
    QVERIFY(pendingOf(app.model) < before);
    QCOMPARE(view->editSession().undoCount(), 1);
    QCOMPARE(view->undoButton()->text(), QString::fromUtf8("撤销(1)"));
    view->undoButton()->click();
    QVERIFY(kestrin::DiffTimetables(scheduled, app.model).empty());
    QCOMPARE(pendingOf(app.model), before);
}

QTEST_MAIN(CompletionWindowTest)
#include "completion_window_test.moc"
