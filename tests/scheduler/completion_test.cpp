// The completion pass: it never breaks a rule, never loses a lesson and
// never raises the pending count; it reaches zero on a school built around a
// complete timetable; it is deterministic; it names counting bounds, proves
// floors, relaxes lesson by lesson when asked, and its change can be undone.
#include "scheduler/completion.h"
#include "editing/class_edit_session.h"
#include "model/cell_ops.h"
#include "model/cell_text.h"
#include "persist/model_json.h"
#include "reports/conflict_check.h"
#include "reports/quality_report.h"
#include "rules/slot_check.h"
#include "scheduler/clear_timetables.h"
#include "scheduler/completion_floor.h"
#include "scheduler/completion_start.h"
#include "scheduler/input_check.h"
#include "scheduler/run_fixture.h"
#include "scheduler/scheduling_run.h"
#include "scheduler/school_generator.h"
#include "scheduler/unplaced_lessons.h"
#include "support/school_builder.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::RunFixture;
using testing::SchoolBuilder;
using testing::ScriptedPrompter;

SchoolModel scheduled(SchoolShape shape) {
    RunFixture f(GenerateSchool(shape));
    EXPECT_TRUE(CheckSchedulingInput(f.m, f.prompter, "docs/help"));
    ClearTimetables(f.m);
    RunScheduling(*f.run, f.progress);
    return std::move(f.m);
}

SchoolShape tight(int grades, int classesPerGrade, double load, std::uint32_t seed, bool planted = false) {
    SchoolShape s;
    s.grades = grades;
    s.classesPerGrade = classesPerGrade;
    s.load = load;
    s.seed = seed;
    s.planted = planted;
    return s;
}

CompletionSettings quick(std::uint32_t seed = 1) {
    CompletionSettings s;
    s.seed = seed;
    s.effort = 40000;
    s.floorSeconds = 0;
    return s;
}

// Relaxing, with time for the floor's proof.
CompletionSettings relaxing() {
    CompletionSettings s = quick();
    s.relax = true;
    s.floorSeconds = 10;
    return s;
}

