// The condition pages' operations: every refusal with its message, and what
// each accepted change writes into the model.
#include "editing/class_list.h"
#include "editing/conditions/blocked_slots.h"
#include "editing/conditions/double_periods.h"
#include "editing/conditions/exclusions.h"
#include "editing/conditions/merged_classes.h"
#include "editing/conditions/public_rooms.h"
#include "editing/conditions/sync_courses.h"
#include "editing/teacher_filter.h"
#include "support/school_builder.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::SchoolBuilder;
using testing::ScriptedPrompter;
using Names = std::vector<std::string>;

// Three classes of 初一 with Chinese (5 h), mathematics (6 h), PE (2 h, minor)
// and music in odd weeks (0.5 h); 王芳 teaches Chinese in (1) and (2).
SchoolBuilder Grade7() {
    // The builder is returned unbuilt, so tests can add entries, fixed lessons or grades before
    // build(). 李娜 is declared in group 语文组, and the group filter test relies on that.
    return SchoolBuilder()
        .grade("初一", 3)
        .course("初一", "语文", 5)
        .course("初一", "数学", 6)
        .course("初一", "体育", 2, 0)
        .course("初一", "音乐(单周)", 0.5f, 0)
        .teacher("李娜", "语文组")
        .teach("初一(1)班", "语文", "王芳")
        .teach("初一(2)班", "语文", "王芳")
        .teach("初一(3)班", "语文", "李娜")
        .teach("初一(1)班", "数学", "张伟")
        .teach("初一(2)班", "数学", "张伟")
        .teach("初一(3)班", "数学", "赵敏")
        .teach("初一(1)班", "体育", "周强")
        .teach("初一(2)班", "体育", "周强")
        .teach("初一(3)班", "体育", "周强");
}

// The text of the last message, or "" when none was shown. Tests clear the log before each step,
// so "" means that step said nothing.
std::string Last(const ScriptedPrompter& p) { return p.log.empty() ? "" : p.log.back().text; }

// GradeChoices puts the all-grades option first, then the grades in list order. KeepTicked returns
// the ticked names in the order of the given list, not the order they were ticked.
TEST(ClassLists, GradeBoxAndTickedClassesKeepListOrder) {
    const SchoolModel m = SchoolBuilder().grade("初一", 2).grade("初二", 1).build();
    EXPECT_EQ(GradeChoices(m), (Names{"所有年级", "初一", "初二"}));
    EXPECT_EQ(ClassNamesOfGrade(m, "初二"), Names{"初二(1)班"});
    EXPECT_EQ(ClassNamesOfGrade(m, kAllGrades).size(), 3u);
    EXPECT_EQ(KeepTicked(ClassNamesOfGrade(m, kAllGrades), {"初二(1)班", "初一(1)班"}),
              (Names{"初一(1)班", "初二(1)班"}));
}

// FilterTeacherNames only narrows the list it is given. With an empty group string, only the
// initials apply, so "z" keeps 赵敏 and drops 王芳.
TEST(TeacherLists, GroupAndInitialsNarrowAGivenList) {
    const SchoolModel m = Grade7().build();
    const Names all = TeachersOfGroup(m, kAllGroups);
    EXPECT_EQ(FilterTeacherNames(m, all, "语文组", ""), Names{"李娜"});
    EXPECT_EQ(FilterTeacherNames(m, all, kAllGroups, "zw"), Names{"张伟"});
    EXPECT_EQ(FilterTeacherNames(m, {"王芳", "赵敏"}, "", "z"), Names{"赵敏"});
}

