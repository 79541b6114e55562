// The regular placement: priorities, slot choice, random draws, pinning and
// the pending area.
#include "scheduler/placement.h"
#include "model/cell_ops.h"
#include "scheduler/run_fixture.h"
#include "support/school_builder.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::RunFixture;
using testing::SchoolBuilder;

// Only the listed slots may take the course; no maxima in the way.
void allowOnly(CourseHours& e, std::initializer_list<std::pair<int, int>> slots, int grade = kGradeGood) {
    // Maxima of 7 per day and per period keep the caps from blocking anything. Marking every slot
    // never before grading the listed ones makes those the only candidates.
    e.maxPerDay.fill(7);
    e.maxPerPeriod.fill(7);
    e.slotGrade.fill(kGradeNever);
    for (auto [d, p] : slots) e.slotGrade.at(d, p) = grade;
}

// The third argument is passed as the course's main flag: 1 for a main course, 0 for a minor one.
SchoolModel oneCourseSchool(const std::string& course, float hours, int isMain) {
    return SchoolBuilder()
        .grade("初一", 1)
        .course("初一", course, hours, isMain)
        .teach("初一(1)班", course, "王芳")
        .build();
}

// A default-constructed generator yields the same sequence as seed(1), and reseeding restarts from
// its first value.
TEST(RunRandomTest, FollowsTheCLibrarySequence) {
    RunRandom r;
    for (const int expected : {41, 18467, 6334, 26500, 19169}) EXPECT_EQ(r.next(), expected);
    r.seed(1);
    EXPECT_EQ(r.next(), 41) << "seeding restarts the sequence";
}

// Open periods are 3, 3 and 2. The main course takes the lowest period first (2), so (5,2) wins
// even though day 5 is the latest day.
TEST(PickCandidateTest, MainCourseTakesTheEarliestPeriodThenTheEarliestDay) {
    RunFixture f(oneCourseSchool("语文", 1, 1));
    for (auto [d, p] : {std::pair{2, 3}, {1, 3}, {5, 2}}) f.run->grid.set(d, p);
    CourseHours& e = *FindCourseHours(*f.m.FindClass("初一(1)班"), "语文");
    EXPECT_EQ(PickCandidate(*f.run, e), (DayPeriod{5, 2}));

    // Through the whole loop: the same three open slots.
    allowOnly(e, {{2, 3}, {1, 3}, {5, 2}});
    // The full loop has to reach the same choice through grading rather than through a hand-set
    // grid.
    ScheduleRegularLessons(*f.run, *f.m.FindClass("初一(1)班"));
    EXPECT_EQ(f.m.FindClass("初一(1)班")->timetable.at(5, 2), "王芳:语文");
}

// For a minor course the candidates are listed day-major and one draw picks index next() % count.
// For seed 1 the first draw is 41, and 41 % 3 = 2, which selects "4-1".
TEST(PickCandidateTest, MinorCourseTakesTheCandidateDrawnByRandModuloCount) {
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        RunFixture f(oneCourseSchool("美术", 1, 0), seed);
        SchoolClass& c = *f.m.FindClass("初一(1)班");
        allowOnly(*FindCourseHours(c, "美术"), {{1, 2}, {3, 4}, {4, 1}});
        // Reseeding makes the run's draw start from the fixture seed, so a fresh generator seeded
        // the same way predicts it.
        f.run->reseed();
        ScheduleRegularLessons(*f.run, c);
        RunRandom r;
        r.seed(seed);
        const std::vector<std::string> slots = {"1-2", "3-4", "4-1"};
        EXPECT_EQ(testing::FilledSlots(c.timetable), std::vector<std::string>{slots[r.next() % 3]}) << seed;
    }
}

