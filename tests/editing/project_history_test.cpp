// The project's one history: steps of every page undone and redone in any
// order, refusals that change nothing, the capacity and the save point, and
// random sequences of changes whose undo and redo give the project's bytes
// back exactly.
#include "editing/project_history.h"
#include "editing/class_edit_session.h"
#include "editing/data_entry_session.h"
#include "editing/options_form.h"
#include "editing/rule_dialogs/placement_grades.h"
#include "persist/project_archive.h"
#include "rules/silent_prompter.h"
#include "rules/timetable_state.h"
#include "support/school_builder.h"
#include "support/school_generator.h"

#include <gtest/gtest.h>

#include <random>

namespace kestrin {
namespace {

using spreadsheet::TimetableExportMode;
using testing::TimetableDisagreement;

// The pages of the window on one school, all on one history.
struct Window {
    // Declared first, so it is built before the sessions below that are constructed on it.
    SchoolModel m;
    // Constructed with true and handed to every page as its prompter.
    SilentPrompter yes{true};
    // Declared before the sessions. The class view and the wizard attach to it in the constructor.
    ProjectHistory history;
    ClassEditSession classView{m, yes};
    DataEntrySession wizard{m, yes};
    // Never attached to the history. Its batch changes reach the history only through batchGrades.
    PlacementGradeSession grades{m, yes};