TEST(Exclusions, PairIsMadeByTwoAdditionsAndRemovedAsOne) {
    SchoolModel m = Grade7().build();
    ScriptedPrompter p;
    ExclusionSession s(m, p);
    // The steps run against one session in order, so each step sees the rows that the earlier
    // steps left.
    const struct {
        const char* teacher;
        bool changed;
        std::string message;  // "" when nothing is told
    } steps[] = {
        {"", false, kExclusionNoTeacher},
        {"无名", false, kExclusionUnknownTeacher},
        {"王芳", true, ""},
        {"王芳", false, kExclusionSameTeacher},
        {"张伟", true, ""},
        {"王芳", false, "教师王芳和教师张伟已经存在互斥数据，不能再添加互斥数据，需要添加请先解除该教师的互斥数据"},
        {"赵敏", true, ""},
        {"张伟", false, "教师张伟和教师王芳已经存在互斥数据，不能再添加互斥数据，需要添加请先解除该教师的互斥数据"},
    };
    // The log is cleared first, so Last shows only what this step said.
    for (const auto& step : steps) {
        p.log.clear();
        EXPECT_EQ(s.add(step.teacher), step.changed) << step.teacher;
        EXPECT_EQ(Last(p), step.message) << step.teacher;
    }
    // The caption names the last teacher added, with that teacher's weekly lessons: 张伟 teaches 6 h
    // of mathematics in two classes, 12 in all.
    EXPECT_EQ(s.caption(), "教师：张伟周课时数：12");
    // The open row with only 赵敏 is listed before the completed pair.
    EXPECT_EQ(s.rows(), (std::vector<ExclusionRow>{{"赵敏", ""}, {"王芳", "张伟"}}));
    EXPECT_EQ(m.FindTeacher("王芳")->excludedTeacher, "张伟");
    EXPECT_EQ(m.FindTeacher("张伟")->excludedTeacher, "王芳");
    EXPECT_TRUE(m.FindTeacher("赵敏")->excludedTeacher.empty()) << "an open row writes nothing";

    // Row indexes start at 0, so -1 names no row. Index 1 is the 王芳/张伟 pair, and removing it
    // clears both teachers' fields.
    EXPECT_FALSE(s.remove(-1));
    EXPECT_EQ(Last(p), kExclusionNoRow);
    ASSERT_TRUE(s.remove(1));
    EXPECT_TRUE(m.FindTeacher("王芳")->excludedTeacher.empty());
    EXPECT_TRUE(m.FindTeacher("张伟")->excludedTeacher.empty());
    // The two freed teachers head the free list, 张伟 first.
    EXPECT_EQ(Names(s.freeTeachers().begin(), s.freeTeachers().begin() + 2), (Names{"张伟", "王芳"}));
    // Shown again, the page lists the model's pairs; the open row is gone.
    s.reload();
    EXPECT_TRUE(s.rows().empty());
    EXPECT_FALSE(s.hasOpenRow());
}

TEST(Exclusions, TwoTeachersWhoseLessonsExceedTheWeekAreRefused) {
    // 5 days × 7 periods = 35 slots; 20 + 16 lessons do not fit side by side.
    SchoolModel m = SchoolBuilder()
                        .grade("初一", 4)
                        .course("初一", "语文", 5)
                        .course("初一", "数学", 4)
                        .teach("初一(1)班", "语文", "甲")
                        .teach("初一(2)班", "语文", "甲")
                        .teach("初一(3)班", "语文", "甲")
                        .teach("初一(4)班", "语文", "甲")
                        .teach("初一(1)班", "数学", "乙")
                        .teach("初一(2)班", "数学", "乙")
                        .teach("初一(3)班", "数学", "乙")
                        .teach("初一(4)班", "数学", "乙")
                        .build();
    ScriptedPrompter p;
    ExclusionSession s(m, p);
    // 甲 has 4 × 5 = 20 lessons and 乙 has 4 × 4 = 16. Together that is 36, more than the 35 slots,
    // so the pair is refused.
    ASSERT_TRUE(s.add("甲"));
    EXPECT_FALSE(s.add("乙"));
    EXPECT_EQ(Last(p), "教师甲和教师乙的周课时数之和大于学校周课时数，不能设置互斥，请核查！");
    // The refusal keeps 甲's row open and writes nothing for 乙.
    EXPECT_TRUE(s.hasOpenRow());
    EXPECT_TRUE(m.FindTeacher("乙")->excludedTeacher.empty());
    FindCourseHours(*m.FindClass("初一(4)班"), "数学")->teacher.clear();  // 20 + 12
    // The same add now succeeds against the open row and writes the pair into the model.
    EXPECT_TRUE(s.add("乙"));
    EXPECT_EQ(m.FindTeacher("甲")->excludedTeacher, "乙");
}

TEST(DoublePeriods, CountsNeedTwiceTheirNumberInWeeklyHours) {
    const struct {
        const char* course;
        int count;
        int expected;         // the entry's count afterwards (it starts at 1)
        std::string message;  // "" when nothing is told
    } cases[] = {
        {"语文", 3, 1, "班级：初一(1)班中课程:语文的周课时为：5.0,无法完成3次连堂"},
        {"语文", 2, 2, ""},
        {"语文", 0, 0, ""},
        {"音乐(单周)", 2, 1, ""},  // beyond the hours of an odd/even course: passed over
        {"音乐(单周)", 0, 0, ""},
    };
    // Each case uses a fresh model whose entry starts at 1 double period. For 语文, 3 doubles would
    // need 6 h but only 5 are given, so the count stays 1. With 2 doubles, 4 h fit.
    for (const auto& c : cases) {
        SchoolModel m = Grade7().build();
        FindCourseHours(*m.FindClass("初一(1)班"), c.course)->consecutive = 1;
        ScriptedPrompter p;
        SetDoublePeriods(m, c.course, c.count, {"初一(1)班"}, p);
        EXPECT_EQ(FindCourseHours(*m.FindClass("初一(1)班"), c.course)->consecutive, c.expected) << c.course << c.count;
        EXPECT_EQ(Last(p), c.message) << c.course << c.count;
    }
}