// Each mode sets the lowest grade accepted. Mode 2 refuses fair, mode 1 accepts fair but not
// worst, and mode 0 accepts worst. A never-graded slot is refused in every mode. An unplaced
// lesson goes to the pending area instead.
TEST(ChooseSlotTest, QualityModeSetsTheLowestGradeAccepted) {
    struct Case {
        int mode;
        int grade;
        bool placed;
    };
    for (const Case k : {Case{2, kGradeFair, false},
                         {1, kGradeFair, true},
                         {1, kGradeWorst, false},
                         {0, kGradeWorst, true},
                         {0, kGradeNever, false}}) {
        RunFixture f(oneCourseSchool("美术", 1, 0));
        f.m.options.qualityMode = ModeFromNumber<QualityMode>(k.mode);
        SchoolClass& c = *f.m.FindClass("初一(1)班");
        allowOnly(*FindCourseHours(c, "美术"), {{2, 2}}, k.grade);
        ScheduleRegularLessons(*f.run, c);
        EXPECT_EQ(c.timetable.at(2, 2) == "王芳:美术", k.placed) << k.mode << " " << k.grade;
        EXPECT_EQ(PendingCount(c), k.placed ? 0 : 1) << k.mode << " " << k.grade;
    }
}

// Pinning depends only on the period. Periods 1 and 3 end up reserved and period 4 stays free,
// while both timetables and the placed count are written the same way in every case.
TEST(PlaceLessonTest, PinsLessonsOfTheFirstTwoDayTimePeriods) {
    // One early period: periods 1..3 are pinned.
    for (const auto& [period, state] : {std::pair{1, kSlotReserved}, {3, kSlotReserved}, {4, kSlotFree}}) {
        SchoolModel m = SchoolBuilder()
                            .calendar(5, 1, 4, 3, 0)
                            .grade("初一", 1)
                            .course("初一", "语文", 5)
                            .teach("初一(1)班", "语文", "王芳")
                            .build();
        RunFixture f(std::move(m));
        SchoolClass& c = *f.m.FindClass("初一(1)班");
        CourseHours& e = *FindCourseHours(c, "语文");
        // The cell texts show the format: "teacher:course" in the class grid and "class:course" in
        // the teacher grid.
        PlaceLesson(*f.run, *f.m.FindTeacher("王芳"), c, e, {2, period});
        EXPECT_EQ(c.slotState.at(2, period), state) << period;
        EXPECT_EQ(c.timetable.at(2, period), "王芳:语文");
        EXPECT_EQ(f.m.FindTeacher("王芳")->timetable.at(2, period), "初一(1)班:语文");
        EXPECT_EQ(e.placed, 1);
    }
}

TEST(PickNextCourseTest, TeacherLoadOutweighsTheEntrysOwnLessons) {
    // 语文: 3 lessons left, 甲 4 in the school → 32; 数学: 2 left, 乙 12 → 68.
    SchoolModel m = SchoolBuilder()
                        .grade("初一", 2)
                        .entry("初一(1)班", "语文", 3)
                        .teach("初一(1)班", "语文", "甲")
                        .entry("初一(1)班", "数学", 2)
                        .teach("初一(1)班", "数学", "乙")
                        .entry("初一(2)班", "语文", 1)
                        .teach("初一(2)班", "语文", "甲")
                        .entry("初一(2)班", "数学", 10)
                        .teach("初一(2)班", "数学", "乙")
                        .build();
    EXPECT_EQ(TeacherRemainingLoad(m, "甲"), 4);
    EXPECT_EQ(TeacherRemainingLoad(m, "乙"), 12);
    // A teacher name that matches no entry, here the empty name, gives a load of 0.
    EXPECT_EQ(TeacherRemainingLoad(m, ""), 0);
    RunFixture f(std::move(m));
    // 数学 is chosen though it has fewer lessons left, because its teacher's larger school-wide load
    // raises its score.
    EXPECT_EQ(PickNextCourse(*f.run, *f.m.FindClass("初一(1)班"))->course, "数学");
}

// 音乐(单周) is flagged main but has 0.5 hours, and it is still skipped in favour of the minor 体育 once
// 语文 is placed.
TEST(PickNextCourseTest, MinorCoursesOnlyAfterTheMainCourses) {
    SchoolModel m = SchoolBuilder()
                        .grade("初一", 1)
                        .entry("初一(1)班", "语文", 1)
                        .teach("初一(1)班", "语文", "甲")
                        .entry("初一(1)班", "体育", 6, 0)
                        .teach("初一(1)班", "体育", "乙")
                        .entry("初一(1)班", "音乐(单周)", 0.5, 1)
                        .teach("初一(1)班", "音乐(单周)", "丙")
                        .build();
    RunFixture f(std::move(m));
    SchoolClass& c = *f.m.FindClass("初一(1)班");
    EXPECT_EQ(PickNextCourse(*f.run, c)->course, "语文");
    FindCourseHours(c, "语文")->placed = 1;
    EXPECT_EQ(PickNextCourse(*f.run, c)->course, "体育") << "half-hour courses belong to their own phase";
}

