// Whole runs: the phases in order, the progress reported, the marks left,
// determinism, and stopping a run.
#include "scheduler/scheduling_run.h"
#include "editing/open_project.h"
#include "model/cell_ops.h"
#include "persist/model_json.h"
#include "persist/project_archive.h"
#include "reports/conflict_check.h"
#include "scheduler/clear_timetables.h"
#include "scheduler/input_check.h"
#include "scheduler/run_fixture.h"
#include "scheduler/unplaced_lessons.h"
#include "support/school_builder.h"
#include "support/school_generator.h"
#include "worker/report_queue.h"
#include "worker/worker.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::RunFixture;
using testing::SchoolBuilder;

// Every class and teacher slot holds 1, 0 or -4 only.
void expectOnlyLastingMarks(const SchoolModel& m) {
    auto check = [](const SlotGrid& g, const std::string& who) {
        for (int d = 1; d <= kMaxDays; ++d)
            for (int p = 1; p <= kMaxPeriods; ++p) {
                const int s = g.at(d, p);
                EXPECT_TRUE(s == kSlotFree || s == kSlotBlocked || s == kSlotFixed)
                    << who << " " << d << "-" << p << " " << s;
            }
    };
    for (const SchoolClass& c : m.classes) check(c.slotState, c.name);
    for (const Teacher& t : m.teachers) check(t.slotState, t.name);
}

// Input check and clearing, as the command runs them before the worker.
void prepare(RunFixture& f) {
    ASSERT_TRUE(CheckSchedulingInput(f.m, f.prompter, "docs/help"));
    ClearTimetables(f.m);
}

SchoolModel generated(int grades, int classesPerGrade, bool earlyAndEvening = true) {
    testing::SchoolShape shape;
    shape.grades = grades;
    shape.classesPerGrade = classesPerGrade;
    shape.earlyAndEvening = earlyAndEvening;
    return testing::GenerateSchool(shape);
}

// Ten classes with one lesson each and a teacher of their own. The regular phase moves the
// progress bar 500 per class, so class k of 10 reports k×500 and the tenth reaches 5000, half of
// the 10000 scale. The later phase goes on from 5000 in steps of 500 but stops rising at 9000.
// Only the closing line reports 10000.
TEST(RunSchedulingTest, ProgressPositionsForTenClasses) {
    SchoolModel m = SchoolBuilder().grade("初一", 10).course("初一", "语文", 1).build();
    // Each class gets a teacher named after the class, so no teacher is shared and no lesson can
    // clash with another class.
    for (SchoolClass& c : m.classes) FindCourseHours(c, "语文")->teacher = "师" + c.name;
    // The teachers are registered so that the input check in prepare finds every teacher named by
    // a course entry.
    for (SchoolClass& c : m.classes) ASSERT_TRUE(m.AddTeacher("1", "师" + c.name, "", "", 0).ok());
    RunFixture f(std::move(m));
    prepare(f);
    RunScheduling(*f.run, f.progress);
    const auto& lines = f.progress.lines;
    ASSERT_FALSE(lines.empty());
    // The opening line names the regular phase because this school has neither early nor evening
    // periods.
    EXPECT_EQ(lines.front().text, "正在编排正式课表，请稍等......") << "no early and no evening periods";
    std::vector<int> classPositions, laterPositions;
    for (const auto& l : lines) {
        if (l.text.find("正在排课，当前完成") != std::string::npos) classPositions.push_back(l.position);
        if (l.text.find("正在对班级：") != std::string::npos) laterPositions.push_back(l.position);
    }
    EXPECT_EQ(classPositions, (std::vector<int>{500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000}));
    EXPECT_EQ(laterPositions, (std::vector<int>{5500, 6000, 6500, 7000, 7500, 8000, 8500, 9000, 9000, 9000}));
    // The line right after the opening one is the first class of the regular phase, reported as 1
    // of 10.
    EXPECT_EQ(lines[1].text, "班级：初一(1)班正在排课，当前完成(1/10)......");
    int finals = 0;
    for (const auto& l : lines) finals += l.position == 10000 ? 1 : 0;
    EXPECT_EQ(finals, 1);
    EXPECT_EQ(lines.back().position, 10000);
    EXPECT_EQ(lines.back().text, "排课结束");
}