// Whether a line of the pass's summary holds the text.
bool says(const CompletionResult& r, std::string_view text) {
    const std::vector<std::string> lines = CompletionSummary(r);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Findings of the quality report's hard sections: exclusions, blocked class
// and teacher slots, course blocks, course and teacher maxima, public rooms.
int hardFindings(const SchoolModel& m) {
    static const std::vector<std::string> hard = {"1.", "3.", "4.", "5.", "7.", "8.", "12."};
    int n = 0;
    bool inHard = false;
    for (const std::string& line : BuildQualityReport(m)) {
        if (!line.empty() && line[0] != ' ' && std::isdigit(static_cast<unsigned char>(line[0])) &&
            line.find('.') != std::string::npos && line.find('.') < 3) {
            inHard = std::any_of(hard.begin(), hard.end(), [&](const std::string& h) { return line.rfind(h, 0) == 0; });
            continue;
        }
        if (inHard && line.find("完全满足") == std::string::npos && line.find("没有设置") == std::string::npos) ++n;
    }
    return n;
}

// The lesson at the slot, taken out and asked again under the run's settings.
int recheck(SchoolModel& m, SchoolClass& c, int day, int period) {
    const std::string text = c.timetable.at(day, period);
    const CellParts parts = SplitCell(text);
    const CourseHours* e = FindCourseHours(c, parts.tail);
    Teacher* t = m.FindTeacher(parts.head);
    if (!e || !t) return kCodeNoTeacher;
    const std::string teacherText = t->timetable.at(day, period);
    c.timetable.clear(day, period);
    t->timetable.clear(day, period);
    std::string_view reason;
    const int code = CheckSlot(m, c, *e, m.options.minGrade(), day, period, reason, true, true, 0, 0);
    c.timetable.put(day, period, text);
    t->timetable.put(day, period, teacherText);
    return code;
}

struct Tallies {
    int placed = 0, pending = 0, missing = 0;
};
Tallies tally(const SchoolModel& m) {
    Tallies t;
    for (const SchoolClass& c : m.classes) {
        const LessonTally x = TallyLessons(c);
        t.placed += x.placed;
        t.pending += x.pending;
        t.missing += x.missing;
    }
    return t;
}

TEST(CompletionTest, ThePassKeepsEveryRuleLosesNothingAndNeverRaisesPending) {
    const SchoolShape schools[] = {tight(2, 3, 0, 1), tight(2, 4, 0.95, 2), tight(3, 4, 0.95, 3), tight(2, 6, 0.9, 4)};
    for (const SchoolShape& shape : schools) {
        SCOPED_TRACE(::testing::Message() << shape.grades << "x" << shape.classesPerGrade << " load " << shape.load);
        SchoolModel m = scheduled(shape);
        const Tallies before = tally(m);
        const int findingsBefore = hardFindings(m);
        const ConflictResult conflictsBefore = CheckConflicts(m, false, nullptr).result;
        const CompletionResult r = CompleteTimetable(m, quick());
        const Tallies after = tally(m);

        EXPECT_LE(r.pendingAfter, r.pendingBefore);
        EXPECT_EQ(after.pending, r.pendingAfter);
        EXPECT_EQ(after.placed + after.pending, before.placed + before.pending) << "no lesson lost or made up";
        EXPECT_EQ(after.missing, before.missing);
        EXPECT_EQ(CheckConflicts(m, false, nullptr).result, conflictsBefore) << "class and teacher timetables agree";
        EXPECT_LE(hardFindings(m), findingsBefore);
        for (const CellChange& cell : r.change.cells) {
            if (cell.teacherCell || cell.after.empty()) continue;
            SchoolClass& c = *m.FindClass(cell.owner);
            EXPECT_EQ(recheck(m, c, cell.day, cell.period), kSlotOk)
                << c.name << " " << cell.after << " at " << cell.day << "-" << cell.period;
        }
        EXPECT_EQ(static_cast<int>(r.reasons.size()), r.pendingAfter - r.untouchedPending);
        for (const PendingReason& reason : r.reasons) EXPECT_FALSE(reason.reason.empty());
    }
}

// Relaxing on tight schools places every lesson the pass takes where the
// relaxed rules' floor is zero: every changed class cell keeps the strict
// rules or is listed with the rules it breaks, nothing is lost, and where
// more lessons are relaxed than placed by relaxing the summary says so.
TEST(CompletionTest, RelaxingReachesZeroAndListsEveryRelaxedLesson) {
    for (const SchoolShape& shape : {tight(3, 6, 0.95, 1), tight(2, 6, 0.95, 2)}) {
        SCOPED_TRACE(::testing::Message() << shape.grades << "x" << shape.classesPerGrade);
        SchoolModel m = scheduled(shape);
        const Tallies before = tally(m);
        const ConflictResult conflictsBefore = CheckConflicts(m, false, nullptr).result;
        const int findingsBefore = hardFindings(m);
        CompletionSettings s = quick();
        s.relax = true;
        s.floorSeconds = CompletionSettings{}.floorSeconds;
        const CompletionResult r = CompleteTimetable(m, s);

        ASSERT_GT(r.pendingUnderRules, r.untouchedPending) << "the school is tight enough to need relaxing";
        if (FloorSolverAvailable()) {
            ASSERT_EQ(r.hardFloor.status, CompletionFloor::Status::Optimal);
            EXPECT_EQ(r.pendingAfter - r.untouchedPending, r.hardFloor.atLeast);
            ASSERT_TRUE(r.fewestRelaxed.known());
            EXPECT_LE(static_cast<double>(r.relaxed.size()), 1.1 * r.fewestRelaxed.atLeast + 1)
                << "the relaxed lessons stay near the fewest any timetable needs";
        }
        const Tallies after = tally(m);
        EXPECT_EQ(after.placed + after.pending, before.placed + before.pending);
        EXPECT_EQ(CheckConflicts(m, false, nullptr).result, conflictsBefore);
        // The quality report names a maximum broken only where a listed lesson relaxes one.
        auto aboveMaximum = [](const RelaxedLesson& x) {
            return std::any_of(x.rules.begin(), x.rules.end(), [](Relaxation rule) {
                return rule == Relaxation::CourseMaximum || rule == Relaxation::FurtherMaxima;
            });
        };
        const auto overMaxima = std::count_if(r.relaxed.begin(), r.relaxed.end(), aboveMaximum);
        EXPECT_LE(hardFindings(m), findingsBefore + overMaxima);
        for (const CellChange& cell : r.change.cells) {
            if (cell.teacherCell || cell.after.empty()) continue;
            SchoolClass& c = *m.FindClass(cell.owner);
            const bool listed = std::any_of(r.relaxed.begin(), r.relaxed.end(), [&](const RelaxedLesson& x) {
                return x.className == c.name && x.day == cell.day && x.period == cell.period;
            });
            if (listed) continue;
            // A maximum a listed lesson of the course breaks counts against every lesson of that day or period.
            const int code = recheck(m, c, cell.day, cell.period);
            const bool shared = std::any_of(r.relaxed.begin(), r.relaxed.end(), [&](const RelaxedLesson& x) {
                return x.className == c.name && x.course == SplitCell(cell.after).tail && aboveMaximum(x) &&
                       ((code == kCodeCourseDayLimit && x.day == cell.day) ||
                        (code == kCodeCoursePeriodLimit && x.period == cell.period));
            });
            if (shared) continue;
            EXPECT_EQ(code, kSlotOk) << c.name << " " << cell.after << " at " << cell.day << "-" << cell.period;
        }
        for (const RelaxedLesson& x : r.relaxed) EXPECT_FALSE(x.rules.empty());
        const int beyond = static_cast<int>(r.relaxed.size()) - (r.pendingUnderRules - r.pendingAfter);
        const std::vector<std::string> lines = CompletionSummary(r);
        const bool said = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("放宽条件的课比放宽条件排入的课多") != std::string::npos;
        });
        EXPECT_EQ(said, beyond > 0);
    }
}

