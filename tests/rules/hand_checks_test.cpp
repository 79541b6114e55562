/*
 * Tests the single checks used when a timetable is edited by hand: course grades and per-day or
 * per-period maxima, class swaps, teacher moves, teacher and class slot checks, and public room
 * capacity. Each test starts from RulesSchool, uses Refs for shortcuts into it, changes one fact,
 * and then reads both the result and the prompter log. The interactive flag decides whether a
 * refusal is shown at all. A RuleContext with ignoreLimits set lets questions about grades and
 * maxima pass without asking.
 */
#include "rules/hand_checks.h"
#include "rules/rules_fixture.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::Refs;
using testing::RulesSchool;
using testing::ScriptedPrompter;

// The expected question shown when 语文 is moved to a worst-graded slot at 2-3.
const char* kWorstQuestion =
    "课程：语文在星期：2第3节不排课或者排课质量最差，继续调课请点击是，取消调课点击否（要忽略该提示请勾选["
    "忽略课时限制和课程质量]复选框）";

TEST(HandChecks, AWorstGradeAsksAndTheAnswerDecides) {
    SchoolModel m = RulesSchool();
    auto r = Refs(m);
    r.chinese.slotGrade.at(2, 3) = kGradeWorst;
    {
        ScriptedPrompter yes;
        yes.answer(true);
        // The arguments after the interactive flag are the source day and period, then the target
        // day and period: here 2-1 to 2-3.
        EXPECT_TRUE(ConfirmCourseSlot(m, r.c1, "语文", true, 2, 1, 2, 3, yes));
        ASSERT_EQ(yes.log.size(), 1u);
        EXPECT_EQ(yes.log[0].kind, "yesno");
        EXPECT_EQ(yes.log[0].text, kWorstQuestion);
    }
    {
        ScriptedPrompter no;
        no.answer(false);
        EXPECT_FALSE(ConfirmCourseSlot(m, r.c1, "语文", true, 2, 1, 2, 3, no));
    }
    {
        ScriptedPrompter silent;
        // When not interactive there is no one to ask, so a question becomes a refusal and nothing
        // is logged.
        EXPECT_FALSE(ConfirmCourseSlot(m, r.c1, "语文", false, 2, 1, 2, 3, silent)) << "not interactive: refused";
        EXPECT_TRUE(silent.log.empty());
        EXPECT_TRUE(ConfirmCourseSlot(m, r.c1, "语文", true, 2, 1, 2, 3, silent, RuleContext{.ignoreLimits = true}))
            << "ignored limits: no question";
        EXPECT_TRUE(silent.log.empty());
    }
}

TEST(HandChecks, NeverIsOnlyHardWhenPlacingByHand) {
    SchoolModel m = RulesSchool();
    auto r = Refs(m);
    r.chinese.slotGrade.at(2, 3) = kGradeNever;
    ScriptedPrompter p;
    p.answer(true);
    // A swap treats a never grade like a worst grade and only asks. CheckCourseSlot, used for
    // direct placement, refuses it with an inform message.
    EXPECT_TRUE(ConfirmCourseSlot(m, r.c1, "语文", true, 2, 1, 2, 3, p)) << "a swap only asks";
    ScriptedPrompter q;
    q.answer(true);
    EXPECT_FALSE(CheckCourseSlot(m, r.c1, "语文", 2, 3, true, false, false, q));
    ASSERT_EQ(q.log.size(), 1u);
    EXPECT_EQ(q.log[0].kind, "inform");
    EXPECT_EQ(q.log[0].text,
              "课程：语文在星期：2第3节不排课,若需调整，请先点击菜单：设置---排课特征，修改排课特征后才能继续");
    EXPECT_TRUE(CheckCourseSlot(m, r.c1, "语文", 6, 3, true, false, false, q)) << "a day beyond the week passes";
}

TEST(HandChecks, CourseMaximaAskInTheirOrder) {
    SchoolModel m = RulesSchool();
    auto r = Refs(m);
    // With these three lessons, a move to 4-3 breaks two limits: day 4 already has its one lesson,
    // and period 3 already has two, on days 1 and 3.
    r.c1.timetable.put(4, 1, "王芳:语文");  // Thursday already has its one lesson
    r.c1.timetable.put(1, 3, "王芳:语文");
    r.c1.timetable.put(3, 3, "王芳:语文");  // period 3 has its two
    ScriptedPrompter p;
    // The day question is asked first and answered yes. The period question follows and is
    // answered no, so the move is refused after exactly two questions.
    p.answer(true).answer(false);
    EXPECT_FALSE(ConfirmCourseSlot(m, r.c1, "语文", true, 2, 2, 4, 3, p));
    ASSERT_EQ(p.log.size(), 2u);
    EXPECT_NE(p.log[0].text.find("课程：语文在星期：4上排课次数超过当天能排的最大次数"), std::string::npos);
    EXPECT_NE(p.log[1].text.find("课程：语文在节次：3上的排课次数超过这节课能排的最大次数"), std::string::npos);
    // A lesson keeping its period is already in that period's count: a full
    // period does not ask again.
    ScriptedPrompter samePeriod;
    EXPECT_TRUE(ConfirmCourseSlot(m, r.c1, "语文", true, 4, 3, 4, 3, samePeriod));
    EXPECT_TRUE(samePeriod.log.empty());
}

