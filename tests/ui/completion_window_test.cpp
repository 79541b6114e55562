// "智能补排" in the window: after a run that leaves lessons pending the
// program asks, runs the pass in its own window with the summary and the
// reasons, and offers to relax only when lessons remain.
#include "ui_fixture.h"

#include "editing/run_outcome.h"
#include "editing/timetable_changes.h"
#include "model/cell_ops.h"
#include "reports/conflict_check.h"
#include "scheduler/school_generator.h"
#include "ui/class_timetable_view.h"
#include "ui/completion_commands.h"
#include "ui/completion_dialog.h"
#include "ui/completion_proofs.h"

#include <QApplication>
#include <QStatusBar>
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

// Presses "确定" in every completion window once its pass has ended and keeps
// the last window's summary.
struct CompletionWindowCloser {
    QString summary;
    QTimer timer;
    CompletionWindowCloser() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* window = qobject_cast<CCompleteProgDlg*>(QApplication::activeModalWidget());
            if (!window || !window->button()->isEnabled()) return;
            summary = lineText(window->lines());
            window->button()->click();
        });
        timer.start(5);
    }
};

// A tight school of 12 classes, which a run leaves with lessons pending,
// opened in the window; false when it could not be saved.
bool openTightSchool(AppFixture& app, std::uint32_t seed) {
    kestrin::SchoolShape shape;
    shape.grades = 2;
    shape.classesPerGrade = 6;
    shape.load = 0.95;
    shape.seed = seed;
    if (!kestrin::SaveProject(kestrin::GenerateSchool(shape), app.dir / "tight.qvtbx").ok) return false;
    app.frame->startUp(QString::fromStdString((app.dir / "tight.qvtbx").string()));
    return true;
}

int countOf(const std::vector<std::string>& texts, const std::string& start) {
    return static_cast<int>(
        std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(start, 0) == 0; }));
}

}  // namespace

class CompletionWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aRunThatLeavesLessonsPendingOffersTheCompletion();
    void aPassAnsweredAfterTheRunIsItsOwnUndoStep();
    void theClassViewButtonCompletesAndOneUndoTakesItBack();
    void theRelaxingPassIsASecondStepAfterTheStrictOne();
    void aProofAfterTheResultReachesItsWindowElseTheStatusBar();
};