// A class open at two slots only: mathematics fits the first strictly and
// the second at grade 最差, music only the first at 最差. Placing music
// relaxes both lessons, one more than it places; the pass, asked to relax,
// places it all the same, says so and gives the proven bound of one.
TEST(CompletionTest, RelaxingBeyondOneLessonPerLessonPlacedIsSaid) {
    SchoolBuilder b;
    b.calendar(5, 0, 4, 3, 0).grade("初一", 1).course("初一", "数学", 1).course("初一", "音乐", 1, 0);
    b.teach("初一(1)班", "数学", "王芳").teach("初一(1)班", "音乐", "李雷");
    for (int d = 1; d <= 5; ++d)
        for (int p = 1; p <= 7; ++p)
            if (!(d == 1 && p <= 2)) b.blockClass("初一(1)班", d, p);
    b.pending("初一(1)班", "王芳:数学").pending("初一(1)班", "李雷:音乐");
    SchoolModel m = b.build();
    m.options.qualityMode = QualityMode::Normal;
    auto grades = [&](const char* course, int first, int second) {
        CourseHours& e = *FindCourseHours(m.classes.front(), course);
        for (int d = 1; d <= 5; ++d)
            for (int p = 1; p <= 7; ++p) e.slotGrade.at(d, p) = kGradeNever;
        e.slotGrade.at(1, 1) = first;
        e.slotGrade.at(1, 2) = second;
        e.maxPerDay.fill(2);
        e.maxPerPeriod.fill(5);
    };
    grades("数学", kGradeGood, kGradeWorst);
    grades("音乐", kGradeWorst, kGradeNever);

    const CompletionResult r = CompleteTimetable(m, relaxing());
    EXPECT_EQ(r.pendingUnderRules, 1);
    EXPECT_EQ(r.pendingAfter, 0);
    EXPECT_EQ(r.relaxed.size(), 2u);
    std::vector<std::string> said = {"放宽条件的课比放宽条件排入的课多1节"};
    if (FloorSolverAvailable()) said.push_back("排入同样多的课至少要放宽1节（已证明），本次放宽2节");
    for (const std::string& text : said) EXPECT_TRUE(says(r, text)) << text;
}

TEST(CompletionTest, APlantedSchoolIsCompletedToZeroAtItsProvenFloor) {
    SchoolModel m = scheduled(tight(2, 4, 0.95, 5, true));
    CompletionSettings s = quick();
    s.effort = 400000;
    s.floorSeconds = 20;
    const CompletionResult r = CompleteTimetable(m, s);
    EXPECT_EQ(r.pendingAfter, 0);
    if (FloorSolverAvailable()) {
        EXPECT_EQ(r.floor.status, CompletionFloor::Status::Optimal);
        EXPECT_EQ(r.floor.atLeast, 0);
    } else {
        EXPECT_EQ(r.floor.status, CompletionFloor::Status::Unavailable);
    }
}

