/*
 * Checks the exchange search, which finds a slot for 王芳's 语文 in 初一(1)班 by moving other lessons.
 * quick() tries moving her busy lesson in another class, if needed after one swap inside a third
 * class. chain() shifts lessons inside 初一(1)班 as well. Each builder sets up a one-day school with
 * blocked slots so that only one move can free a slot. expectConsistent then checks that class and
 * teacher timetables still agree with no conflict, and Snapshot comparisons prove that a failed
 * search changed nothing.
 */
#include "rules/exchange_search.h"
#include "reports/conflict_check.h"
#include "rules/exchange_fixture.h"
#include "rules/timetable_state.h"

#include <gtest/gtest.h>

#include <functional>

namespace kestrin {
namespace {

using testing::Built;
using testing::ExchangeSchoolBuilder;
using testing::SchoolBuilder;
using testing::Snapshot;
using testing::TimetableDisagreement;

const char* const kA = "初一(1)班";
const char* const kB = "初一(2)班";
const char* const kC = "初一(3)班";

// Owns the model. Each accessor dereferences its lookup without a check, so only names the fixture
// built may be used.
struct Search {
    SchoolModel m;
    SchoolClass& a() { return *m.FindClass(kA); }
    SchoolClass& cls(const char* name) { return *m.FindClass(name); }
    Teacher& teacher(const char* name) { return *m.FindTeacher(name); }
    const CourseHours& chineseOfA() { return *FindCourseHours(a(), "语文"); }
    DayPeriod quick() { return ExBlankCourseX(m, teacher("王芳"), a(), chineseOfA(), kGradeWorst); }
    DayPeriod chain() { return FindSlotWithChain(m, a(), chineseOfA(), teacher("王芳")); }
    // Always day 1, since the fixture's week has one day.
    const std::string& cell(const char* c, int period) { return cls(c).timetable.at(1, period); }
};

void expectConsistent(const SchoolModel& m) {
    // An empty string means every class cell has its mirror teacher cell.
    EXPECT_EQ(TimetableDisagreement(m), "");
    EXPECT_EQ(CheckConflicts(m, false, nullptr).result, kNoConflicts);
}

// 初一(1)班 has only period 1 open, where 王芳 teaches 初一(2)班; that class
// has periods 2 and 3 free.
SchoolBuilder teacherBlockedSchool() {
    SchoolBuilder b = ExchangeSchoolBuilder();
    b.blockClass(kA, 1, 2).blockClass(kA, 1, 3).blockClass(kA, 1, 4);
    // Blocking period 4 of 初一(2)班 leaves periods 2 and 3 as its only free slots.
    b.lesson(kB, 1, 1, "语文").blockClass(kB, 1, 4);
    return b;
}

TEST(ExchangeSearch, TheTeachersOtherLessonMovesToAnEmptySlotOfItsClass) {
    SchoolBuilder b = teacherBlockedSchool();
    Search s{Built(b)};
    EXPECT_EQ(s.quick(), (DayPeriod{1, 1}));
    EXPECT_EQ(s.cell(kB, 1), "");
    // Period 2 is taken before period 3 because the search walks slots in the week's order.
    EXPECT_EQ(s.cell(kB, 2), "王芳:语文") << "the first free slot in the week's order";
    EXPECT_EQ(s.teacher("王芳").timetable.at(1, 1), "");
    EXPECT_EQ(s.teacher("王芳").timetable.at(1, 2), "初一(2)班:语文");
    expectConsistent(s.m);
}

// 初一(2)班's only other open slot holds 李强's 数学, and 李强 teaches
// 初一(3)班 at period 1: that lesson is swapped away inside 初一(3)班 first.
SchoolBuilder secondLevelSchool() {
    SchoolBuilder b = ExchangeSchoolBuilder();
    b.blockClass(kA, 1, 2).blockClass(kA, 1, 3).blockClass(kA, 1, 4);
    b.lesson(kB, 1, 1, "语文").lesson(kB, 1, 2, "数学").blockClass(kB, 1, 3).blockClass(kB, 1, 4);
    b.lesson(kC, 1, 1, "数学").blockClass(kC, 1, 2).blockClass(kC, 1, 4);
    return b;
}

TEST(ExchangeSearch, ASecondLevelSwapFreesTheTeacherOfTheDisplacedLesson) {
    SchoolBuilder b = secondLevelSchool();
    Search s{Built(b)};
    EXPECT_EQ(s.quick(), (DayPeriod{1, 1}));
    EXPECT_EQ(s.cell(kC, 1), "");
    // 李强's 数学 moves from period 1 to period 3 inside 初一(3)班. That frees him for period 1 of
    // 初一(2)班, so 初一(2)班's 数学 and 语文 can trade places.
    EXPECT_EQ(s.cell(kC, 3), "李强:数学");
    EXPECT_EQ(s.cell(kB, 1), "李强:数学");
    EXPECT_EQ(s.cell(kB, 2), "王芳:语文");
    EXPECT_EQ(s.teacher("王芳").timetable.at(1, 1), "");
    expectConsistent(s.m);
}

TEST(ExchangeSearch, TheSecondLevelSwapStaysWhenTheOuterSearchFails) {
    // 赵敏's 英语 takes the freed period 1 of 初一(3)班, and 英语 shares a
    // one-class laboratory with 初一(2)班's 数学: 数学 may then not come to
    // period 1 after all, and no slot is found.
    SchoolBuilder b = secondLevelSchool();
    b.lesson(kC, 1, 3, "英语");
    SchoolModel built = Built(b);
    PublicRoom* lab = built.AddRoom("实验室", 1);
    lab->classes = {kB, kC};
    lab->courses = {"数学", "英语"};
    // 初一(2)班's 数学 gets room capacity 1, so it competes for the one-class laboratory.
    FindCourseHours(*built.FindClass(kB), "数学")->capacity = 1;
    Search s{std::move(built)};
    EXPECT_EQ(s.quick(), kNoSlot);
    // The search returns kNoSlot and the inner swap stays, yet the model remains consistent.
    EXPECT_EQ(s.cell(kC, 1), "赵敏:英语") << "the swap made on the way is not undone";
    EXPECT_EQ(s.cell(kC, 3), "李强:数学");
    EXPECT_EQ(s.cell(kB, 1), "王芳:语文");
    EXPECT_EQ(s.cell(kB, 2), "李强:数学");
    expectConsistent(s.m);
}

// 语文 fits only period 1, held by 数学; 数学 fits periods 1 and 2, 英语
// fits everywhere; period 3 is the only empty slot. Shifting 英语 to 3 and
// 数学 to 2 frees 1.
SchoolBuilder chainSchool() {
    SchoolBuilder b = ExchangeSchoolBuilder();
    // 初一(1)班: 数学 at 1, 英语 at 2, period 3 empty, period 4 blocked.
    b.lesson(kA, 1, 1, "数学").lesson(kA, 1, 2, "英语").blockClass(kA, 1, 4);
    return b;
}

void narrowChainGrades(SchoolModel& m) {
    SchoolClass& a = *m.FindClass(kA);
    // 语文 is forbidden at periods 2–4 and 数学 at period 3. That forces 英语 to 3 and 数学 to 2.
    for (int p = 2; p <= 4; ++p) FindCourseHours(a, "语文")->slotGrade.at(1, p) = kGradeNever;
    FindCourseHours(a, "数学")->slotGrade.at(1, 3) = kGradeNever;
}

TEST(ExchangeSearch, AChainOfTwoMovesFreesTheCandidateSlot) {
    SchoolBuilder b = chainSchool();
    Search s{Built(b)};
    narrowChainGrades(s.m);
    const std::string before = Snapshot(s.m);
    // The Snapshot equality proves the failed quick search left no change behind.
    EXPECT_EQ(s.quick(), kNoSlot) << "the quick form moves nothing inside the class";
    EXPECT_EQ(Snapshot(s.m), before);
    EXPECT_EQ(s.chain(), (DayPeriod{1, 1}));
    EXPECT_EQ(s.cell(kA, 1), "");
    EXPECT_EQ(s.cell(kA, 2), "李强:数学");
    EXPECT_EQ(s.cell(kA, 3), "赵敏:英语");
    expectConsistent(s.m);
}

TEST(ExchangeSearch, AChainMovesBusyTeachersOutOfTheWayInTheirOwnClasses) {
    // 赵敏 teaches 初一(2)班 at period 3 and 李强 teaches 初一(3)班 at period
    // 2: the first is swapped away while the chain is checked, the second
    // moved to period 4, the one slot of its class the chain does not use.
    SchoolBuilder b = chainSchool();
    // These lessons keep 赵敏 busy at period 3 and 李强 at period 2, the slots the chain moves them
    // into.
    b.lesson(kB, 1, 3, "英语").lesson(kC, 1, 2, "数学");
    Search s{Built(b)};
    narrowChainGrades(s.m);
    EXPECT_EQ(s.chain(), (DayPeriod{1, 1}));
    EXPECT_EQ(s.cell(kA, 2), "李强:数学");
    EXPECT_EQ(s.cell(kA, 3), "赵敏:英语");
    EXPECT_EQ(s.cell(kB, 1), "赵敏:英语");
    EXPECT_EQ(s.cell(kC, 4), "李强:数学");
    EXPECT_EQ(s.cell(kC, 2), "");
    expectConsistent(s.m);
}

struct ImmovableCase {
    const char* name;
    std::function<void(SchoolModel&)> pin;
};

TEST(ExchangeSearch, ImmovableLessonsAreNeverMoved) {
    // Each case pins the lesson the search would have to move.
    const ImmovableCase blocking[] = {
        {"fixed", [](SchoolModel& m) { m.FindClass(kB)->fixedLessons.put(1, 1, "王芳:语文"); }},
        {"double period",
         [](SchoolModel& m) {
             // A second 王芳 语文 at period 2 makes periods 1–2 of 初一(2)班 a double period, and that
             // lesson may not move.
             m.FindClass(kB)->timetable.put(1, 2, "王芳:语文");
             m.FindTeacher("王芳")->timetable.put(1, 2, "初一(2)班:语文");
         }},
        {"merged",
         [](SchoolModel& m) {
             // Merging 王芳's 语文 of 初一(2)班 and 初一(3)班 ties the lesson to a second class.
             m.mergedGroups.at(1, 0) = "王芳";
             m.mergedGroups.at(1, 1) = "语文";
             m.mergedGroups.at(1, 2) = kB;
             m.mergedGroups.at(1, 3) = kC;
             m.mergedGroups.setRowCount(1);
         }},
        {"locked teacher", [](SchoolModel& m) { m.FindTeacher("王芳")->locked = 1; }},
    };
    // Each pin gets a fresh school, and the search must fail without touching anything.
    for (const auto& c : blocking) {
        SchoolBuilder b = teacherBlockedSchool();
        Search s{Built(b)};
        c.pin(s.m);
        const std::string before = Snapshot(s.m);
        EXPECT_EQ(s.quick(), kNoSlot) << c.name;
        EXPECT_EQ(Snapshot(s.m), before) << c.name;
    }
    const ImmovableCase inChain[] = {
        {"fixed", [](SchoolModel& m) { m.FindClass(kA)->fixedLessons.put(1, 2, "赵敏:英语"); }},
        {"locked teacher", [](SchoolModel& m) { m.FindTeacher("李强")->locked = 1; }},
        {"odd/even",
         [](SchoolModel& m) {
             // The odd/even entry gets the same open grades and limits as OpenAllRules, so only
             // its kind pins it. It replaces 英语 at period 2, in the chain's path.
             SchoolClass& a = *m.FindClass(kA);
             CourseHours music;
             music.course = "音乐(单周)";
             music.weeklyHours = 0.5f;
             music.teacher = "赵敏";
             music.slotGrade.fill(kGradeGood);
             music.maxPerDay.fill(kMaxUsablePeriods);
             music.maxPerPeriod.fill(kMaxUsablePeriods);
             AddClassEntry(a, music);
             a.timetable.put(1, 2, "赵敏:音乐(单周)");
             m.FindTeacher("赵敏")->timetable.put(1, 2, "初一(1)班:音乐(单周)");
         }},
    };
    for (const auto& c : inChain) {
        SchoolBuilder b = chainSchool();
        Search s{Built(b)};
        narrowChainGrades(s.m);
        c.pin(s.m);
        const std::string before = Snapshot(s.m);
        EXPECT_EQ(s.chain(), kNoSlot) << c.name;
        EXPECT_EQ(Snapshot(s.m), before) << c.name;
    }
}

TEST(ExchangeSearch, AClassWithoutEmptyOpenSlotsGetsNoSlotAndNothingMoves) {
    SchoolBuilder b = teacherBlockedSchool();
    // Blocking period 1 as well leaves 初一(1)班 with no open empty slot at all.
    b.blockClass(kA, 1, 1);
    Search s{Built(b)};
    const std::string before = Snapshot(s.m);
    EXPECT_EQ(s.quick(), kNoSlot);
    EXPECT_EQ(s.chain(), kNoSlot);
    EXPECT_EQ(Snapshot(s.m), before);
}

TEST(ExchangeSearch, SwappingClassCellsCarriesTheTeacherCells) {
    SchoolBuilder b = ExchangeSchoolBuilder();
    b.lesson(kA, 1, 1, "语文").lesson(kA, 1, 3, "数学").lesson(kB, 1, 3, "语文");
    Search s{Built(b)};
    // Swapping with an empty cell moves the teacher cell along, so 王芳 now teaches 初一(1)班 at period
    // 2.
    EXPECT_TRUE(SwapClassCells(s.m, s.a(), {1, 1}, {1, 2})) << "with an empty cell";
    EXPECT_EQ(s.teacher("王芳").timetable.at(1, 2), "初一(1)班:语文");
    const std::string before = Snapshot(s.m);
    // The swap fails as a whole, because 王芳 already teaches 初一(2)班 at period 3, and the model is
    // left as it was.
    EXPECT_FALSE(SwapClassCells(s.m, s.a(), {1, 2}, {1, 3})) << "王芳 teaches 初一(2)班 at period 3";
    EXPECT_EQ(Snapshot(s.m), before);
    expectConsistent(s.m);
}

TEST(ExchangeSearch, SlotListsRunDayMajorOverTheSearchedWeek) {
    SchoolModel m = testing::SchoolBuilder().calendar(2, 0, 2, 1, 0).grade("初一", 1).course("初一", "语文", 5).build();
    SchoolClass& c = *m.FindClass("初一(1)班");
    c.slotState.at(1, 2) = kSlotBlocked;
    const ExchangeSlotList empty = EmptySlots(m, c);
    const std::vector<DayPeriod> got(empty.begin(), empty.end());
    // Slots run day by day, three periods a day here, and the blocked slot 1-2 is left out.
    EXPECT_EQ(got, (std::vector<DayPeriod>{{1, 1}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}));
    m.info.daysPerWeek = 0;
    m.info.periodsPerDay = 0;
    // With zero days and periods the search uses 5 × 7 = 35 slots, minus the blocked one, which
    // gives 34.
    EXPECT_EQ(EmptySlots(m, c).count, 5 * 7 - 1) << "an unset week searches five days of seven periods";
}

}  // namespace
}  // namespace kestrin