TEST(HandChecks, ClassSwapRefusesBlockedAndFixedCells) {
    SchoolModel m = RulesSchool();
    auto r = Refs(m);
    // Three cases: the target is blocked, the source is fixed, and the target is fixed. Each
    // expects exactly one message, naming the offending cell.
    r.c1.slotState.at(3, 2) = kSlotBlocked;
    // The fixed lesson is written both as a fixed entry and as a timetable lesson, as a real fixed
    // placement would be.
    r.c1.fixedLessons.put(1, 1, "李强:数学");
    r.c1.timetable.put(1, 1, "李强:数学");
    struct Case {
        int d1, p1, d2, p2;
        const char* message;
    };
    const Case cases[] = {
        {1, 2, 3, 2, "班级：初一(1)班在星期：3第2节限制排课，不可调课"},
        {1, 1, 1, 2, "班级：初一(1)班在星期：1第1节是固定课，不可调课"},
        {1, 2, 1, 1, "班级：初一(1)班在星期：1第1节是固定课，不可调课"},
    };
    for (const Case& c : cases) {
        ScriptedPrompter p;
        EXPECT_FALSE(CheckClassSwap(m, r.c1, c.d1, c.p1, c.d2, c.p2, p));
        ASSERT_EQ(p.texts(), std::vector<std::string>{c.message});
    }
    ScriptedPrompter ok;
    EXPECT_TRUE(CheckClassSwap(m, r.c1, 1, 2, 2, 2, ok)) << "two free cells";
}

TEST(HandChecks, TeacherMoveRefusalsInOrder) {
    SchoolModel m = RulesSchool();
    ScriptedPrompter missing;
    // With a null teacher the message appears even though interactive is false, unlike every other
    // refusal in this test.
    EXPECT_FALSE(CheckTeacherMove(m, nullptr, false, 1, 1, 1, 2, missing));
    EXPECT_EQ(missing.texts(), std::vector<std::string>{"指定教师不存在，请核查"}) << "shown even when not interactive";

    struct Case {
        const char* name;
        std::function<void(testing::RulesRefs&)> arrange;
        const char* message;
    };
    // Each case breaks one rule for a move from 1-1 to 2-2. Each must be refused with its one
    // message when interactive, and silently when not.
    const Case cases[] = {
        {"locked", [](auto& x) { x.wang.locked = 1; }, "教师：王芳已锁定,不能参与调课"},
        {"no lesson to move", [](auto& x) { x.wang.timetable.clear(1, 1); },
         "教师：王芳星期：1第1节没有课，不可调课，请核查！"},
        {"target blocked", [](auto& x) { x.wang.slotState.at(2, 2) = kSlotBlocked; },
         "教师：王芳在星期：2第2节限制排课，不可调课"},
        {"source blocked", [](auto& x) { x.wang.slotState.at(1, 1) = kSlotFixed; },
         "教师：王芳星期：1第1节限制调课，不可调课，请核查！"},
        {"target taken", [](auto& x) { x.wang.timetable.put(2, 2, "初一(2)班:语文"); },
         "教师：王芳在星期：2第2节有课,不可调课"},
        {"partner teaches then",
         [](auto& x) {
             x.wang.excludedTeacher = "李强";
             x.li.timetable.put(2, 2, "初一(2)班:数学");
         },
         "教师：王芳的互斥教师李强在星期：2第2节有课,不可调课"},
    };
    for (const Case& c : cases) {
        SchoolModel mm = RulesSchool();
        auto x = Refs(mm);
        // Gives the teacher a lesson at 1-1 so that only the case's own change can cause a
        // refusal.
        x.wang.timetable.put(1, 1, "初一(1)班:语文");
        c.arrange(x);
        ScriptedPrompter p;
        EXPECT_FALSE(CheckTeacherMove(mm, &x.wang, true, 1, 1, 2, 2, p)) << c.name;
        EXPECT_EQ(p.texts(), std::vector<std::string>{c.message}) << c.name;
        ScriptedPrompter quiet;
        EXPECT_FALSE(CheckTeacherMove(mm, &x.wang, false, 1, 1, 2, 2, quiet)) << c.name;
        EXPECT_TRUE(quiet.log.empty()) << c.name;
    }
}