// 初一(2)班 is given 3 h, which is too few for 2 doubles (4 h). It alone is refused and reported, and
// the return value 2 counts the classes that were set.
TEST(DoublePeriods, AClassWithTooFewHoursDoesNotStopTheOthers) {
    SchoolModel m = Grade7().build();
    FindCourseHours(*m.FindClass("初一(2)班"), "语文")->weeklyHours = 3;
    ScriptedPrompter p;
    EXPECT_EQ(SetDoublePeriods(m, "语文", 2, {"初一(1)班", "初一(2)班", "初一(3)班"}, p), 2);
    EXPECT_EQ(p.texts(), Names{"班级：初一(2)班中课程:语文的周课时为：3.0,无法完成2次连堂"});
    const std::vector<DoublePeriodRow> rows = DoublePeriodRows(m, ClassNamesOfGrade(m, "初一"), "语文");
    ASSERT_EQ(rows.size(), 3u);
    // Hours are shown with one decimal.
    EXPECT_EQ(rows[1].hours, "3.0");
    // The refused class keeps its old value, shown here as 0, while the other two get 2.
    EXPECT_EQ((std::vector<int>{rows[0].consecutive, rows[1].consecutive, rows[2].consecutive}),
              (std::vector<int>{2, 0, 2}));
    // kAllCourses gives one row for each of the class's four entries.
    EXPECT_EQ(DoublePeriodRows(m, {"初一(1)班"}, kAllCourses).size(), 4u);
    // An empty class list changes nothing, returns 0 and tells the no-class message.
    EXPECT_EQ(SetDoublePeriods(m, "语文", 1, {}, p), 0);
    EXPECT_EQ(p.texts().back(), kDoublePeriodNoClass);
}

// Groups of 1 and 6 classes are refused with the count message, while 2 and 4 pass; MergedRow
// holds five class names. An odd/even course is refused, an empty course is refused silently, and
// a class already merged for the course is named in the refusal.
TEST(MergedClasses, AddingRefusesWrongCountsOddEvenCoursesAndClassesAlreadyMerged) {
    SchoolModel m = Grade7().grade("初二", 3).course("初二", "体育", 2, 0).build();
    ScriptedPrompter p;
    const Names six{"初一(1)班", "初一(2)班", "初一(3)班", "初二(1)班", "初二(2)班", "初二(3)班"};
    const struct {
        const char* course;
        Names classes;
        bool added;
        std::string message;
    } cases[] = {
        {"体育", {"初一(1)班"}, false, kMergedClassCount},
        {"体育", six, false, kMergedClassCount},
        {"音乐(单周)", {"初一(1)班", "初一(2)班"}, false, kMergedOddEven},
        {"", {"初一(1)班", "初一(2)班"}, false, ""},
        {"体育", {"初一(1)班", "初一(2)班"}, true, ""},
        {"体育", {"初一(3)班", "初一(2)班"}, false, "初一(2)班的体育课合班课已经安排，添加失败"},
        {"体育", {"初一(3)班", "初二(1)班", "初二(2)班", "初二(3)班"}, true, ""},
    };
    // The cases share one model, so each later case sees the groups that earlier accepted cases
    // added.
    for (const auto& c : cases) {
        p.log.clear();
        EXPECT_EQ(AddMergedGroup(m, "周强", c.course, c.classes, p), c.added) << c.course << c.classes.size();
        EXPECT_EQ(Last(p), c.message) << c.course << c.classes.size();
    }
    const std::vector<MergedRow> rows = MergedRows(m);
    ASSERT_EQ(rows.size(), 2u);
    // Unused class columns are empty strings.
    EXPECT_EQ(rows[0].classes, (std::array<std::string, 5>{"初一(1)班", "初一(2)班", "", "", ""}));
    EXPECT_EQ(rows[1].classes[3], "初二(3)班");
    EXPECT_EQ(m.mergedGroups.rowCount(), 2);
    EXPECT_EQ(CoursesOfTeacher(m, "周强"), Names{"体育"});
}