TEST(CompletionTest, TheSameTimetableAndSeedGiveTheSameResultAndTheChangeUndoes) {
    const SchoolModel start = scheduled(tight(2, 4, 0.95, 6));
    SchoolModel a = start, b = start;
    const CompletionResult ra = CompleteTimetable(a, quick(3));
    const CompletionResult rb = CompleteTimetable(b, quick(3));
    EXPECT_EQ(ModelToJson(a), ModelToJson(b));
    EXPECT_EQ(ra.pendingAfter, rb.pendingAfter);
    ASSERT_FALSE(ra.change.empty());

    ApplyCompletionChange(a, ra.change, false);
    EXPECT_EQ(ModelToJson(a), ModelToJson(start)) << "undo restores every cell, pending area and counter";
    ApplyCompletionChange(a, ra.change, true);
    EXPECT_EQ(ModelToJson(a), ModelToJson(b)) << "redo";
}

// On a tight school the search stops once it stands at the floor's linear
// bound (it cannot get below it), which proves the floor without branching;
// and the time the solver gets changes no lesson of the result, only how the
// floor is reported.
TEST(CompletionTest, TheSearchEndsAtTheFloorsBoundAndTheSolversTimeChangesNoLesson) {
    if (!FloorSolverAvailable()) GTEST_SKIP() << "built without the solver";
    const SchoolModel start = scheduled(tight(2, 6, 0.95, 1));
    SchoolModel a = start, b = start;
    CompletionSettings s = quick();
    s.effort = 400000;
    s.floorSeconds = 2;
    const CompletionResult ra = CompleteTimetable(a, s);
    ASSERT_GT(ra.pendingAfter, 0);
    EXPECT_EQ(ra.floor.status, CompletionFloor::Status::Optimal);
    EXPECT_EQ(ra.pendingAfter - ra.untouchedPending, ra.floor.atLeast);
    EXPECT_LT(ra.steps, s.effort / 2) << "the search went on below a proven bound";

    s.floorSeconds = 20;
    const CompletionResult rb = CompleteTimetable(b, s);
    EXPECT_EQ(ModelToJson(a), ModelToJson(b));
    EXPECT_EQ(rb.floor.atLeast, ra.floor.atLeast);
}

// The class view keeps the whole pass, relaxing included, as one undo step:
// one undo gives back every class and teacher cell, pending area and counter.
TEST(CompletionTest, OneUndoOfTheClassViewTakesThePassBack) {
    SchoolModel m = scheduled(tight(2, 4, 0.95, 7));
    const TimetableState start = CaptureTimetables(m);
    ScriptedPrompter prompter;
    ClassEditSession session(m, prompter);
    CompletionSettings s = quick();
    s.relax = true;
    CompletionResult r;
    ASSERT_TRUE(session.recordAsOneStep(kCompletionStepLabel, [&] {
        r = CompleteTimetable(m, s);
        return !r.change.empty();
    }));
    ASSERT_LT(r.pendingAfter, r.pendingBefore);
    EXPECT_EQ(session.undoCount(), 1);
    EXPECT_EQ(session.history().top()->text(), kCompletionStepLabel);
    ASSERT_TRUE(session.undo());
    EXPECT_TRUE(DiffTimetables(start, m).empty());
    EXPECT_EQ(session.undoCount(), 0);
}

// One class with `lessons` pending lessons of mathematics, whose teacher is
// open only where `open` says; every slot of good grade, two a day at most.
SchoolModel teacherOpenAt(int lessons, bool (*open)(int day, int period)) {
    SchoolBuilder b;
    b.calendar(5, 0, 4, 3, 0).grade("初一", 1).course("初一", "数学", static_cast<float>(lessons));
    b.teach("初一(1)班", "数学", "王芳");
    for (int d = 1; d <= 5; ++d)
        for (int p = 1; p <= 7; ++p)
            if (!open(d, p)) b.blockTeacher("王芳", d, p);
    for (int k = 0; k < lessons; ++k) b.pending("初一(1)班", "王芳:数学");
    SchoolModel m = b.build();
    CourseHours& e = *FindCourseHours(m.classes.front(), "数学");
    e.maxPerDay.fill(2);
    e.maxPerPeriod.fill(5);
    for (int d = 1; d <= 5; ++d)
        for (int p = 1; p <= 7; ++p) e.slotGrade.at(d, p) = kGradeGood;
    m.options.qualityMode = QualityMode::Normal;
    return m;
}