TEST(RunSchedulingTest, EarlyPeriodsUseTheEarlyHoursAndLeftoversComeBackPending) {
    // Two early periods a day over five days give room for 10 early lessons;
    // the class asks for 12.
    SchoolModel m = SchoolBuilder()
                        .calendar(5, 2, 4, 3, 0)
                        .grade("初一", 1)
                        .course("初一", "语文", 5)
                        .course("初一", "英语", 4)
                        .teach("初一(1)班", "语文", "王芳")
                        .teach("初一(1)班", "英语", "李明")
                        .hours("初一(1)班", "语文", 0, 6)
                        .hours("初一(1)班", "英语", 0, 6)
                        .build();
    // The class asks for 6 + 6 = 12 early lessons against 2 × 5 = 10 early slots, so 2 must come
    // back pending. Its 5 + 4 = 9 weekly lessons fit the daytime.
    RunFixture f(std::move(m));
    prepare(f);
    const SchedulingOutcome outcome = RunScheduling(*f.run, f.progress);
    EXPECT_EQ(f.progress.lines.front().text, "正在编排早自习，请稍等......");
    const SchoolClass& c = *f.m.FindClass("初一(1)班");
    int early = 0, day = 0;
    for (int d = 1; d <= 5; ++d)
        for (int p = 1; p <= 9; ++p) (p <= 2 ? early : day) += c.timetable.at(d, p).empty() ? 0 : 1;
    EXPECT_EQ(early, 10);
    EXPECT_EQ(day, 9);
    EXPECT_EQ(PendingCount(c), 2) << "the early leftovers";
    // The weekly figure must read 5 again after the early phase, with the early figure left at 6.
    EXPECT_EQ(FindCourseHours(c, "语文")->weeklyHours, 5) << "hours swapped back";
    EXPECT_EQ(FindCourseHours(c, "语文")->earlyHours, 6);
    EXPECT_EQ(outcome.conflictResult, kNoConflicts);
    // No working marks a phase may set in the slot grids may outlast the run.
    expectOnlyLastingMarks(f.m);
}

TEST(RunSchedulingTest, GeneratedSchoolsEndConflictFreeWithOnlyLastingMarks) {
    for (const auto& [grades, perGrade] : {std::pair{2, 3}, {3, 6}}) {
        RunFixture f(generated(grades, perGrade));
        prepare(f);
        const SchedulingOutcome outcome = RunScheduling(*f.run, f.progress);
        // The generator gives both classes of a synchronised pair one teacher,
        // so those groups cannot be synchronised; nothing may clash.
        EXPECT_NE(outcome.conflictResult, kClashes) << grades << "x" << perGrade;
        // The independent conflict check must agree that no slot clashes, whatever the run
        // reported.
        EXPECT_EQ(CheckConflicts(f.m, false, nullptr).clashes, "");
        expectOnlyLastingMarks(f.m);
        int missing = 0;
        // A missing lesson is one that is neither in the timetable nor in the pending area.
        for (const SchoolClass& c : f.m.classes) missing += TallyLessons(c).missing;
        EXPECT_EQ(missing, 0) << "every lesson placed or pending";
    }
}

TEST(RunSchedulingTest, SameDataAndSeedGiveTheSameTimetables) {
    auto runOnce = [](std::uint32_t seed) {
        RunFixture f(generated(2, 4), seed);
        prepare(f);
        RunScheduling(*f.run, f.progress);
        // The whole model is serialised, so any difference in any timetable, pending area or mark
        // changes the string.
        return ModelToJson(f.m).dump();
    };
    const std::string first = runOnce(11);
    EXPECT_EQ(runOnce(11), first);
    // Seed 12 must give a different school than seed 11.
    EXPECT_NE(runOnce(12), first) << "the seed matters";
}

TEST(RunSchedulingTest, TheDemoSchoolIsPlacedCompletelyAndCleanly) {
    SchoolModel m;
    // The demo project is read from the samples directory given at build time.
    ASSERT_TRUE(LoadProject(m, std::string(KESTRIN_SAMPLES) + "/demo.qvtbx"));
    RunFixture f(std::move(m));
    prepare(f);
    const SchedulingOutcome outcome = RunScheduling(*f.run, f.progress);
    EXPECT_EQ(outcome.conflictResult, kNoConflicts);
    for (const SchoolClass& c : f.m.classes) {
        EXPECT_EQ(PendingCount(c), 0) << c.name;
        const LessonTally t = TallyLessons(c);
        // Every class must have all its required lessons placed, with none left pending.
        EXPECT_EQ(t.placed, t.required) << c.name;
    }
    expectOnlyLastingMarks(f.m);
}