// Rows are addressed from 0 here. With two rows, index 2 is outside them and draws the no-row
// message.
TEST(MergedClasses, RemovingWaitsUntilTheTeacherHasNoMergedLessons) {
    SchoolModel m = Grade7().build();
    ScriptedPrompter p;
    ASSERT_TRUE(AddMergedGroup(m, "周强", "体育", {"初一(1)班", "初一(2)班"}, p));
    ASSERT_TRUE(AddMergedGroup(m, "王芳", "语文", {"初一(1)班", "初一(2)班"}, p));
    EXPECT_FALSE(RemoveMergedGroup(m, 2, p));
    EXPECT_EQ(Last(p), kMergedNoRow);
    Teacher& t = *m.FindTeacher("周强");
    // A timetable cell that joins class names with '-' counts as a merged lesson and blocks
    // removal of that teacher's row. The message is checked as a prefix.
    t.timetable.set(1, 5, "初一(1)班-初一(2)班:体育");
    EXPECT_FALSE(RemoveMergedGroup(m, 0, p));
    EXPECT_EQ(Last(p).rfind("教师：周强课表中含有合班课，无法删除该条合班信息", 0), 0u);
    t.timetable.clear(1, 5);
    // Once the merged cell is gone, a single-class lesson does not block removal.
    t.timetable.set(1, 5, "初一(3)班:体育");
    EXPECT_TRUE(RemoveMergedGroup(m, 0, p));
    ASSERT_EQ(MergedRows(m).size(), 1u);
    EXPECT_EQ(MergedRows(m)[0].teacher, "王芳");
    // The model table, read from row 1, keeps only 王芳's group; row 2 is emptied.
    EXPECT_TRUE(m.mergedGroups.at(2, 0).empty());
}

// With three classes ticked, the first click asks once, and the reply yes applies every later
// click to all ticked classes without asking again.
TEST(BlockedSlots, OneConfirmationThenEveryTickedClassFollowsEachClick) {
    SchoolModel m = Grade7().fixedLesson("初一(3)班", 2, 2, "语文").build();
    ScriptedPrompter p;
    p.answer(true);
    BlockedSlotsSession s(m, p, SlotOwner::Class);
    s.select("初一(1)班");
    s.setTicked({"初一(1)班", "初一(2)班", "初一(3)班"});
    // The caption names the shown class, then all the ticked classes and their count.
    EXPECT_EQ(s.caption(), "初一(1)班[将对:初一(1)班、初一(2)班、初一(3)班等3个班级执行相同操作]");
    ASSERT_TRUE(s.click(3, 2));
    EXPECT_EQ(p.texts(), Names{"您即将对选中的以下班级执行相同的操作：初一(1)班、初一(2)班、初一(3)班，"
                               "点是立即执行，点否取消执行，今后不再提示！"});
    for (const SchoolClass& c : m.classes) EXPECT_EQ(c.slotState.at(3, 2), kSlotBlocked) << c.name;
    EXPECT_EQ(s.cellText(3, 2), "不排");
    ASSERT_TRUE(s.click(3, 2));
    // A second click on the same slot frees it again in every ticked class.
    for (const SchoolClass& c : m.classes) EXPECT_EQ(c.slotState.at(3, 2), kSlotFree) << c.name;
    EXPECT_EQ(p.log.size(), 1u) << "the question is asked once";

    // A fixed lesson stays: in the shown class nothing happens, in another
    // ticked class that class alone is left as it was.
    p.log.clear();
    ASSERT_TRUE(s.click(2, 2));
    EXPECT_EQ(p.texts(),
              Names{"初一(3)班在星期：-节次：上为固定课，取消当前节次的固定课只能到：课表编排---固定课表窗口修改"});
    EXPECT_EQ(m.FindClass("初一(2)班")->slotState.at(2, 2), kSlotBlocked);
    EXPECT_EQ(m.FindClass("初一(3)班")->slotState.at(2, 2), kSlotFixed);
    s.select("初一(3)班");
    EXPECT_EQ(s.cellText(2, 2), "固定课");
    // In the shown class, a click on the fixed lesson is refused outright with kFixedHere.
    EXPECT_FALSE(s.click(2, 2));
    EXPECT_EQ(Last(p), kFixedHere);
    // With 初一(3)班 shown, the caption lists it first and the other ticked classes after it, in list
    // order.
    EXPECT_EQ(s.caption(), "初一(3)班[将对:初一(3)班、初一(1)班、初一(2)班等3个班级执行相同操作]");
}