// Five lessons of mathematics, the teacher open at only three slots of the week.
SchoolModel teacherOpenThreeTimes() {
    return teacherOpenAt(5, [](int d, int p) { return p == 1 && d <= 3; });
}

TEST(CompletionTest, ACountingBoundIsNamedAndTheFloorProvesIt) {
    SchoolModel m = teacherOpenThreeTimes();
    CompletionSettings s = quick();
    s.floorSeconds = 10;
    const CompletionResult r = CompleteTimetable(m, s);
    EXPECT_EQ(r.placedLessons, 3);
    ASSERT_EQ(r.reasons.size(), 2u);
    for (const PendingReason& reason : r.reasons) {
        EXPECT_EQ(reason.lesson, "王芳:数学");
        EXPECT_NE(reason.reason.find("计数上限：教师王芳每周有5节课"), std::string::npos) << reason.reason;
    }
    if (FloorSolverAvailable()) {
        EXPECT_EQ(r.floor.status, CompletionFloor::Status::Optimal);
        EXPECT_EQ(r.floor.atLeast, 2);
    }
    const std::vector<std::string> lines = CompletionSummary(r);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "待排课：补排前5节，补排后2节"), lines.end());
}

// Two classes of five lessons of mathematics each, their teachers open at
// three slots: with two teachers the program falls apart into two parts that
// are solved apart, with one teacher it stays whole; the floor is the same sum.
TEST(CompletionTest, TheFloorOfAProgramThatFallsApartIsTheSumOfItsParts) {
    struct Case {
        const char* secondTeacher;
        std::size_t parts;
        int floor;
    };
    for (const Case k : {Case{"李雷", 2, 4}, Case{"王芳", 1, 7}}) {
        SCOPED_TRACE(k.secondTeacher);
        SchoolBuilder b;
        b.calendar(5, 0, 4, 3, 0).grade("初一", 2).course("初一", "数学", 5);
        b.teach("初一(1)班", "数学", "王芳").teach("初一(2)班", "数学", k.secondTeacher);
        for (const char* teacher : {"王芳", "李雷"})
            for (int d = 1; d <= 5; ++d)
                for (int p = 1; p <= 7; ++p)
                    if (!(p == 1 && d <= 3)) b.blockTeacher(teacher, d, p);
        for (const char* cls : {"初一(1)班", "初一(2)班"})
            for (int n = 0; n < 5; ++n)
                b.pending(cls, std::string(cls == std::string("初一(1)班") ? "王芳" : k.secondTeacher) + ":数学");
        SchoolModel m = b.build();
        for (SchoolClass& c : m.classes) {
            CourseHours& e = *FindCourseHours(c, "数学");
            e.maxPerDay.fill(2);
            e.maxPerPeriod.fill(5);
            for (int d = 1; d <= 5; ++d)
                for (int p = 1; p <= 7; ++p) e.slotGrade.at(d, p) = kGradeGood;
        }
        m.options.qualityMode = QualityMode::Normal;
        TimetableView view(m, RulesOf(m));
        const FloorProblem problem = BuildFloorProblem(view);
        EXPECT_EQ(SplitFloorProblem(problem).size(), k.parts);
        if (!FloorSolverAvailable()) continue;
        const FloorSolution solution = SolveFloor(problem, 10);
        EXPECT_EQ(solution.floor.status, CompletionFloor::Status::Optimal);
        EXPECT_EQ(solution.floor.atLeast, k.floor);
    }
}