// Only one slot is open for four lessons. One is placed and the other three fill pending positions
// 1 to 3, which are 1-based. Once the entry is marked pending, nothing is left to pick and
// PickNextCourse returns nullptr.
TEST(SendToPendingTest, RemainingLessonsWaitAndTheEntryIsNotPickedAgain) {
    SchoolModel m = oneCourseSchool("语文", 4, 1);
    SchoolClass& c = *m.FindClass("初一(1)班");
    allowOnly(*FindCourseHours(c, "语文"), {{3, 3}});
    RunFixture f(std::move(m));
    SchoolClass& fc = *f.m.FindClass("初一(1)班");
    ScheduleRegularLessons(*f.run, fc);
    EXPECT_EQ(testing::FilledSlots(fc.timetable), std::vector<std::string>{"3-3"});
    EXPECT_EQ(PendingCount(fc), 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(fc.pending[i], "王芳:语文");
    EXPECT_TRUE(IsPending(*FindCourseHours(fc, "语文"), fc));
    EXPECT_EQ(PickNextCourse(*f.run, fc), nullptr);
}

TEST(ScheduleRegularLessonsTest, LoopEndsForEntriesThePendingAreaCannotMark) {
    // 1.5 weekly hours with one lesson placed leaves half a lesson; a full
    // pending area takes nothing and the lessons are counted as lost.
    SchoolModel m = SchoolBuilder()
                        .grade("初一", 2)
                        .entry("初一(1)班", "美术", 1.5, 0)
                        .teach("初一(1)班", "美术", "王芳")
                        .entry("初一(2)班", "书法", 2, 0)
                        .teach("初一(2)班", "书法", "李明")
                        .build();
    // The single open slot lets class 1 place one whole lesson, leaving only the half lesson.
    allowOnly(*FindCourseHours(*m.FindClass("初一(1)班"), "美术"), {{1, 1}});
    // With no open slot, all of 书法's lessons would have to go to the pending area, which is
    // already full.
    allowOnly(*FindCourseHours(*m.FindClass("初一(2)班"), "书法"), {});
    for (int i = 0; i < kPendingSlots; ++i) AddPending(*m.FindClass("初一(2)班"), "某:某");
    RunFixture f(std::move(m));
    ScheduleRegularLessons(*f.run, *f.m.FindClass("初一(1)班"));
    ScheduleRegularLessons(*f.run, *f.m.FindClass("初一(2)班"));
    EXPECT_EQ(f.m.FindClass("初一(1)班")->timetable.at(1, 1), "王芳:美术");
    // The leftover half lesson is neither placed nor sent to pending, yet the loop still ends.
    EXPECT_EQ(PendingCount(*f.m.FindClass("初一(1)班")), 0);
    // Both lessons of 书法 are counted as lost because the full pending area took neither.
    EXPECT_EQ(f.run->lostOf(*f.m.FindClass("初一(2)班")), 2);
}

// A teacher name absent from the model stops class 1 before it places or pends anything, while
// class 2 still places both of its lessons.
TEST(ScheduleRegularLessonsTest, MissingTeacherStopsOnlyThatClass) {
    SchoolModel m = SchoolBuilder()
                        .grade("初一", 2)
                        .course("初一", "语文", 2)
                        .teach("初一(1)班", "语文", "王芳")
                        .teach("初一(2)班", "语文", "李明")
                        .build();
    FindCourseHours(*m.FindClass("初一(1)班"), "语文")->teacher = "无此人";
    RunFixture f(std::move(m));
    for (SchoolClass& c : f.m.classes) ScheduleRegularLessons(*f.run, c);
    EXPECT_EQ(f.m.FindClass("初一(1)班")->timetable.countFilled(), 0);
    EXPECT_EQ(PendingCount(*f.m.FindClass("初一(1)班")), 0);
    EXPECT_EQ(f.m.FindClass("初一(2)班")->timetable.countFilled(), 2);
}

}  // namespace
}  // namespace kestrin