TEST(BlockedSlots, NoCancelsThatClickAndIsNotAskedAgain) {
    SchoolModel m = Grade7().build();
    ScriptedPrompter p;
    // The single reply is no, so the first click is cancelled and nothing changes. The question is
    // not asked again, so the second click applies to both teachers.
    p.answer(false);
    BlockedSlotsSession s(m, p, SlotOwner::Teacher);
    s.select("王芳");
    // With no one ticked, the caption is just the teacher's own title. Once someone is ticked, it
    // counts teachers instead.
    EXPECT_EQ(s.caption(), "王芳不排课表");
    s.setTicked({"张伟"});
    EXPECT_EQ(s.caption(), "王芳[将对:王芳、张伟等2名教师执行相同操作]");
    EXPECT_FALSE(s.click(1, 1));
    EXPECT_EQ(m.FindTeacher("王芳")->slotState.at(1, 1), kSlotFree);
    EXPECT_TRUE(s.click(1, 1));
    EXPECT_EQ(m.FindTeacher("张伟")->slotState.at(1, 1), kSlotBlocked);
    EXPECT_EQ(p.log.size(), 1u);
    EXPECT_EQ(p.log[0].title, kSameChangeTitle);
    EXPECT_EQ(p.log[0].text.rfind("您即将对选中的以下教师执行相同的操作：王芳、张伟", 0), 0u);
}

TEST(BlockedSlots, DragsAndHeaderClicksChangeManySlotsAtOnce) {
    SchoolModel m = Grade7().fixedLesson("初一(1)班", 2, 7, "语文").build();
    ScriptedPrompter p;
    BlockedSlotsSession s(m, p, SlotOwner::Class);
    s.select("初一(1)班");
    const SlotGrid& g = m.FindClass("初一(1)班")->slotState;
    // A drag takes what its first cell's click would do.
    ASSERT_TRUE(s.paint({{1, 1}, {1, 2}, {2, 2}}));
    EXPECT_EQ((std::vector<int>{g.at(1, 1), g.at(1, 2), g.at(2, 2)}), (std::vector<int>{0, 0, 0}));
    ASSERT_TRUE(s.paint({{1, 2}, {1, 3}}));
    EXPECT_EQ((std::vector<int>{g.at(1, 2), g.at(1, 3)}), (std::vector<int>{1, 1}));
    // A drag that starts on a fixed lesson: the next cell decides, the fixed lesson is told and kept.
    ASSERT_TRUE(s.paint({{2, 7}, {1, 1}, {1, 4}}));
    EXPECT_EQ((std::vector<int>{g.at(2, 7), g.at(1, 1), g.at(1, 4)}), (std::vector<int>{kSlotFixed, 1, 1}));
    EXPECT_EQ(Last(p), kFixedHere);
    p.log.clear();
    // A day header blocks the day, a second click opens it; the fixed lesson stays.
    ASSERT_TRUE(s.toggleDay(2));
    // The day header blocks periods 1 to 6 and leaves the fixed lesson at period 7 as it is.
    for (int period = 1; period <= 6; ++period) EXPECT_EQ(g.at(2, period), kSlotBlocked) << period;
    EXPECT_EQ(g.at(2, 7), kSlotFixed);
    ASSERT_TRUE(s.toggleDay(2));
    EXPECT_EQ(g.at(2, 2), kSlotFree);
    // A period header changes days 1 to 5 only; the grid's day 6 stays free.
    ASSERT_TRUE(s.togglePeriod(4));
    for (int day = 1; day <= 5; ++day) EXPECT_EQ(g.at(day, 4), kSlotBlocked) << day;
    EXPECT_EQ(g.at(6, 4), kSlotFree) << "only the days of the week";
    // Header clicks on this page told nothing, even where they passed over the fixed lesson.
    EXPECT_TRUE(p.log.empty());
}

TEST(BlockedSlots, UnlockOpensOnlyTheSchedulersMarks) {
    SchoolModel m = Grade7().fixedLesson("初一(1)班", 2, 7, "语文").blockClass("初一(1)班", 1, 1).build();
    SlotGrid& g = m.FindClass("初一(1)班")->slotState;
    g.at(3, 3) = kSlotDoublePeriod;
    g.at(4, 4) = kSlotReserved;
    ScriptedPrompter p;
    BlockedSlotsSession s(m, p, SlotOwner::Class);
    s.select("初一(1)班");
    // With no reply queued, unlock returns false and leaves every mark.
    EXPECT_FALSE(s.unlock());
    EXPECT_EQ(g.at(3, 3), kSlotDoublePeriod);
    p.answer(true);
    // After yes, only the double-period and reserved marks are freed; blocked and fixed slots
    // stay.
    EXPECT_TRUE(s.unlock());
    EXPECT_EQ(p.log.back().text, kUnlockQuestion);
    EXPECT_EQ((std::vector<int>{g.at(1, 1), g.at(2, 7), g.at(3, 3), g.at(4, 4)}),
              (std::vector<int>{kSlotBlocked, kSlotFixed, kSlotFree, kSlotFree}));
}