// Two lessons of mathematics whose teacher is open only at the first two
// periods of Monday: side by side they would make a double the school does
// not want, so the floor keeps one out; a start from the timetable of a
// program without that rule places the first and sends the second back.
TEST(CompletionTest, TheFloorAndTheSolverStartKeepTwoLessonsOfACourseApart) {
    SchoolModel m = teacherOpenAt(2, [](int d, int p) { return d == 1 && p <= 2; });
    m.options.concentrateMode = ConcentrateMode::Disperse;

    TimetableView view(m, RulesOf(m));
    const FloorProblem apart = BuildFloorProblem(view);
    const FloorProblem together = BuildFloorProblem(view, FloorRules::Project, false);
    ASSERT_EQ(together.columns.size(), 2u);
    if (FloorSolverAvailable()) {
        EXPECT_EQ(SolveFloor(apart, 10).floor.atLeast, 1);
        EXPECT_EQ(SolveFloor(together, 10).floor.atLeast, 0);
    }
    ASSERT_TRUE(StartFromSolverTimetable(view, together, {1.0, 1.0}));
    EXPECT_EQ(view.pendingCount(), 1);
    const SchoolClass& c = m.classes.front();
    EXPECT_EQ(c.timetable.at(1, 1), "王芳:数学");
    EXPECT_TRUE(c.timetable.at(1, 2).empty());
}

// One lesson of music that fits nowhere under the strict rules; relaxing
// places it and names the rule it breaks.
TEST(CompletionTest, RelaxingPlacesEachLessonWithTheFirstRuleThatSuffices) {
    struct Case {
        const char* name;
        void (*setup)(SchoolModel&, CourseHours&);
        std::vector<Relaxation> expected;
    };
    const Case cases[] = {
        {"only a 最差 slot",
         [](SchoolModel&, CourseHours& e) { e.slotGrade.at(2, 3) = kGradeWorst; },
         {Relaxation::WorstGrade}},
        {"the day is at its maximum",
         [](SchoolModel& m, CourseHours& e) {
             e.slotGrade.at(2, 3) = kGradeGood;
             e.maxPerDay[1] = 0;
             (void)m;
         },
         {Relaxation::CourseMaximum}},
        {"only beside the other music lesson",
         [](SchoolModel& m, CourseHours& e) {
             e.slotGrade.at(2, 3) = kGradeGood;
             e.slotGrade.at(2, 2) = kGradeGood;
             e.maxPerDay[1] = 2;
             SchoolClass& c = m.classes.front();
             c.timetable.put(2, 2, "李雷:音乐");
             m.FindTeacher("李雷")->timetable.put(2, 2, c.name + ":音乐");
         },
         std::vector<Relaxation>{Relaxation::Spreading, Relaxation::Double}},
        {"the teacher's day is full",
         [](SchoolModel& m, CourseHours& e) {
             e.slotGrade.at(2, 3) = kGradeGood;
             m.FindTeacher("李雷")->maxPerDay[1] = 0;
         },
         std::vector<Relaxation>{Relaxation::FurtherMaxima}},
        {"the teacher may not teach in the morning and the afternoon",
         [](SchoolModel& m, CourseHours& e) {
             e.slotGrade.at(2, 6) = kGradeGood;
             e.slotGrade.at(2, 1) = kGradeGood;
             e.maxPerDay[1] = 2;
             m.options.amPmConsecutiveMode = AmPmMode::Forbidden;
             SchoolClass& c = m.classes.front();
             c.timetable.put(2, 1, "李雷:音乐");
             m.FindTeacher("李雷")->timetable.put(2, 1, c.name + ":音乐");
         },
         std::vector<Relaxation>{Relaxation::SoftRules}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SchoolBuilder b;
        b.calendar(5, 0, 4, 3, 0).grade("初一", 1).course("初一", "音乐", 1, 0).teach("初一(1)班", "音乐", "李雷");
        b.pending("初一(1)班", "李雷:音乐").pending("初一(1)班", "李雷:音乐");
        SchoolModel m = b.build();
        m.options.qualityMode = QualityMode::Normal;
        CourseHours& e = *FindCourseHours(m.classes.front(), "音乐");
        e.weeklyHours = 2;
        for (int d = 1; d <= 5; ++d)
            for (int p = 1; p <= 7; ++p) e.slotGrade.at(d, p) = kGradeNever;
        e.maxPerDay.fill(1);
        e.maxPerPeriod.fill(5);
        RemovePending(m.classes.front(), "李雷:音乐");
        k.setup(m, e);

        SchoolModel strict = m;
        EXPECT_EQ(CompleteTimetable(strict, quick()).pendingAfter, 1);
        CompletionSettings s = quick();
        s.relax = true;
        s.floorSeconds = 10;
        const CompletionResult r = CompleteTimetable(m, s);
        EXPECT_EQ(r.pendingAfter, 0);
        EXPECT_EQ(r.pendingUnderRules, 1);
        if (FloorSolverAvailable()) {
            // The gap is the strict search's against the floor, never below zero
            // (the floor leaves spreading out, so the last case's floor is 0).
            ASSERT_LE(r.floor.atLeast, 1);
            const std::string gap = "相差" + std::to_string(1 - r.floor.atLeast) + "节";
            const std::vector<std::string> lines = CompletionSummary(r);
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.find("节课无法排入（已证明的最优值") != std::string::npos && l.ends_with(gap);
            }));
        }
        ASSERT_EQ(r.relaxed.size(), 1u);
        EXPECT_EQ(r.relaxed[0].course, "音乐");
        EXPECT_EQ(r.relaxed[0].day, 2);
        EXPECT_EQ(r.relaxed[0].rules, k.expected);
    }
}