TEST(HandChecks, TeacherMoveAsksAboutTeacherMaxima) {
    SchoolModel m = RulesSchool();
    auto r = Refs(m);
    r.wang.timetable.put(1, 1, "初一(1)班:语文");
    r.wang.timetable.put(2, 5, "初一(2)班:语文");
    // maxPerDay is indexed from 0, so index 1 is day 2. The lesson already at 2-5 means moving 1-1
    // to 2-2 would make two lessons on that day, above the limit of 1.
    r.wang.maxPerDay[1] = 1;
    ScriptedPrompter no;
    no.answer(false);
    EXPECT_FALSE(CheckTeacherMove(m, &r.wang, true, 1, 1, 2, 2, no));
    EXPECT_NE(no.log.at(0).text.find("教师：王芳在星期：2上的排课次数超过最大次数限制"), std::string::npos);
    ScriptedPrompter yes;
    yes.answer(true);
    EXPECT_TRUE(CheckTeacherMove(m, &r.wang, true, 1, 1, 2, 2, yes));
    ScriptedPrompter none;
    // ignoreLimits turns the maximum question into a silent pass.
    EXPECT_TRUE(CheckTeacherMove(m, &r.wang, true, 1, 1, 2, 2, none, RuleContext{.ignoreLimits = true}));
    EXPECT_TRUE(none.log.empty());
}

TEST(HandChecks, TeacherSlotAndClassSlotMessages) {
    SchoolModel m = RulesSchool();
    auto r = Refs(m);
    struct Case {
        const char* name;
        std::function<void(testing::RulesRefs&)> arrange;
        const char* message;  // nullptr: passes
    };
    const Case cases[] = {
        {"free", [](auto&) {}, nullptr},
        {"locked", [](auto& x) { x.wang.locked = 1; }, "教师：王芳已锁定"},
        {"blocked", [](auto& x) { x.wang.slotState.at(2, 3) = kSlotBlocked; }, "教师：王芳在星期：2第3节限制排课"},
        {"taken", [](auto& x) { x.wang.timetable.put(2, 3, "初一(2)班:语文"); }, "教师：王芳在星期：2第3节有课"},
        {"day full", [](auto& x) { x.wang.maxPerDay[1] = 0; }, "教师：王芳在星期：2的上课节数已经超过最大节数"},
        {"period full", [](auto& x) { x.wang.maxPerPeriod[2] = 0; }, "教师：王芳在节次：3的上课节数已经超过最大节数"},
    };
    for (const Case& c : cases) {
        SchoolModel mm = RulesSchool();
        auto x = Refs(mm);
        c.arrange(x);
        ScriptedPrompter p;
        EXPECT_EQ(CheckTeacherSlot(mm, x.wang, 2, 3, true, false, p), c.message == nullptr) << c.name;
        EXPECT_EQ(p.texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.name;
        // TeacherSlotFree must agree with CheckTeacherSlot in every case, but it shows no
        // messages.
        EXPECT_EQ(TeacherSlotFree(mm, x.wang, 2, 3, false, false, false), c.message == nullptr) << c.name;
    }
    r.wang.timetable.put(2, 3, "初一(2)班:语文");
    // With the last flag set, an occupied slot no longer counts against the teacher.
    EXPECT_TRUE(TeacherSlotFree(m, r.wang, 2, 3, false, false, true)) << "occupied ignored";

    ScriptedPrompter p;
    r.c1.timetable.put(2, 3, "李强:数学");
    EXPECT_FALSE(CheckClassSlot(m, r.c1, 2, 3, true, false, p));
    // The last flag ignores the existing lesson, but it does not override a blocked slot, as the
    // next check shows.
    EXPECT_TRUE(CheckClassSlot(m, r.c1, 2, 3, true, true, p));
    r.c1.slotState.at(2, 3) = kSlotBlocked;
    EXPECT_FALSE(CheckClassSlot(m, r.c1, 2, 3, true, true, p));
    EXPECT_EQ(p.texts(),
              (std::vector<std::string>{"班级：初一(1)班星期：2第3节已经有课", "班级：初一(1)班星期：2第3节限制排课"}));
}

// With no room set up, both checks pass, including a course with no entry. The room then shares
// capacity among the two listed classes and courses.
TEST(HandChecks, RoomCapacity) {
    SchoolModel m = RulesSchool();
    auto r = Refs(m);
    EXPECT_TRUE(CheckRoomCapacity(m, r.c1, "语文", 2, 3));
    EXPECT_TRUE(CheckRoomCapacity(m, r.c1, "物理", 2, 3)) << "no entry";
    r.chinese.capacity = 2;
    PublicRoom* room = m.AddRoom("阅览室", 2);
    room->classes = {"初一(1)班", "初一(2)班"};
    room->courses = {"语文", "数学"};
    r.c2.timetable.put(2, 3, "李强:数学");
    // One room lesson at 2-3, class 2's 数学, still lets class 1 take 语文 there.
    EXPECT_TRUE(CheckRoomCapacity(m, r.c1, "语文", 2, 3));
    r.c1.timetable.put(2, 3, "王芳-音乐(单周):李强-数学");  // a pair half counts too
    // Class 1's own pair cell adds a 数学 half inside the room's courses, and the check now fails.
    EXPECT_FALSE(CheckRoomCapacity(m, r.c1, "语文", 2, 3));
}

}  // namespace
}  // namespace kestrin