// Each case saves one row and checks the first message. The column in a message is 2k+1 for pair
// k, whichever half is at fault, so a fault in the third pair is reported in column 5.
TEST(SyncCourses, SavingChecksEveryRowAndStopsAtTheFirstFault) {
    const auto school = [] {
        return Grade7()
            .entry("初一(1)班", "信息", 4, 0)
            .entry("初一(2)班", "信息", 4, 0)
            .entry("初一(3)班", "信息", 3, 0)
            .teach("初一(1)班", "信息", "高强")
            .teach("初一(2)班", "信息", "林东")
            .teach("初一(3)班", "信息", "林东")
            .build();
    };
    using P = SyncPair;
    const struct {
        SyncRow row;
        std::string message;
    } cases[] = {
        {{P{"初一(1)班", "信息"}, P{"", "信息"}},
         "同步列表中第1行第3列为空(有课程但是没有所匹配的班级)，请填写完表格后再继续！"},
        {{P{"初一(1)班", ""}}, "同步列表中第1行第1列为空(有班级但是没有所匹配的课程)，请填写完表格后再继续！"},
        {{P{"初一(1)班", "信息"}, P{"初一(2)班", "音乐(单周)"}},
         "同步列表中第1行第3列课程：音乐(单周)周课时为0.5，课程同步不支持单双周排课，请填写完表格后再继续！"},
        {{P{"初一(1)班", "信息"}, P{"初一(2)班", "信息"}, P{"初一(3)班", "信息"}},
         "同步列表中第1行课程周课时不完全相同，不能完成课程同步，请修改周课时相同后再继续！"},
        {{P{"初一(1)班", "语文"}, P{"初一(2)班", "语文"}},
         "同步列表中第1行课程中有相同的任课教师，不能完成课程同步，请修改后再继续！"},
        {{P{"初一(1)班", "信息"}, P{"初一(2)班", "信息"}, P{"初九(9)班", "信息"}},
         "同步列表中第1行第5列班级：初九(9)班没有课程：信息，请修改后再继续！"},
        {{P{"初一(1)班", "信息"}, P{"初一(2)班", "信息"}}, "已成功保存1条同步数据"},
    };
    for (const auto& c : cases) {
        SchoolModel m = school();
        ScriptedPrompter p;
        SyncCourseSession s(m, p);
        ASSERT_TRUE(s.addRow());
        for (int k = 0; k < kSyncPairs; ++k) s.setPair(0, k, c.row[k]);
        const bool saved = s.save();
        EXPECT_EQ(Last(p), c.message);
        // A save counts as accepted exactly when the message starts with the success prefix. Only
        // then does the model get its one row.
        EXPECT_EQ(saved, c.message.rfind("已成功", 0) == 0);
        EXPECT_EQ(m.syncGroups.rowCount(), saved ? 1 : 0);
    }
}

// Each pair sits alone in the row, so both refusals report column 1: zero weekly hours, and an
// entry with its teacher cleared.
TEST(SyncCourses, HoursAndTeachersOfEachPairAreChecked) {
    SchoolModel m = Grade7().entry("初一(1)班", "劳动", 0, 0).build();
    FindCourseHours(*m.FindClass("初一(2)班"), "数学")->teacher.clear();
    const struct {
        SyncPair pair;
        std::string message;
    } cases[] = {
        {{"初一(1)班", "劳动"}, "同步列表中第1行第1列课程：劳动周课时为0，请填写完表格后再继续！"},
        {{"初一(2)班", "数学"},
         "同步列表中第1行第1列课程：数学没有安排任课教师，课程同步不支无任课教师排课，请填写完表格后再继续！"},
    };
    for (const auto& c : cases) {
        ScriptedPrompter p;
        SyncCourseSession s(m, p);
        s.addRow();
        s.addPair(0, c.pair.className, c.pair.course);
        EXPECT_FALSE(s.save());
        EXPECT_EQ(Last(p), c.message);
    }
}