TEST(RunSchedulingTest, AStoppedRunLeavesAConsistentModel) {
    // Six grades of twelve classes give the 72 classes that appear in the "(5/72)" progress text.
    SchoolModel m = generated(6, 12);
    testing::ScriptedPrompter prompter;
    ASSERT_TRUE(CheckSchedulingInput(m, prompter, "docs/help"));
    ClearTimetables(m);
    // Weekly hours are recorded in forEachEntry order, and the same walk after the run must yield
    // the same sequence.
    std::vector<float> hours;
    for (const SchoolClass& c : m.classes)
        c.forEachEntry([&](const CourseHours& e) { hours.push_back(e.weeklyHours); });

    // A fixed clock keeps the command from depending on the real time.
    testing::FixedClock clock{LocalTime{}};
    ReportQueue reports;
    // The outcome is shared with the command, so the test can still read what the command wrote
    // after the worker is gone.
    auto outcome = std::make_shared<SchedulingOutcome>();
    {
        Worker worker(m, reports);
        SchedulingSettings settings;
        settings.seed = 3;
        ASSERT_TRUE(worker.start(MakeSchedulingCommand(prompter, clock, settings, outcome)));
        // Stop once the regular phase has reached its fifth class.
        for (auto r = reports.next(); r && !r->final; r = reports.next())
            if (r->text && r->text->find("(5/72)") != std::string::npos) {
                worker.requestStop();
                break;
            }
        // The model is only read after the worker thread has finished with it.
        worker.wait();
    }
    EXPECT_TRUE(outcome->stopped);
    EXPECT_NE(outcome->conflictResult, kClashes);
    EXPECT_EQ(CheckConflicts(m, false, nullptr).clashes, "");
    expectOnlyLastingMarks(m);
    std::vector<float> after;
    for (const SchoolClass& c : m.classes)
        c.forEachEntry([&](const CourseHours& e) { after.push_back(e.weeklyHours); });
    // Early and evening hours swapped in during the self-study phases must be back in place, even
    // though the run stopped partway.
    EXPECT_EQ(after, hours) << "self-study hours swapped back";
    int placed = 0;
    for (const SchoolClass& c : m.classes) placed += c.timetable.countFilled();
    // The run stopped after the fifth class, so the classes before it must already hold lessons.
    EXPECT_GT(placed, 0);
}

TEST(RunSchedulingTest, AFullPendingAreaIsReportedNotLostSilently) {
    SchoolModel m = SchoolBuilder()
                        .grade("初一", 1)
                        .course("初一", "语文", 3)
                        .teach("初一(1)班", "语文", "王芳")
                        .teacher("李明")
                        .build();
    RunFixture f(std::move(m));
    prepare(f);
    // Giving every slot the never grade forces all 3 lessons into the pending area.
    FindCourseHours(*f.m.FindClass("初一(1)班"), "语文")->slotGrade.fill(kGradeNever);
    // Clearing empties the pending area; fill it as a run's early phase might.
    for (int i = 0; i < kPendingSlots; ++i) f.m.FindClass("初一(1)班")->pendingCopy1[i + 1] = "某:某";
    const SchedulingOutcome outcome = RunScheduling(*f.run, f.progress);
    ASSERT_EQ(outcome.messages.size(), 1u);
    // The class name and the count of 3 lessons that could not be stored must appear in one
    // message, rather than the lessons vanishing.
    EXPECT_EQ(outcome.messages[0], "班级：初一(1)班有3节课未能放入待排课区");
}

TEST(RunSchedulingTest, OnlyTheFinalPendingRoundsMayPassOverTheMaxima) {
    // Two open days and at most one lesson a day: the third lesson waits,
    // unless the user lets the last rounds ignore the maxima.
    for (const bool ignore : {true, false}) {
        SchoolModel m =
            SchoolBuilder().grade("初一", 1).course("初一", "语文", 3).teach("初一(1)班", "语文", "王芳").build();
        SchoolClass& c = *m.FindClass("初一(1)班");
        for (int d = 3; d <= 5; ++d)
            for (int p = 1; p <= 7; ++p) c.slotState.at(d, p) = kSlotBlocked;
        RunFixture f(std::move(m));
        f.run->settings.ignoreMaximaWhenStuck = ignore;
        prepare(f);
        // The limit of one lesson a day is set after the input check and clearing, so it is the
        // value the run sees. With two open days, only two of the three lessons fit within it.
        FindCourseHours(*f.m.FindClass("初一(1)班"), "语文")->maxPerDay.fill(1);
        RunScheduling(*f.run, f.progress);
        const SchoolClass& fc = *f.m.FindClass("初一(1)班");
        // The third lesson is placed only when the final pending rounds may ignore the maxima;
        // otherwise it stays as the one pending lesson.
        EXPECT_EQ(fc.timetable.countFilled(), ignore ? 3 : 2) << ignore;
        EXPECT_EQ(PendingCount(fc), ignore ? 0 : 1) << ignore;
    }
}

}  // namespace
}  // namespace kestrin