    explicit Window(SchoolModel school) : m(std::move(school)) {
        classView.attachHistory(history);
        wizard.attachHistory(history);
        // Restarted only after both attachments, when m already holds the school moved in above.
        wizard.restart();
    }
    // "更多设置" with another quality mode, as the window records it.
    bool setQualityMode(int mode) {
        // record runs the lambda and returns its result, under the title 更多设置 and the Options and
        // Folders sections. The form is read from the current options, so only the quality mode
        // differs.
        return history.record(m, "更多设置", ModelSection::Options | ModelSection::Folders, [&] {
            OptionsForm form = CurrentOptions(m, TimetableExportMode::FilePerTimetable);
            form.qualityMode = mode;
            ApplyOptions(m, TimetableExportMode::FilePerTimetable, form, yes);
            return true;
        });
    }
    // "排课特征" → "批量" with the positions of the three lists.
    bool batchGrades(int day, int period, int state) {
        // The grade session changes the model itself. Wrapping the call in record is what puts the
        // change on the shared history, under the Grades and Classes sections.
        return history.record(m, "排课特征：批量", ModelSection::Grades | ModelSection::Classes,
                              [&] { return grades.batch(day, period, state); });
    }
    // The encoded project bytes, used to compare whole states before and after undo and redo.
    std::string bytes() const { return EncodeProject(m); }
};

// A seeded school of one grade and three classes, without early and evening periods. The quality
// mode is forced to FillAll so the tests know where it starts.
SchoolModel smallSchool(unsigned seed) {
    testing::SchoolShape shape;
    shape.grades = 1;
    shape.classesPerGrade = 3;
    shape.seed = seed;
    shape.earlyAndEvening = false;
    SchoolModel m = testing::GenerateSchool(shape);
    m.options.qualityMode = QualityMode::FillAll;
    return m;
}

// The entry the placement-grade window shows when it opens.
struct ShownEntry {
    std::string className, course;
    // Captures the class and course the grade window shows at construction, so later reads follow
    // that one entry whatever changes.
    explicit ShownEntry(const Window& w) : className(w.grades.shownClass()), course(w.grades.shownCourse()) {}
    int gradeAt(const Window& w, int day, int period) const {
        // Both lookups are dereferenced without checks, so the shown class must have hours for the
        // shown course.
        return FindCourseHours(*w.m.FindClass(className), course)->slotGrade.at(day, period);
    }
};

TEST(ProjectHistory, TheWizardsUndoTakesBackOnlyTheLatestStepWhateverPageMadeIt) {
    Window w(smallSchool(4));
    const ShownEntry shown(w);
    // The later check at day 1, period 3 shows a change only if that slot is not already
    // kGradeNever.
    const int gradeBefore = shown.gradeAt(w, 1, 3);
    ASSERT_NE(gradeBefore, kGradeNever);
    // Three steps from three pages in turn: the wizard, the options dialog and the placement
    // grades.
    ASSERT_TRUE(w.wizard.change([&] { return w.wizard.teachers().add("新来的老师", ""); }));
    ASSERT_TRUE(w.setQualityMode(2));
    // Read after the options step, so the batch's undo is compared with the state the batch
    // started from.
    const int gradeBeforeBatch = shown.gradeAt(w, 1, 3);
    ASSERT_TRUE(w.batchGrades(0, 3, 0));  // 所有天, 第3节, 不排
    ASSERT_EQ(shown.gradeAt(w, 1, 3), kGradeNever);
    // The wizard counts all three steps, not only its own, because every page shares one history.
    EXPECT_EQ(w.wizard.undoCount(), 3);

    // This undo takes back only the batch, though the wizard did not make it. The options change
    // and the new teacher remain.
    w.wizard.undo();  // "撤销(3)" on the wizard's page
    EXPECT_EQ(shown.gradeAt(w, 1, 3), gradeBeforeBatch);
    EXPECT_EQ(w.m.options.qualityMode, QualityMode::HighPrecision) << "the dialog's change stays";
    EXPECT_TRUE(w.m.FindTeacher("新来的老师"));
    EXPECT_EQ(w.history.nextUndo()->title(), "更多设置");
    // The second undo restores FillAll and the grade read before any step.
    w.wizard.undo();
    EXPECT_EQ(w.m.options.qualityMode, QualityMode::FillAll);
    EXPECT_EQ(shown.gradeAt(w, 1, 3), gradeBefore);
    EXPECT_TRUE(w.m.FindTeacher("新来的老师"));
    w.wizard.undo();
    EXPECT_FALSE(w.m.FindTeacher("新来的老师"));
    EXPECT_EQ(w.wizard.undoCount(), 0);

    // Redo replays the three steps oldest first and ends with the slot at kGradeNever again.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.history.redo(w.m).done);
    EXPECT_TRUE(w.m.FindTeacher("新来的老师"));
    EXPECT_EQ(w.m.options.qualityMode, QualityMode::HighPrecision);
    EXPECT_EQ(shown.gradeAt(w, 1, 3), kGradeNever);
}

TEST(ProjectHistory, AStepWhoseCellsChangedSinceIsRefusedAndANewChangeDropsTheRedo) {
    SchoolModel school = testing::SchoolBuilder()
                             .grade("初一", 1)
                             .course("初一", "数学", 5)
                             .course("初一", "语文", 5)
                             .teach("初一(1)班", "数学", "张")
                             .teach("初一(1)班", "语文", "李")
                             .lesson("初一(1)班", 1, 3, "数学")
                             .lesson("初一(1)班", 2, 5, "语文")
                             .build();
    Window w(std::move(school));
    ASSERT_TRUE(w.classView.selectClass("初一(1)班"));
    // The two clicks move the lesson from day 1, period 3 to day 2, period 5, which makes one step
    // titled as the undo tip shows.
    w.classView.click(1, 3);
    ASSERT_EQ(w.classView.click(2, 5), ClickOutcome::Changed);
    EXPECT_EQ(w.history.undoTip(), "撤销：移动 初一(1)班 数学 星期一第3节→星期二第5节");
    // With nothing undone, the redo tip is the bare 重做.
    EXPECT_EQ(w.history.redoTip(), "重做");

    // A cell changed behind the history's back: the undo is refused, nothing changes.
    SchoolClass& c = *w.m.FindClass("初一(1)班");
    const std::string moved = c.timetable.at(2, 5);
    // Written straight into the class timetable, past the history and every session.
    c.timetable.put(2, 5, "别的课");
    const std::string changed = w.bytes();
    // The cell no longer holds what the step left there, so the undo is refused. done is false,
    // the reason names 星期2第5节, the bytes stay as they are and the step remains for later.
    const UndoResult refused = w.history.undo(w.m);
    EXPECT_FALSE(refused.done);
    EXPECT_NE(refused.reason.find("星期2第5节"), std::string::npos) << refused.reason;
    EXPECT_EQ(w.bytes(), changed);
    EXPECT_EQ(w.history.undoCount(), 1);

    // Putting the moved lesson back makes the same step undoable again.
    c.timetable.put(2, 5, moved);
    ASSERT_TRUE(w.history.undo(w.m).done);
    EXPECT_EQ(w.history.redoCount(), 1);
    EXPECT_EQ(w.history.redoTip(), "重做：移动 初一(1)班 数学 星期一第3节→星期二第5节");
    // A new recorded change after an undo clears the redo list, so the redo below fails.
    ASSERT_TRUE(w.setQualityMode(1));
    EXPECT_EQ(w.history.redoCount(), 0) << "a new change drops what was undone";
    EXPECT_FALSE(w.history.redo(w.m).done);
}

TEST(ProjectHistory, KeepsTheNewest127StepsAndKnowsWhetherItStandsAtTheSave) {
    Window w(smallSchool(2));
    // The save point is marked at the start, before any step exists.
    w.history.markSaved();
    EXPECT_TRUE(w.history.atSavePoint());
    // Alternates 2 and 0 so every call sets a mode different from the one before it.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.setQualityMode(i % 2 ? 0 : 2));
    EXPECT_FALSE(w.history.atSavePoint());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.history.undo(w.m).done);
    EXPECT_TRUE(w.history.atSavePoint()) << "back where it was saved";
    ASSERT_TRUE(w.history.redo(w.m).done);
    // After one redo the save point moves to the first step. One undo leaves it and one redo
    // returns to it.
    w.history.markSaved();
    ASSERT_TRUE(w.history.undo(w.m).done);
    EXPECT_FALSE(w.history.atSavePoint());
    ASSERT_TRUE(w.history.redo(w.m).done);
    EXPECT_TRUE(w.history.atSavePoint());