// Schools of one class whose hard floor is zero but whose lighter rungs cannot
// reach it: the teacher's open slots leave each one rung to climb, and the
// heaviest rule a relaxed lesson breaks is that rung.
TEST(CompletionTest, EachRungOfTheLadderIsNeededWhereTheLighterOnesLeaveALesson) {
    struct Case {
        const char* name;
        int lessons;
        bool (*open)(int day, int period);
        int maxPerDay;
        Relaxation heaviest;
    };
    const Case cases[] = {
        {"two lessons in one day", 2, [](int d, int p) { return d == 1 && (p == 1 || p == 3); }, 1,
         Relaxation::CourseMaximum},
        {"a teacher open only at adjacent slots", 2, [](int d, int p) { return d == 1 && p <= 2; }, 2,
         Relaxation::Double},
        {"three lessons in one day", 3, [](int d, int p) { return d == 1 && (p == 1 || p == 3 || p == 5); }, 1,
         Relaxation::FurtherMaxima},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SchoolModel m = teacherOpenAt(k.lessons, k.open);
        FindCourseHours(m.classes.front(), "数学")->maxPerDay.fill(k.maxPerDay);
        const CompletionResult r = CompleteTimetable(m, relaxing());
        EXPECT_GT(r.pendingUnderRules, 0);
        EXPECT_EQ(r.pendingAfter, 0);
        ASSERT_FALSE(r.relaxed.empty());
        Relaxation heaviest = Relaxation::None;
        for (const RelaxedLesson& x : r.relaxed) heaviest = std::max(heaviest, x.rules.back());
        EXPECT_EQ(heaviest, k.heaviest);
        if (!FloorSolverAvailable()) continue;
        EXPECT_EQ(r.hardFloor.status, CompletionFloor::Status::Optimal);
        EXPECT_EQ(r.hardFloor.atLeast, 0);
        EXPECT_TRUE(r.hardFloorCauses.empty());
        EXPECT_EQ(static_cast<int>(r.relaxed.size()), r.fewestRelaxed.atLeast) << "the fewest relaxed, proven";
    }
}

// Five lessons of a teacher open at three slots: no relaxing places the last
// two, the hard floor proves it and names the teacher, and relaxing stops there.
TEST(CompletionTest, AHardFloorAboveZeroIsProvenAndNamesWhoMakesIt) {
    SchoolModel m = teacherOpenThreeTimes();
    const CompletionResult r = CompleteTimetable(m, relaxing());
    EXPECT_EQ(r.pendingAfter, 2);
    EXPECT_TRUE(r.relaxed.empty());
    if (!FloorSolverAvailable()) return;
    EXPECT_EQ(r.hardFloor.status, CompletionFloor::Status::Optimal);
    EXPECT_EQ(r.hardFloor.atLeast, 2);
    for (const std::string_view text : {"只保留硬性条件时至少有2节课无法排入（已证明的最优值",
                                        "原因：教师王芳还要上5节课，但可以上课的空闲节次只有3个"})
        EXPECT_TRUE(says(r, text)) << text;
}

}  // namespace
}  // namespace kestrin