TEST(SyncCourses, RowsAreEditedInTheDialogUntilSaved) {
    SchoolModel m = Grade7().build();
    ScriptedPrompter p;
    SyncCourseSession s(m, p);
    // With no row yet, adding a pair and removing a row are both refused, each with its own
    // message.
    EXPECT_FALSE(s.addPair(-1, "初一(1)班", "数学"));
    EXPECT_EQ(Last(p), kSyncNoRowToAdd);
    EXPECT_FALSE(s.removeRow(0));
    EXPECT_EQ(Last(p), kSyncNoRowToRemove);
    ASSERT_TRUE(s.addRow());
    // A row takes kSyncPairs pairs, and the next one is refused as full.
    for (int k = 0; k < kSyncPairs; ++k) ASSERT_TRUE(s.addPair(0, "初一(1)班", "数学"));
    EXPECT_FALSE(s.addPair(0, "初一(2)班", "数学"));
    EXPECT_EQ(Last(p), kSyncRowFull);
    ASSERT_TRUE(s.removeRow(0));
    while (static_cast<int>(s.rows().size()) < SyncGroupTable::kMaxRowsInUse) ASSERT_TRUE(s.addRow());
    EXPECT_FALSE(s.addRow());
    EXPECT_EQ(Last(p), kSyncTooManyRows);
    EXPECT_EQ(m.syncGroups.rowCount(), 0) << "nothing reaches the model before saving";
    // Rows left empty are not kept.
    ASSERT_TRUE(s.addPair(3, "初一(1)班", "数学"));
    ASSERT_TRUE(s.addPair(3, "初一(3)班", "数学"));
    ASSERT_TRUE(s.save());
    EXPECT_EQ(Last(p), "已成功保存1条同步数据");
    EXPECT_EQ(m.syncGroups.at(1, 3), "初一(3)班");
    EXPECT_EQ(m.syncGroups.at(1, 4), "数学");
}

// Closing with rows not yet saved asks: cancel keeps the dialog and its rows,
// save writes them (or stays open when a row is refused), discard drops them.
TEST(SyncCourses, ClosingWithUnsavedRowsAsksFirst) {
    SchoolModel m = Grade7().build();
    ScriptedPrompter p;
    SyncCourseSession s(m, p);
    ASSERT_TRUE(s.addRow());
    // Closing with only an empty new row returns true without asking anything.
    EXPECT_TRUE(s.close()) << "an empty new row is nothing to save";
    EXPECT_TRUE(p.log.empty());

    ASSERT_TRUE(s.addPair(0, "初一(1)班", "数学"));
    ASSERT_TRUE(s.addPair(0, "初一(3)班", "数学"));
    ASSERT_TRUE(s.unsaved());
    // answerSave queues the choice for the unsaved-rows question; Cancel keeps the dialog open.
    p.answerSave(SaveChoice::Cancel);
    EXPECT_FALSE(s.close());
    EXPECT_EQ(p.log.back().text, kSyncUnsaved);
    EXPECT_TRUE(s.unsaved()) << "cancel keeps the rows";

    // Save writes the row to the model and then closes.
    p.answerSave(SaveChoice::Save);
    EXPECT_TRUE(s.close());
    EXPECT_EQ(m.syncGroups.rowCount(), 1);
    EXPECT_FALSE(s.unsaved());

    // A refused row keeps the dialog open; discarding drops the edit.
    ASSERT_TRUE(s.addRow());
    ASSERT_TRUE(s.addPair(1, "初一(1)班", "语文"));
    ASSERT_TRUE(s.addPair(1, "初一(2)班", "语文"));  // both taught by 王芳
    p.answerSave(SaveChoice::Save);
    // Save is chosen again, but the row is refused, so the dialog stays open and the model keeps
    // its one row.
    EXPECT_FALSE(s.close());
    EXPECT_EQ(m.syncGroups.rowCount(), 1);
    p.answerSave(SaveChoice::Discard);
    // Discard closes and drops the refused row, leaving only the row saved before.
    EXPECT_TRUE(s.close());
    EXPECT_EQ(s.rows().size(), 1u);
    EXPECT_EQ(m.syncGroups.rowCount(), 1);
}

