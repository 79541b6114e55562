/*
 * Checks the placement rules on the RulesSchool fixture, always at one slot (day 2, period 3) for
 * 初一(1)班's 语文. Each test builds a fresh model, makes a small change through RulesRefs, and
 * compares the code and reason that CheckSlot, CanArrange or CheckMoveTarget return. The table
 * cases fix the order in which rules are tried, and the near misses fix each rule's boundary.
 * Separate tests show where CanArrange and CheckMoveTarget depart from the full check, and how
 * RecordProgress builds a teacher's table and which window ProgressConsistent allows.
 */
#include "rules/slot_check.h"
#include "rules/progress.h"
#include "rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace kestrin {
namespace {

using testing::Refs;
using testing::RulesRefs;
using testing::RulesSchool;

// Grids are read with 1-based day and period, while the per-day and per-period maximum arrays are
// indexed from zero, hence the kDay - 1 and kPeriod - 1 below.
constexpr int kDay = 2, kPeriod = 3;

// The full check of a lesson at (kDay, kPeriod), both cells tested.
SlotVerdict fullCheck(const SchoolModel& m, const SchoolClass& c, const CourseHours& e, int minGrade, int ownDay = 0,
                      int ownPeriod = 0) {
    // Both cell flags are on, so a taken class or teacher cell refuses. An ownDay and ownPeriod of
    // 0 exempt no slot, while a real slot keeps the lesson there from counting against the move,
    // as the own-day test shows.
    return CheckSlot(m, {.schoolClass = c,
                         .entry = e,
                         .day = kDay,
                         .period = kPeriod,
                         .minGrade = minGrade,
                         .testClassCell = true,
                         .testTeacherCell = true,
                         .ownDay = ownDay,
                         .ownPeriod = ownPeriod});
}

struct RuleCase {
    const char* name;
    SlotCode expected;
    // Receives references into a freshly built model, so each case starts from the unchanged
    // fixture.
    std::function<void(RulesRefs&)> arrange;
};

// Each code of the rule table from a minimal change of the fixture; the cases
// that break two rules show that the first one in the table wins.
const std::vector<RuleCase>& ruleCases() {
    // Built once and reused; the lambdas capture nothing, so they stay valid for every model they
    // are applied to.
    static const std::vector<RuleCase> cases = {
        {"all rules pass", SlotCode::Ok, [](RulesRefs&) {}},
        {"no such teacher", SlotCode::NoTeacher, [](RulesRefs& r) { r.chinese.teacher = "无名"; }},
        {"the same lesson is there", SlotCode::SameLesson,
         [](RulesRefs& r) { r.c1.timetable.put(kDay, kPeriod, "王芳:语文"); }},
        {"the excluded teacher teaches then", SlotCode::ExcludedTeacherBusy,
         [](RulesRefs& r) {
             // 李强 is busy at the very slot, so the exclusion refuses; the near miss moves his
             // lesson to period 4 and passes.
             r.wang.excludedTeacher = "李强";
             r.li.timetable.put(kDay, kPeriod, "初一(2)班:数学");
         }},
        {"the class takes no lesson then", SlotCode::ClassBlocked,
         [](RulesRefs& r) { r.c1.slotState.at(kDay, kPeriod) = kSlotBlocked; }},
        {"blocked class wins over a taken class cell", SlotCode::ClassBlocked,
         [](RulesRefs& r) {
             // A fixed slot refuses like a blocked one, and because ClassBlocked comes before
             // ClassBusy the taken cell is not the code reported.
             r.c1.slotState.at(kDay, kPeriod) = kSlotFixed;
             r.c1.timetable.put(kDay, kPeriod, "李强:数学");
         }},
        {"the teacher takes no lesson then", SlotCode::TeacherBlocked,
         [](RulesRefs& r) { r.wang.slotState.at(kDay, kPeriod) = kSlotBlocked; }},
        {"the course never goes there", SlotCode::CourseNever,
         [](RulesRefs& r) { r.chinese.slotGrade.at(kDay, kPeriod) = kGradeNever; }},
        {"the grade is below the minimum", SlotCode::GradeTooLow,
         [](RulesRefs& r) { r.chinese.slotGrade.at(kDay, kPeriod) = kGradeWorst; }},
        {"the course has its daily most", SlotCode::CourseDayLimit,
         [](RulesRefs& r) { r.c1.timetable.put(kDay, 6, "王芳:语文"); }},
        {"a variant of the course counts for the day", SlotCode::CourseDayLimit,
         [](RulesRefs& r) { r.c1.timetable.put(kDay, 6, "王芳:语文(单周)"); }},
        {"the course has its most at the period", SlotCode::CoursePeriodLimit,
         [](RulesRefs& r) {
             // With two 语文 lessons already at period 3 a third is refused, while the near miss
             // with only one passes, so the limit at this period is two lessons.
             r.c1.timetable.put(1, kPeriod, "王芳:语文");
             r.c1.timetable.put(3, kPeriod, "王芳:语文");
         }},
        {"the teacher has the daily most", SlotCode::TeacherDayLimit,
         [](RulesRefs& r) {
             // A limit of one lesson for 王芳 on day 2 is already used by the 初一(2)班 lesson at
             // period 6.
             r.wang.maxPerDay[kDay - 1] = 1;
             r.wang.timetable.put(kDay, 6, "初一(2)班:语文");
         }},
        {"the teacher has the most at the period", SlotCode::TeacherPeriodLimit,
         [](RulesRefs& r) {
             // A limit of one lesson at period 3 is already used by the Thursday lesson of 初一(2)班.
             r.wang.maxPerPeriod[kPeriod - 1] = 1;
             r.wang.timetable.put(4, kPeriod, "初一(2)班:语文");
         }},
        {"the class runs ahead of its parallel class", SlotCode::Progress,
         [](RulesRefs& r) {
             // The arguments are weekly hours, lesson number, day and period, so the parallel
             // class's five lessons sit on Monday, periods 1 to 5. With none placed yet, the
             // window shown in the progress tests below ends at the second row, Monday period 2,
             // so Tuesday period 3 is too late.
             r.m.options.progressMode = ProgressMode::Required;
             for (int p = 1; p <= 5; ++p) RecordProgress(r.m.info, r.wang, "语文", 5, p, 1, p);
         }},
        {"the teacher would teach morning and afternoon", SlotCode::AmPm,
         [](RulesRefs& r) {
             // 王芳's other lesson at period 6 counts as afternoon; the near miss at period 1
             // passes, so period 3 counts as morning and teaching both halves of day 2 is refused.
             r.m.options.amPmConsecutiveMode = AmPmMode::Forbidden;
             r.wang.timetable.put(kDay, 6, "初一(2)班:语文");
         }},
        {"concentration wants the neighbouring period", SlotCode::Concentrate,
         [](RulesRefs& r) {
             // The daily maximum is raised to 3 so the day limit does not fire first. The lesson
             // at period 1 is not next to period 3, so concentration refuses, while the near miss
             // at period 4 passes.
             r.m.options.concentrateMode = ConcentrateMode::Concentrate;
             r.chinese.maxPerDay[kDay - 1] = 3;
             r.c1.timetable.put(kDay, 1, "王芳:语文");
         }},
        {"dispersion forbids the neighbouring period", SlotCode::Disperse,
         [](RulesRefs& r) {
             // The daily limit is raised the same way; the lesson at period 2 is adjacent to
             // period 3, which dispersion forbids, whereas PreferTogether accepts the same layout.
             r.m.options.concentrateMode = ConcentrateMode::Disperse;
             r.chinese.maxPerDay[kDay - 1] = 3;
             r.c1.timetable.put(kDay, 2, "王芳:语文");
         }},
        {"the class has another lesson then", SlotCode::ClassBusy,
         [](RulesRefs& r) { r.c1.timetable.put(kDay, kPeriod, "李强:数学"); }},
        {"the teacher teaches elsewhere then", SlotCode::TeacherBusy,
         [](RulesRefs& r) { r.wang.timetable.put(kDay, kPeriod, "初一(2)班:语文"); }},
        {"cells are tested before the room", SlotCode::TeacherBusy,
         [](RulesRefs& r) {
             // Room and teacher cell both fail here: a one-place room shared by both classes is
             // taken by 初一(2)班, and 王芳 teaches that lesson. The full check reports TeacherBusy, so
             // it tests cells before the room; CanArrange reverses this below.
             r.chinese.capacity = 1;
             r.m.AddRoom("阅览室", 1)->classes = {"初一(1)班", "初一(2)班"};
             r.m.FindRoom("阅览室")->courses = {"语文"};
             r.c2.timetable.put(kDay, kPeriod, "王芳:语文");
             r.wang.timetable.put(kDay, kPeriod, "初一(2)班:语文");
         }},
        {"the public room is full", SlotCode::RoomFull,
         [](RulesRefs& r) {
             // The room's only place goes to 初一(2)班's 语文 under another teacher, so 王芳 stays free
             // and only the room rule fails.
             r.chinese.capacity = 1;
             r.m.AddRoom("阅览室", 1)->classes = {"初一(1)班", "初一(2)班"};
             r.m.FindRoom("阅览室")->courses = {"语文"};
             r.c2.timetable.put(kDay, kPeriod, "赵老师:语文");
         }},
    };
    return cases;
}

TEST(CheckSlot, EachRuleRefusesWithItsCodeInTableOrder) {
    for (const RuleCase& k : ruleCases()) {
        SchoolModel m = RulesSchool();
        RulesRefs r = Refs(m);
        k.arrange(r);
        // kGradeFair is the minimum grade, which the fixture's slot meets unless a case lowers it.
        // The reason must be exactly the table text for the expected code.
        const SlotVerdict v = fullCheck(m, r.c1, r.chinese, kGradeFair);
        EXPECT_EQ(v.code, k.expected) << k.name;
        EXPECT_EQ(v.reason, SlotReason(k.expected)) << k.name;
    }
}

// Each arrangement sits one step short of a refusal in the table above; the reason is printed on
// failure to show which rule fired.
TEST(CheckSlot, NearMissesPass) {
    struct Near {
        const char* name;
        std::function<void(RulesRefs&)> arrange;
    };
    const Near nears[] = {
        {"the excluded teacher is free then",
         [](RulesRefs& r) {
             r.wang.excludedTeacher = "李强";
             r.li.timetable.put(kDay, 4, "初一(2)班:数学");
         }},
        {"a grade exactly at the minimum", [](RulesRefs& r) { r.chinese.slotGrade.at(kDay, kPeriod) = kGradeFair; }},
        {"one lesson below the period most", [](RulesRefs& r) { r.c1.timetable.put(1, kPeriod, "王芳:语文"); }},
        {"am/pm rule on with lessons only in the morning",
         [](RulesRefs& r) {
             r.m.options.amPmConsecutiveMode = AmPmMode::Forbidden;
             r.wang.timetable.put(kDay, 1, "初一(2)班:语文");
         }},
        {"concentration next to the first lesson",
         [](RulesRefs& r) {
             r.m.options.concentrateMode = ConcentrateMode::Concentrate;
             r.chinese.maxPerDay[kDay - 1] = 3;
             r.c1.timetable.put(kDay, 4, "王芳:语文");
         }},
        {"concentration mode 1 imposes nothing",
         [](RulesRefs& r) {
             r.m.options.concentrateMode = ConcentrateMode::PreferTogether;
             r.chinese.maxPerDay[kDay - 1] = 3;
             r.c1.timetable.put(kDay, 2, "王芳:语文");
         }},
        {"a room with space left",
         [](RulesRefs& r) {
             r.chinese.capacity = 2;
             r.m.AddRoom("阅览室", 2)->classes = {"初一(1)班", "初一(2)班"};
             r.m.FindRoom("阅览室")->courses = {"语文"};
             r.c2.timetable.put(kDay, kPeriod, "赵老师:语文");
         }},
    };
    for (const Near& k : nears) {
        SchoolModel m = RulesSchool();
        RulesRefs r = Refs(m);
        k.arrange(r);
        const SlotVerdict v = fullCheck(m, r.c1, r.chinese, kGradeFair);
        EXPECT_TRUE(v.ok()) << k.name << ": " << v.reason;
    }
}

TEST(CheckSlot, AMoveOnItsOwnDayIsNotCountedAgainstItself) {
    SchoolModel m = RulesSchool();
    RulesRefs r = Refs(m);
    // The lesson at period 6 is the one being moved. It meets both the course's daily limit, which
    // is one as the table's day-limit case shows, and 王芳's limit of one. Passing day 2, period 6
    // as the own slot exempts it. CanArrange takes no own slot and refuses with the course day
    // limit, which comes first in the table.
    r.c1.timetable.put(kDay, 6, "王芳:语文");  // the lesson being moved
    r.wang.timetable.put(kDay, 6, "初一(1)班:语文");
    r.wang.maxPerDay[kDay - 1] = 1;
    std::string_view reason;
    EXPECT_EQ(fullCheck(m, r.c1, r.chinese, kGradeFair).code, SlotCode::CourseDayLimit);
    EXPECT_TRUE(fullCheck(m, r.c1, r.chinese, kGradeFair, kDay, 6).ok());
    EXPECT_FALSE(CanArrange(m, r.c1, r.chinese, kGradeFair, kDay, kPeriod, reason, true)) << "no own-slot exemption";
    EXPECT_EQ(reason, SlotReason(SlotCode::CourseDayLimit));
}

TEST(CanArrange, DiffersFromTheFullCheckWhereTheSchedulerNeedsIt) {
    // CanArrange writes its reason into this view on each call, even when it accepts.
    std::string_view reason;
    {  // An odd-week lesson beside its teacher's even-week lesson of another class.
        SchoolModel m = RulesSchool();
        RulesRefs r = Refs(m);
        // Music is an odd-week course; kGradeWorst as the minimum keeps the grade rule from
        // refusing here.
        CourseHours& music = *FindCourseHours(r.c1, "音乐(单周)");
        m.FindTeacher("周杰")->timetable.put(kDay, kPeriod, "初一(2)班:美术(双周)");
        // An odd-week and an even-week lesson may share the teacher's slot, so CanArrange accepts,
        // yet it leaves the teacher-busy text in reason; the full check still says TeacherBusy.
        // Odd-week music in that slot makes the weeks collide and is refused.
        EXPECT_TRUE(CanArrange(m, r.c1, music, kGradeWorst, kDay, kPeriod, reason, true));
        EXPECT_EQ(reason, "教师课表有课") << "the reason text stays";
        EXPECT_EQ(fullCheck(m, r.c1, music, kGradeWorst).code, SlotCode::TeacherBusy);
        m.FindTeacher("周杰")->timetable.put(kDay, kPeriod, "初一(2)班:音乐(单周)");
        EXPECT_FALSE(CanArrange(m, r.c1, music, kGradeWorst, kDay, kPeriod, reason, true)) << "the same week clashes";
    }
    {  // Teacher maxima do not hold back a half-hour course.
        SchoolModel m = RulesSchool();
        RulesRefs r = Refs(m);
        CourseHours& art = *FindCourseHours(r.c1, "美术(双周)");
        // 美术(双周) counts 0.5 hours a week in the fixture. With every daily maximum of 吴敏 at zero
        // CanArrange still accepts it, while 语文 under the same zeroed limits is refused with
        // TeacherDayLimit.
        m.FindTeacher("吴敏")->maxPerDay.fill(0);
        EXPECT_TRUE(CanArrange(m, r.c1, art, kGradeWorst, kDay, kPeriod, reason, true)) << reason;
        EXPECT_EQ(fullCheck(m, r.c1, art, kGradeWorst).code, SlotCode::TeacherDayLimit);
        r.wang.maxPerDay.fill(0);
        EXPECT_FALSE(CanArrange(m, r.c1, r.chinese, kGradeWorst, kDay, kPeriod, reason, true));
        EXPECT_EQ(reason, SlotReason(SlotCode::TeacherDayLimit));
    }
    {  // The room is tested before the cells.
        SchoolModel m = RulesSchool();
        RulesRefs r = Refs(m);
        // Both the room and the class cell fail. CanArrange reports RoomFull because it tests the
        // room first, while the full check reports ClassBusy because it tests cells first.
        r.chinese.capacity = 1;
        m.AddRoom("阅览室", 1)->classes = {"初一(1)班", "初一(2)班"};
        m.FindRoom("阅览室")->courses = {"语文"};
        r.c2.timetable.put(kDay, kPeriod, "赵老师:语文");
        r.c1.timetable.put(kDay, kPeriod, "李强:数学");
        EXPECT_FALSE(CanArrange(m, r.c1, r.chinese, kGradeFair, kDay, kPeriod, reason, true));
        EXPECT_EQ(reason, SlotReason(SlotCode::RoomFull));
        EXPECT_EQ(fullCheck(m, r.c1, r.chinese, kGradeFair).code, SlotCode::ClassBusy);
    }
    {  // The lesson's own text is always tested; other cells only with checkCells.
        SchoolModel m = RulesSchool();
        RulesRefs r = Refs(m);
        r.chinese.maxPerDay[kDay - 1] = 2;  // the lesson there is not a daily excess
        r.c1.timetable.put(kDay, kPeriod, "王芳:语文");
        // checkCells, the last argument, is false, yet the identical lesson text at the slot still
        // refuses as SameLesson; CheckSlot called without the cell flags passes the same case.
        EXPECT_FALSE(CanArrange(m, r.c1, r.chinese, kGradeFair, kDay, kPeriod, reason, false));
        EXPECT_EQ(reason, SlotReason(SlotCode::SameLesson));
        EXPECT_TRUE(
            CheckSlot(m,
                      {.schoolClass = r.c1, .entry = r.chinese, .day = kDay, .period = kPeriod, .minGrade = kGradeFair})
                .ok());
        r.c1.timetable.put(kDay, kPeriod, "李强:数学");
        // A different lesson in the class cell is not tested without checkCells, so CanArrange
        // accepts.
        EXPECT_TRUE(CanArrange(m, r.c1, r.chinese, kGradeFair, kDay, kPeriod, reason, false));
    }
}

TEST(CheckMoveTarget, GivesFormattedReasonsAndAcceptsATakenClassCell) {
    SchoolModel m = RulesSchool();
    RulesRefs r = Refs(m);
    struct Step {
        std::function<void()> arrange;
        SlotCode code;
        const char* reason;
    };
    // The steps act on one model in turn, so each adds a fault to those before it, and the codes
    // show the move check's order: ClassBlocked wins over TeacherBusy, and NoTeacher wins over
    // both. The first step shows that a taken class cell alone is accepted with an empty reason,
    // and the later reasons spell the slot as day-period.
    const Step steps[] = {
        {[&] { r.c1.timetable.put(kDay, kPeriod, "李强:数学"); }, SlotCode::Ok, ""},
        {[&] { r.wang.timetable.put(kDay, kPeriod, "初一(2)班:语文"); }, SlotCode::TeacherBusy,
         "教师:王芳课表中：2-3有课"},
        {[&] { r.c1.slotState.at(kDay, kPeriod) = kSlotBlocked; }, SlotCode::ClassBlocked,
         "初一(1)班当前节次：2-3已经设定为不排课"},
        {[&] { r.chinese.teacher.clear(); }, SlotCode::NoTeacher, "课程：语文没有安排任课教师"},
    };
    for (const Step& step : steps) {
        step.arrange();
        const MoveTargetVerdict v = CheckMoveTarget(m, r.c1, r.chinese, kDay, kPeriod);
        EXPECT_EQ(v.code, step.code) << step.reason;
        EXPECT_EQ(v.reason, step.reason);
    }
}

TEST(Progress, TableKeepsTimeOrderAndBelongsToItsFirstCourse) {
    SchoolModel m = RulesSchool();
    Teacher& t = *m.FindTeacher("王芳");
    // Rows are kept in day-then-period order and renumbered by that order, so this first call's
    // lesson at Wednesday period 2 becomes row 3.
    RecordProgress(m.info, t, "语文", 3, 1, 3, 2);
    RecordProgress(m.info, t, "数学", 3, 1, 1, 1);  // another course: not recorded
    RecordProgress(m.info, t, "语文", 3, 2, 1, 4);
    RecordProgress(m.info, t, "语文", 3, 3, 2, 1);
    RecordProgress(m.info, t, "语文", 3, 4, 5, 5);  // weekly hours reached
    const auto& rows = t.progressTable;
    // Row 0 is the header: the course the table belongs to and its weekly hours.
    EXPECT_EQ(rows[0].text, "语文");
    EXPECT_EQ(rows[0].number, 3);
    const std::pair<int, int> order[] = {{1, 4}, {2, 1}, {3, 2}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i + 1].day, order[i].first);
        EXPECT_EQ(rows[i + 1].period, order[i].second);
        EXPECT_EQ(rows[i + 1].number, i + 1);
    }
}