    // 140 changes exceed kCapacity, which the test name puts at 127, so the oldest steps are
    // dropped.
    for (int i = 0; i < 140; ++i) ASSERT_TRUE(w.setQualityMode(i % 2 ? 0 : 1));
    EXPECT_EQ(w.history.undoCount(), ProjectHistory::kCapacity);
    while (w.history.undoCount() > 0) ASSERT_TRUE(w.history.undo(w.m).done);
    EXPECT_FALSE(w.history.atSavePoint()) << "the saved place was dropped with the oldest steps";
}

// Random changes of the class view, the wizard, the options and the
// placement grades, with undos and redos among them.
TEST(ProjectHistory, RandomChangesUndoneGiveTheStartBytesAndRedoneTheEndBytes) {
    // Each seed gives its own school and its own random sequence.
    for (const unsigned seed : {3u, 8u}) {
        Window w(smallSchool(seed));
        const std::string start = w.bytes();
        std::vector<std::string> classes;
        // Class names are copied once, and the random moves pick from them by index.
        for (const SchoolClass& c : w.m.classes) classes.push_back(c.name);
        std::mt19937 rng(seed);
        // rng() modulo n gives an index from 0 to n-1.
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        const int days = w.m.info.daysPerWeek, periods = w.m.info.periodsPerDay;
        int teachersAdded = 0, undone = 0, redone = 0;
        for (int i = 0; i < 120; ++i) {
            // Twelve outcomes: 0 to 4 move a lesson, 5 adds a teacher, 6 sets the quality mode, 7
            // runs a batch, 8 and 9 undo, and 10 and 11 redo.
            const int op = pick(12);
            if (op < 5) {
                w.classView.selectClass(classes[pick(int(classes.size()))]);
                // Days and periods are 1-based for clicks. The first click picks a cell and the
                // second picks its target.
                w.classView.click(1 + pick(days), 1 + pick(periods));
                w.classView.click(1 + pick(days), 1 + pick(periods));
            } else if (op == 5) {
                // The counter keeps every added teacher's name distinct.
                w.wizard.change([&] { return w.wizard.teachers().add("老师" + std::to_string(++teachersAdded), ""); });
            } else if (op == 6) {
                w.setQualityMode(pick(3));
            } else if (op == 7) {
                // Each range is one wider than the count, so 0 can be chosen too. As in the first
                // test, day 0 stands for all days.
                w.batchGrades(pick(days + 1), pick(periods + 1), pick(4));
            } else if (op < 10) {
                // done adds 1 or 0, so refused undos and redos are not counted.
                undone += w.history.undo(w.m).done;
            } else {
                redone += w.history.redo(w.m).done;
            }
            // After every operation the timetables must agree. The message names the seed and the
            // step that broke them.
            ASSERT_EQ(TimetableDisagreement(w.m), "") << "seed " << seed << " step " << i;
        }
        EXPECT_GT(undone, 0);
        EXPECT_GT(redone, 0);
        // kCapacity bounds the undo and redo lists together.
        ASSERT_LE(w.history.undoCount() + w.history.redoCount(), ProjectHistory::kCapacity);
        while (w.history.redoCount() > 0) ASSERT_TRUE(w.history.redo(w.m).done);
        const std::string end = w.bytes();
        // The sequence must have changed the project, or matching start afterwards would prove
        // nothing.
        ASSERT_NE(end, start);
        while (w.history.undoCount() > 0) {
            // The step's title is printed if an undo is refused.
            ASSERT_TRUE(w.history.undo(w.m).done) << w.history.nextUndo()->title();
            ASSERT_EQ(TimetableDisagreement(w.m), "");
        }
        // Reaching start again means every step, back to the first, was still kept.
        EXPECT_EQ(w.bytes(), start) << "seed " << seed;
        while (w.history.redoCount() > 0) ASSERT_TRUE(w.history.redo(w.m).done);
        EXPECT_EQ(w.bytes(), end) << "seed " << seed;
    }
}

}  // namespace
}  // namespace kestrin