// An empty name or the name hint is refused silently. Text, the hint, an empty string and a value
// too large all get the capacity message. A name already in use is refused.
TEST(PublicRooms, AddingAndChangingCheckNameAndCapacity) {
    SchoolModel m = Grade7().build();
    ScriptedPrompter p;
    const struct {
        const char* name;
        const char* capacity;
        bool added;
        std::string message;
    } cases[] = {
        {"", "2", false, ""},
        {kRoomNameHint, "2", false, ""},
        {"微机室", "两个", false, kRoomCapacityNotNumber},
        {"微机室", kRoomCapacityHint, false, kRoomCapacityNotNumber},
        {"微机室", "", false, kRoomCapacityNotNumber},
        {"微机室", "99999999999", false, kRoomCapacityNotNumber},
        {"微机室", "2", true, ""},
        {"微机室", "3", false, "教室微机室已经存在，请换一个名称"},
        {"操场", "4", true, ""},
    };
    for (const auto& c : cases) {
        p.log.clear();
        EXPECT_EQ(AddPublicRoom(m, c.name, c.capacity, p), c.added) << c.name << c.capacity;
        EXPECT_EQ(Last(p), c.message) << c.name << c.capacity;
    }
    EXPECT_EQ(m.rooms.size(), 2u);
    // Changing a room that does not exist is refused, and so is renaming a room to another room's
    // name.
    EXPECT_FALSE(ChangePublicRoom(m, "机房", "新机房", "2", p));
    EXPECT_EQ(Last(p), kRoomNotFound);
    EXPECT_FALSE(ChangePublicRoom(m, "微机室", "操场", "2", p));
    // The list starts with the choose prompt, then the rooms in order, and ends with the unbind
    // option.
    EXPECT_EQ(RoomChoices(m), (Names{"请选择教室", "微机室", "操场", "解绑教室"}));
}

TEST(PublicRooms, BindingSetsTheEntryCapacityAndUnbindingRestoresIt) {
    SchoolModel m = Grade7().build();
    ScriptedPrompter p;
    ASSERT_TRUE(AddPublicRoom(m, "操场", "2", p));
    ASSERT_TRUE(AddPublicRoom(m, "体育馆", "3", p));
    const std::vector<EntryRef> pe{{"初一(1)班", "体育"}, {"初一(2)班", "体育"}};
    // The choose placeholder and an empty entry list are both refused, each with its own message,
    // and neither binds anything.
    EXPECT_EQ(BindEntries(m, kChooseRoom, pe, p), 0);
    EXPECT_EQ(Last(p), kRoomUnknown);
    EXPECT_EQ(BindEntries(m, "操场", {}, p), 0);
    EXPECT_EQ(Last(p), kRoomNoCourse);

    // Binding adds each class once and the shared course once, and copies the room's capacity (2)
    // into every bound entry.
    ASSERT_EQ(BindEntries(m, "操场", pe, p), 2);
    const PublicRoom& field = *m.FindRoom("操场");
    EXPECT_EQ(field.classes, (Names{"初一(1)班", "初一(2)班"}));
    EXPECT_EQ(field.courses, Names{"体育"});
    EXPECT_EQ(FindCourseHours(*m.FindClass("初一(2)班"), "体育")->capacity, 2);
    // Rows follow the class's entries in order, so index 2 is PE, after Chinese and mathematics.
    EXPECT_EQ(RoomBindingRows(m, {"初一(2)班"})[2].room, "操场");

    // The room's new capacity reaches its entries; an entry bound elsewhere moves.
    ASSERT_TRUE(ChangePublicRoom(m, "操场", "田径场", "4", p));
    EXPECT_EQ(FindCourseHours(*m.FindClass("初一(1)班"), "体育")->capacity, 4);
    // Binding an entry to another room takes it out of the old room's class list and gives it the
    // new room's capacity, 3.
    ASSERT_EQ(BindEntries(m, "体育馆", {{"初一(1)班", "体育"}}, p), 1);
    EXPECT_EQ(m.FindRoom("田径场")->classes, Names{"初一(2)班"});
    EXPECT_EQ(FindCourseHours(*m.FindClass("初一(1)班"), "体育")->capacity, 3);

    // Unbinding everything leaves the entries and lists as they were before.
    ASSERT_EQ(BindEntries(m, kUnbindRoom, pe, p), 2);
    for (const PublicRoom& r : m.rooms) {
        EXPECT_TRUE(r.classes.empty()) << r.name;
        EXPECT_TRUE(r.courses.empty()) << r.name;
    }
    for (const SchoolClass& c : m.classes)
        c.forEachEntry([&](const CourseHours& e) { EXPECT_EQ(e.capacity, 0) << c.name << e.course; });

    ASSERT_EQ(BindEntries(m, "体育馆", pe, p), 2);
    p.answer(true);
    // Deleting asks first, answered yes here, and resets the capacity of the entries bound to that
    // room.
    ASSERT_TRUE(DeletePublicRoom(m, "体育馆", p));
    EXPECT_EQ(FindCourseHours(*m.FindClass("初一(1)班"), "体育")->capacity, 0);
    EXPECT_EQ(m.rooms.size(), 1u);
}

}  // namespace
}  // namespace kestrin