TEST(Progress, TheLastLessonHasNoUpperBound) {
    SchoolModel m = RulesSchool();
    m.options.progressMode = ProgressMode::Required;
    RulesRefs r = Refs(m);
    // The parallel class had its five lessons on Monday to Friday, period 1.
    for (int d = 1; d <= 5; ++d) RecordProgress(m.info, r.wang, "语文", 5, d, d, 1);
    r.chinese.placed = 4;  // the fifth and last lesson is next
    // With k lessons placed, the next lesson's window runs from row k to row k+2 and excludes row
    // k+1's own slot; with k = 4 there is no sixth row, so only the lower end holds.
    EXPECT_TRUE(ProgressConsistent(m, r.c1, r.chinese, r.wang, 5, 3)) << "after the fourth row, no fifth neighbour";
    EXPECT_FALSE(ProgressConsistent(m, r.c1, r.chinese, r.wang, 4, 1)) << "not before the previous row";
    EXPECT_FALSE(ProgressConsistent(m, r.c1, r.chinese, r.wang, 5, 1)) << "not at the recorded slot itself";
    r.chinese.placed = 1;  // the second lesson: between Monday and Wednesday, not on Tuesday's slot
    EXPECT_TRUE(ProgressConsistent(m, r.c1, r.chinese, r.wang, 2, 4));
    EXPECT_FALSE(ProgressConsistent(m, r.c1, r.chinese, r.wang, 3, 2));
    // Only the teacher's cell is written, so the progress check finds the class's lessons in the
    // window through the teacher's timetable.
    r.wang.timetable.put(2, 6, "初一(1)班:语文");  // the class already has a lesson in the window
    EXPECT_FALSE(ProgressConsistent(m, r.c1, r.chinese, r.wang, 2, 4)) << "at most one lesson per window";
}

}  // namespace
}  // namespace kestrin