void CompletionWindowTest::aRunThatLeavesLessonsPendingOffersTheCompletion() {
    AppFixture app;
    QVERIFY(openTightSchool(app, 1));

    // The completion window stays with its summary until "确定".
    QString summary;
    {
        CompletionWindowCloser confirm;
        app.prompter.answer(true).answer(true).answer(false);  // run, complete, do not relax
        app.frame->schedulingChoices().seed = 3;
        app.frame->autoSchedule();
        summary = confirm.summary;
    }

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

// The run's new timetables start the undo history; the pass answered right
// after it is the first step, and the status bar follows the pass and its undo.
void CompletionWindowTest::aPassAnsweredAfterTheRunIsItsOwnUndoStep() {
    // The run alone, declining the pass: the timetable the undo must give
    // back. It runs in a window of its own, because a run leaves settings
    // behind that a second run of the same window would read.
    AppFixture runOnly;
    QVERIFY(openTightSchool(runOnly, 4));
    runOnly.frame->schedulingChoices().seed = 2;
    runOnly.prompter.answer(true).answer(false);  // run, no completion
    runOnly.frame->autoSchedule();
    const int run = pendingOf(runOnly.model);
    QVERIFY(run > 0);
    const kestrin::TimetableState scheduled = kestrin::CaptureTimetables(runOnly.model);
    const QString runLine = runOnly.frame->runOutcomeText();
    QVERIFY2(runLine.contains(QString::fromUtf8("待排%1节，").arg(run)), qPrintable(runLine));

    // The same run with the pass.
    AppFixture app;
    QVERIFY(openTightSchool(app, 4));
    app.frame->schedulingChoices().seed = 2;
    {
        CompletionWindowCloser confirm;
        app.prompter.answer(true).answer(true).answer(false);  // run, complete, do not relax
        app.frame->autoSchedule();
    }
    const int completed = pendingOf(app.model);
    QVERIFY(completed < run);
    const std::vector<std::string> texts = app.prompter.texts();
    QCOMPARE(QString::fromStdString(texts.at(1)),
             QString::fromUtf8("还有%1节课没有排入，是否在遵守全部排课条件的前提下自动补排？").arg(run));
    // One word about the pending lessons, after everything, naming what is left.
    QCOMPARE(countOf(texts, "还有" + std::to_string(completed) + "节课没有排入课表"), completed > 0 ? 1 : 0);
    QCOMPARE(countOf(texts, "还有" + std::to_string(run) + "节课没有排入课表"), 0);
    QCOMPARE(app.frame->runOutcomeText(), QString::fromStdString(kestrin::SummariseRun(app.model).statusLine));
    QVERIFY(app.frame->runOutcomeText().contains(QString::fromUtf8("待排%1节，").arg(completed)));
    CClsTabDlg* view = app.frame->mainDlg()->classView();
    QCOMPARE(view->editSession().undoCount(), 1);
    QCOMPARE(view->undoButton()->text(), QString::fromUtf8("撤销(1)"));

    view->undoButton()->click();
    QVERIFY(kestrin::DiffTimetables(scheduled, app.model).empty());
    QCOMPARE(pendingOf(app.model), run);
    QCOMPARE(app.frame->runOutcomeText(), runLine);
    QCOMPARE(view->editSession().undoCount(), 0);
}

void CompletionWindowTest::theClassViewButtonCompletesAndOneUndoTakesItBack() {
    AppFixture app;
    QVERIFY(openTightSchool(app, 4));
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
    {
        CompletionWindowCloser confirm;
        app.prompter.answer(false);  // do not relax
        complete->click();
        summary = confirm.summary;
    }

    QVERIFY2(
        summary.contains(QString::fromUtf8("待排课：补排前%1节，补排后%2节").arg(before).arg(pendingOf(app.model))),
        qPrintable(summary));
    QVERIFY(pendingOf(app.model) < before);
    QCOMPARE(view->editSession().undoCount(), 1);
    QCOMPARE(view->undoButton()->text(), QString::fromUtf8("撤销(1)"));
    QVERIFY(app.frame->runOutcomeText().contains(QString::fromUtf8("待排%1节，").arg(pendingOf(app.model))));
    view->undoButton()->click();
    QVERIFY(kestrin::DiffTimetables(scheduled, app.model).empty());
    QCOMPARE(pendingOf(app.model), before);
    QVERIFY(app.frame->runOutcomeText().contains(QString::fromUtf8("待排%1节，").arg(before)));
}

// After a run, the strict pass is one step of the history and the relaxing
// pass a second: the first undo keeps the strict pass, the second the run.
void CompletionWindowTest::theRelaxingPassIsASecondStepAfterTheStrictOne() {
    AppFixture app;
    QVERIFY(openTightSchool(app, 4));
    app.frame->schedulingChoices().seed = 2;
    app.prompter.answer(true).answer(false);  // run, no completion yet
    app.frame->autoSchedule();
    const kestrin::TimetableState scheduled = kestrin::CaptureTimetables(app.model);
    // A strict pass alone, to know what the relaxing one starts from.
    {
        CompletionWindowCloser confirm;
        app.prompter.answer(false);  // do not relax
        kestrin::ui::RunCompletionButton(*app.frame);
    }
    const kestrin::TimetableState strict = kestrin::CaptureTimetables(app.model);
    const int afterStrict = pendingOf(app.model);
    QVERIFY2(afterStrict > 0, "the school must keep lessons the strict pass cannot place");
    app.frame->action(cmd::Undo)->trigger();
    QVERIFY(kestrin::DiffTimetables(scheduled, app.model).empty());

    {
        CompletionWindowCloser confirm;
        app.prompter.answer(true);  // relax
        kestrin::ui::RunCompletionButton(*app.frame);
    }
    QVERIFY(pendingOf(app.model) < afterStrict);
    const kestrin::TimetableState relaxed = kestrin::CaptureTimetables(app.model);
    const kestrin::ProjectHistory& history = app.session.history();
    QCOMPARE(history.undoCount(), 2);
    QCOMPARE(QString::fromStdString(history.nextUndo()->title()),
             QString::fromUtf8(kestrin::kRelaxedCompletionStepLabel));
    app.frame->action(cmd::Undo)->trigger();
    QVERIFY(kestrin::DiffTimetables(strict, app.model).empty());
    QCOMPARE(QString::fromStdString(history.nextUndo()->title()), QString::fromUtf8(kestrin::kCompletionStepLabel));
    app.frame->action(cmd::Undo)->trigger();
    QVERIFY(kestrin::DiffTimetables(scheduled, app.model).empty());
    app.frame->action(cmd::Redo)->trigger();
    app.frame->action(cmd::Redo)->trigger();
    QCOMPARE(history.redoCount(), 0);
    QVERIFY(kestrin::DiffTimetables(relaxed, app.model).empty());
}

// A floor proven after the result: its line goes to the pass's window while
// that is open, and to the status bar once the window has gone.
void CompletionWindowTest::aProofAfterTheResultReachesItsWindowElseTheStatusBar() {
    AppFixture app;
    CompletionProofs& proofs = CompletionProofs::of(*app.frame);
    QCOMPARE(&CompletionProofs::of(*app.frame), &proofs);
    auto proofSaying = [](std::string line) { return [line](std::stop_token) { return line; }; };

    QStringList delivered;
    auto window = std::make_unique<QObject>();
    proofs.prove(proofSaying("补排结果之后的证明：一"), window.get(), [&](const QString& l) { delivered << l; });
    proofs.drain();
    QTRY_COMPARE(delivered, QStringList{QString::fromUtf8("补排结果之后的证明：一")});

    // The window closes after the proof ended but before its line came back.
    proofs.prove(proofSaying("补排结果之后的证明：二"), window.get(), [&](const QString& l) { delivered << l; });
    proofs.drain();
    window.reset();
    QTRY_COMPARE(app.frame->statusBar()->currentMessage(), QString::fromUtf8("补排结果之后的证明：二"));
    QCOMPARE(delivered.size(), 1);

    // A proof that says nothing leaves both alone.
    auto other = std::make_unique<QObject>();
    proofs.prove(proofSaying(""), other.get(), [&](const QString& l) { delivered << l; });
    proofs.drain();
    QTest::qWait(20);
    QCOMPARE(delivered.size(), 1);
}

QTEST_MAIN(CompletionWindowTest)
#include "completion_window_test.moc"
