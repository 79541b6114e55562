// The first three steps of the data-entry wizard: school week and grades,
// courses, teachers; every refusal leaves the model as it was.
#include "common/text_format.h"
#include "editing/data_entry_session.h"
#include "editing/entry_messages.h"
#include "persist/project_archive.h"
#include "support/school_builder.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::SchoolBuilder;
using testing::ScriptedPrompter;
namespace t = entry_text;

// Fixture for one session over one model. The members are declared in the order model, prompter,
// session, so the session is built from references to members that already exist; putting session
// first would hand it members that are not yet constructed.
struct Entry {
    SchoolModel model;
    ScriptedPrompter prompter;
    // The third argument is a help page path, which the odd/even course refusal appends to its
    // message, as the expected text in the course-name cases shows.
    DataEntrySession session{model, prompter, "help/dszk.html"};

    // restart() runs in the constructor body, after model has taken over the built school, so the
    // session starts on that school's data rather than an empty one.
    explicit Entry(SchoolModel m = {}) : model(std::move(m)) { session.restart(); }
    // Returns an empty string when nothing was shown. Because tests clear the log before each
    // case, an expected "" means no prompt appeared at all.
    std::string lastText() const { return prompter.log.empty() ? std::string() : prompter.log.back().text; }
    // Encodes the whole model. Comparing two encodings checks that a refusal touched nothing
    // anywhere, not just the fields a test happens to read.
    std::string archive() const { return EncodeProject(model); }
};

// All cases share one model and run in order. The last 高一 case is refused only because the case
// before it added 高一.
TEST(SchoolStep, GradeNamesAreCheckedBeforeAnythingChanges) {
    struct Case {
        const char* name;
        int classes;
        const char* message;  // "" when the grade is added
    };
    const Case cases[] = {
        {"初一（1）", 2, t::kGradeBracket},
        {"初一(1)", 2, t::kGradeBracket},
        {"初一班", 2, t::kGradeBan},
        {"初一", 0, ""},  // no class count chosen: nothing happens, no message
        {"高一", 3, ""},
        {"高一", 2, t::kGradeExists},
    };
    Entry e;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e.prompter.log.clear();
        const std::size_t grades = e.model.grades.size();
        // The class count is passed with the name. The 初一 case with 0 classes has no message and
        // still adds nothing.
        const bool added = e.session.school().addGrade(c.name, c.classes);
        EXPECT_EQ(e.lastText(), c.message);
        // A grade counts as added only when no message is expected and at least one class was
        // asked for.
        EXPECT_EQ(added, std::string(c.message).empty() && c.classes > 0);
        // The grade list grows by exactly one on success and stays the same size on every refusal.
        EXPECT_EQ(e.model.grades.size(), grades + (added ? 1 : 0));
    }
    // Only 高一 with 3 classes got through, so there are three classes, named grade(n)班. The third
    // is 高一(3)班.
    ASSERT_EQ(e.model.classes.size(), 3u);
    EXPECT_EQ(e.model.classes[2].name, "高一(3)班");
    // With the default five-day week of seven periods, day 5 carries 7 periods and the nonexistent
    // sixth day carries 0.
    EXPECT_EQ(e.model.FindGrade("高一")->dayPeriods[5], 7);
    EXPECT_EQ(e.model.FindGrade("高一")->dayPeriods[6], 0);
    EXPECT_EQ(e.session.school().summary(), "每星期上5天，每天上7节课，共1个年级，3个班级");
}

TEST(SchoolStep, CalendarValuesOutOfRangeAreRefusedAndTheRuleHoldsBeforeLeaving) {
    Entry e(SchoolBuilder().grade("初一", 1).course("初一", "语文", 5).build());
    SchoolStep& s = e.session.school();
    struct Case {
        CalendarDraft draft;
        const char* message;
    };
    const Case refused[] = {
        {{0, 7, 0, 4, 3, 0}, t::kDaysZero},
        {{5, 0, 0, 0, 0, 0}, t::kPeriodsZero},
        {{5, 15, 1, 8, 5, 1}, t::kPeriodsAbove14},
    };
    // The encoding is taken once before the loop, so a refusal that wrote even part of a draft
    // would show up as a difference.
    const std::string before = e.archive();
    for (const Case& c : refused) {
        SCOPED_TRACE(c.message);
        // Each draft breaks one range: zero days, zero periods, or more than 14 periods. Each case
        // expects the matching message.
        EXPECT_FALSE(s.setCalendar(c.draft));
        EXPECT_EQ(e.lastText(), c.message);
        EXPECT_EQ(e.archive(), before);
    }
    // A draft that breaks the rule stays a draft; leaving says why.
    EXPECT_TRUE(s.setCalendar({5, 8, 0, 4, 3, 0}));
    // setCalendar accepts the draft, but periodsPerDay is still 7. The draft is held in the step,
    // not written to the model.
    EXPECT_EQ(e.model.info.periodsPerDay, 7);
    // Leaving the step checks the held draft, refuses with kInvariant, and keeps the wizard on
    // School.
    EXPECT_FALSE(e.session.next());
    EXPECT_EQ(e.lastText(), t::kInvariant);
    EXPECT_EQ(e.session.step(), EntryStep::School);
    // Once it holds, the week is stored and the defaults follow it.
    EXPECT_TRUE(s.setCalendar({6, 8, 1, 4, 3, 0}));
    EXPECT_EQ(e.model.info.daysPerWeek, 6);
    EXPECT_EQ(e.model.info.earlyPeriods, 1);
    // The new sixth day gets the 8 periods of the stored week.
    EXPECT_EQ(e.model.FindGrade("初一")->dayPeriods[6], 8);
    const CourseHours* chinese = FindCourseHours(*e.model.FindClass("初一(1)班"), "语文");
    EXPECT_EQ(chinese->slotGrade.at(1, 1), kGradeWorst);  // the early band: no early hours
    EXPECT_EQ(chinese->maxPerDay[5], 1);                  // 5 hours over 6 days
    EXPECT_TRUE(e.session.next());
    EXPECT_EQ(e.session.step(), EntryStep::Courses);
}

TEST(SchoolStep, AShorterWeekMayNotDropLessonsAndNoGradeMeansNoNextStep) {
    Entry e(SchoolBuilder()
                .grade("初一", 1)
                .course("初一", "语文", 5)
                .teach("初一(1)班", "语文", "王芳")
                .lesson("初一(1)班", 5, 7, "语文")
                .build());
    // Four days would drop the lesson at day 5, period 7. The message names the class, day and
    // period.
    EXPECT_FALSE(e.session.school().setCalendar({4, 7, 0, 4, 3, 0}));
    EXPECT_EQ(e.lastText(), Format(t::kCalendarCutsLessons, "初一(1)班", 5, 7));
    EXPECT_EQ(e.model.info.daysPerWeek, 5);
    // Unlike the kInvariant case, this refusal does not even keep the draft. The step's calendar
    // still reads 5 days.
    EXPECT_EQ(e.session.school().calendar().days, 5);

    // A session over an empty model has no grade, so it cannot leave the first step.
    Entry empty;
    EXPECT_FALSE(empty.session.next());
    EXPECT_EQ(empty.lastText(), t::kNoGrade);
}

TEST(SchoolStep, DeletingAGradeWithLessonsKeepsItAndTheOthersGoWithEveryReference) {
    SchoolModel m = SchoolBuilder()
                        .grade("初一", 2)
                        .grade("初二", 1)
                        .course("初一", "语文", 5)
                        .course("初二", "语文", 5)
                        .teach("初一(1)班", "语文", "王芳")
                        .teach("初二(1)班", "语文", "李娜")
                        .lesson("初二(1)班", 1, 1, "语文")
                        .build();
    // The room binds one class from each grade, so deleting 初一 must drop 初一(2)班 from its class
    // list.
    m.rooms.pushBack({"机房", 1, {"初一(2)班", "初二(1)班"}, {"语文"}});
    Entry e(std::move(m));
    // Answering no to the first confirmation stops the whole delete before anything changes.
    e.prompter.answer(false);
    EXPECT_FALSE(e.session.school().deleteGrades({"初一", "初二"}));
    EXPECT_EQ(e.prompter.log.back().title, t::kDeleteTitle);
    EXPECT_EQ(e.model.grades.size(), 2u);

    // Two yes answers: one for the list confirmation, one for the dependents confirmation. The log
    // was not cleared, so log[0] is the declined run and the new prompts are log[1] and log[2].
    e.prompter.answer(true).answer(true);
    EXPECT_TRUE(e.session.school().deleteGrades({"初一", "初二"}));
    EXPECT_EQ(e.prompter.log[1].text, "您即将删除如下选中的年级：初一;初二,删除后将无法恢复，是否继续删除？");
    EXPECT_EQ(e.prompter.log[2].text, "将同时删除：1项任课安排、公共教室机房中的绑定，是否继续？");
    // 初二 stays because 初二(1)班 has a placed lesson, yet 初一 is still deleted with its one teaching
    // entry. Each grade is judged on its own.
    EXPECT_EQ(e.lastText(), Format(t::kClassHasLessons, "初二(1)班"));
    ASSERT_EQ(e.model.grades.size(), 1u);
    EXPECT_EQ(e.model.grades[0].name, "初二");
    EXPECT_EQ(e.model.classes.size(), 1u);
    EXPECT_EQ(e.model.rooms[0].classes, std::vector<std::string>{"初二(1)班"});

    e.prompter.log.clear();
    // An empty selection is refused with kGradeNoSelection.
    EXPECT_FALSE(e.session.school().deleteGrades({}));
    EXPECT_EQ(e.lastText(), t::kGradeNoSelection);
}

TEST(SchoolStep, ModifyingAGradeRenamesItsClassesEverywhereAndChangesTheClassCount) {
    Entry e(SchoolBuilder()
                .grade("初一", 3)
                .course("初一", "语文", 5)
                .teach("初一(1)班", "语文", "王芳")
                .lesson("初一(1)班", 1, 1, "语文")
                .lesson("初一(3)班", 1, 2, "语文")
                .build());
    SchoolStep& s = e.session.school();
    // The same name with the same class count is treated as no change and refused.
    EXPECT_FALSE(s.modifyGrades({"初一"}, "初一", 3));
    EXPECT_EQ(e.lastText(), t::kGradeUnchanged);
    // Going down to 2 classes would drop 初一(3)班, which has a lesson. The whole modify is refused,
    // so the rename does not happen either.
    EXPECT_FALSE(s.modifyGrades({"初一"}, "七年级", 2));  // 初一(3)班 has a lesson
    EXPECT_EQ(e.lastText(), Format(t::kClassHasLessons, "初一(3)班"));
    EXPECT_TRUE(e.model.FindGrade("初一"));
    EXPECT_EQ(e.model.classes.size(), 3u);

    // Going up to 4 renames every class under 七年级 and adds 七年级(4)班.
    EXPECT_TRUE(s.modifyGrades({"初一"}, "七年级", 4));
    EXPECT_FALSE(e.model.FindGrade("初一"));
    ASSERT_EQ(e.model.classes.size(), 4u);
    EXPECT_EQ(e.model.classes[3].name, "七年级(4)班");
    const CourseHours* added = FindCourseHours(e.model.classes[3], "语文");  // the grade's courses, no teacher yet
    ASSERT_TRUE(added);
    EXPECT_EQ(added->weeklyHours, 5);
    EXPECT_EQ(added->teacher, "");
    EXPECT_EQ(added->maxPerDay[0], 1);
    EXPECT_EQ(e.model.classes[0].gradeName, "七年级");
    // The teacher's own timetable entry follows the class rename too.
    EXPECT_EQ(e.model.FindTeacher("王芳")->timetable.at(1, 1), "七年级(1)班:语文");
    // The 班 rule checked on add applies to modify as well.
    EXPECT_FALSE(s.modifyGrades({"七年级"}, "七年级班", 4));
    EXPECT_EQ(e.lastText(), t::kGradeBan);
}

TEST(CourseStep, NamesAreCheckedAndTheSummaryCountsMainAndMinor) {
    struct Case {
        const char* name;
        bool isMain;
        std::string message;
    };
    const Case cases[] = {
        {"", true, t::kCourseEmpty},
        {"语文", true, ""},
        {"音乐(单周)", false, ""},
        {"美术(双周)", false, ""},
        {"音乐单周双周", false, std::string(t::kCourseOddEven) + "help/dszk.html"},
        {"单周双周", false, ""},  // neither marker after the first character: an ordinary name
        {"语文", false, Format(t::kCourseAddFailed, "语文")},
        {" 数 学 ", true, ""},
    };
    Entry e;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e.prompter.log.clear();
        EXPECT_EQ(e.session.courses().add(c.name, c.isMain), c.message.empty());
        EXPECT_EQ(e.lastText(), c.message);
    }
    EXPECT_TRUE(e.session.courses().find("数学"));
    EXPECT_EQ(e.session.courses().summary(), "课程信息采集：共5门课程,其中主科2门，副科3门");
}

TEST(CourseStep, LeavingNeedsACourseAndAMainCourse) {
    Entry e(SchoolBuilder().grade("初一", 1).build());
    // The first next() succeeds because a grade exists, which puts the wizard on Courses.
    ASSERT_TRUE(e.session.next());
    EXPECT_FALSE(e.session.next());
    EXPECT_EQ(e.prompter.log.back().text, t::kNoCourse);
    EXPECT_EQ(e.prompter.log.back().title, kReminderTitle);
    e.session.courses().add("音乐", false);
    EXPECT_FALSE(e.session.next());
    EXPECT_EQ(e.lastText(), t::kNoMainCourse);
    // Switching the only course to main is enough to let the wizard move on.
    e.session.courses().modify({"音乐"}, "音乐", true);
    EXPECT_TRUE(e.session.next());
    EXPECT_EQ(e.session.step(), EntryStep::Teachers);
    e.session.previous();
    EXPECT_EQ(e.session.step(), EntryStep::Courses);
}

TEST(CourseStep, RenamingAndSwitchingACourseReachesEveryLessonAndCondition) {
    SchoolModel m = SchoolBuilder()
                        .grade("初一", 2)
                        .course("初一", "语文", 5)
                        .course("初一", "音乐(单周)", 0.5, 0)
                        .teach("初一(1)班", "语文", "王芳")
                        .teach("初一(2)班", "语文", "王芳")
                        .lesson("初一(1)班", 1, 1, "语文")
                        .fixedLesson("初一(2)班", 2, 2, "语文")
                        .pending("初一(1)班", "王芳:语文")
                        .build();
    // Row 1 of the merged groups names the teacher, the course and both classes. The row count is
    // then set to 1.
    m.mergedGroups.at(1, 0) = "王芳";
    m.mergedGroups.at(1, 1) = "语文";
    m.mergedGroups.at(1, 2) = "初一(1)班";
    m.mergedGroups.at(1, 3) = "初一(2)班";
    m.mergedGroups.setRowCount(1);
    Entry e(std::move(m));
    CourseStep& courses = e.session.courses();
    // The same name with the same main flag is refused as unchanged.
    EXPECT_FALSE(courses.modify({"语文"}, "语文", true));
    EXPECT_EQ(e.lastText(), t::kCourseUnchanged);
    EXPECT_FALSE(courses.modify({"语文"}, "音乐(单周)", true));
    EXPECT_EQ(e.lastText(), t::kCourseNameInUse);

    // A rename combined with a switch to minor is checked in every store: placed and fixed
    // lessons, pending entries, the teacher timetable and the merged groups.
    EXPECT_TRUE(courses.modify({"语文"}, "国文", false));
    const SchoolClass& one = *e.model.FindClass("初一(1)班");
    EXPECT_EQ(one.timetable.at(1, 1), "王芳:国文");
    EXPECT_EQ(one.pending[1], "王芳:国文");
    EXPECT_EQ(e.model.FindClass("初一(2)班")->fixedLessons.at(2, 2), "王芳:国文");
    EXPECT_EQ(e.model.FindTeacher("王芳")->timetable.at(1, 1), "初一(1)班:国文");
    EXPECT_EQ(e.model.mergedGroups.at(1, 1), "国文");
    EXPECT_EQ(one.mainCount(), 0);  // now a minor course, like 音乐(单周)
    // 国文 sits after 音乐(单周) in the minor list, at index 1.
    ASSERT_EQ(one.minorCount(), 2);
    EXPECT_EQ(one.minorCourses[1].course, "国文");
    EXPECT_EQ(FindCatalogueCourse(*e.model.FindGrade("初一"), "国文")->isMain, 0);
    EXPECT_EQ(one.minorCourses[1].maxPerPeriod[0], 0);  // the minor-course rule of the first period
}

TEST(CourseStep, DeletingACourseWithLessonsIsRefusedOthersGoFromEveryClass) {
    Entry e(SchoolBuilder()
                .grade("初一", 2)
                .course("初一", "语文", 5)
                .course("初一", "美术", 2, 0)
                .teach("初一(1)班", "语文", "王芳")
                .pending("初一(2)班", "王芳:语文")
                .build());
    e.model.rooms.pushBack({"画室", 1, {}, {"美术"}});
    // One answer only: the delete confirmation. 语文 is refused because 初一(2)班 has a pending entry
    // even though no lesson is placed.
    e.prompter.answer(true);
    EXPECT_TRUE(e.session.courses().remove({"语文", "美术"}));
    EXPECT_EQ(e.prompter.log.front().text, "您即将删除如下选中的科目：语文;美术,删除后将无法恢复，是否继续删除？");
    EXPECT_EQ(e.lastText(), Format(t::kCourseHasLessons, "语文", "初一(2)班"));
    EXPECT_TRUE(e.session.courses().find("语文"));
    EXPECT_FALSE(e.session.courses().find("美术"));
    // 美术 goes from the class hours, the grade's catalogue and the room's course list.
    EXPECT_FALSE(FindCourseHours(*e.model.FindClass("初一(1)班"), "美术"));
    EXPECT_FALSE(FindCatalogueCourse(*e.model.FindGrade("初一"), "美术"));
    EXPECT_TRUE(e.model.rooms[0].courses.empty());
}

TEST(TeacherStep, NamesLoseTheirBlanksAndDuplicatesAreRefused) {
    Entry e;
    TeacherStep& teachers = e.session.teachers();
    // Both ASCII and full-width blanks are removed from the name, and blanks are removed from the
    // group.
    EXPECT_TRUE(teachers.add(" 王　芳 ", " 语文 组"));
    EXPECT_TRUE(e.model.FindTeacher("王芳"));
    EXPECT_EQ(e.model.FindTeacher("王芳")->group, "语文组");
    // A name that is only blanks is refused without any prompt.
    EXPECT_FALSE(teachers.add("   ", "数学组"));
    EXPECT_TRUE(e.prompter.log.empty());
    // "王 芳" normalises to the existing 王芳 and is refused as a duplicate.
    EXPECT_FALSE(teachers.add("王 芳", "数学组"));
    EXPECT_EQ(e.lastText(), Format(t::kTeacherAddFailed, "王芳"));
    EXPECT_TRUE(teachers.add("张伟", "体育组"));
    // A new group is appended at the end of the group list, while the teacher list puts the newest
    // teacher first.
    EXPECT_EQ(teachers.groups().back(), "体育组");
    EXPECT_EQ(teachers.teachers().front().name, "张伟");  // the newest first
    EXPECT_EQ(teachers.summary(), "教师名单：共2个教师");
}

TEST(TeacherStep, ThreeTeachersForFourClassesKeepTheStep) {
    Entry e(
        SchoolBuilder().grade("初一", 4).course("初一", "语文", 5).teacher("甲").teacher("乙").teacher("丙").build());
    ASSERT_TRUE(e.session.next());
    ASSERT_TRUE(e.session.next());
    // Four classes with three teachers is refused; adding a fourth teacher, even with an empty
    // group, lets the wizard move on.
    EXPECT_FALSE(e.session.next());
    EXPECT_EQ(e.prompter.log.back().text, t::kTooFewTeachers);
    EXPECT_EQ(e.prompter.log.back().title, kReminderTitle);
    EXPECT_EQ(e.session.step(), EntryStep::Teachers);
    e.session.teachers().add("丁", "");
    EXPECT_TRUE(e.session.next());
}

TEST(TeacherStep, RenameReachesEveryLessonAndDeleteRefusesTeachersWithLessons) {
    SchoolModel m = SchoolBuilder()
                        .grade("初一", 2)
                        .course("初一", "语文", 5)
                        .teach("初一(1)班", "语文", "王芳")
                        .teach("初一(2)班", "语文", "李娜")
                        .lesson("初一(1)班", 1, 1, "语文")
                        .pending("初一(2)班", "李娜:语文")
                        .teacher("张伟")
                        .build();
    // The exclusion names 王芳, so the rename must reach it.
    m.FindTeacher("张伟")->excludedTeacher = "王芳";
    Entry e(std::move(m));
    TeacherStep& teachers = e.session.teachers();
    EXPECT_FALSE(teachers.modify({"王芳"}, "李娜", ""));
    EXPECT_EQ(e.lastText(), Format(t::kTeacherNameInUse, "李娜"));
    // The new name loses its blank and reaches the timetable, the course hours and the exclusion.
    EXPECT_TRUE(teachers.modify({"王芳"}, "王 小芳", "语文组"));
    EXPECT_EQ(e.model.FindClass("初一(1)班")->timetable.at(1, 1), "王小芳:语文");
    EXPECT_EQ(FindCourseHours(*e.model.FindClass("初一(1)班"), "语文")->teacher, "王小芳");
    EXPECT_EQ(e.model.FindTeacher("张伟")->excludedTeacher, "王小芳");

    // One yes answer for the confirmation. Both teachers are then refused: 王小芳 for a placed lesson
    // and 李娜 for a pending entry. Their messages are the last two in the log, in that order.
    e.prompter.answer(true);
    EXPECT_FALSE(teachers.remove({"王小芳", "李娜"}));
    EXPECT_EQ(e.prompter.log[e.prompter.log.size() - 2].text, Format(t::kTeacherHasLessons, "王小芳"));
    EXPECT_EQ(e.lastText(), Format(t::kTeacherHasPending, "李娜", "初一(2)班"));
    EXPECT_EQ(e.model.teachers.size(), 3u);

    // A teacher without lessons goes, and every entry and exclusion naming it with it.
    e.model.FindClass("初一(2)班")->pending[1].clear();
    // The two answers cover the delete confirmation and the dependents confirmation, which is the
    // last text shown.
    e.prompter.answer(true).answer(true);
    EXPECT_TRUE(teachers.remove({"李娜"}));
    EXPECT_EQ(e.lastText(), "将同时删除：1项任课安排，是否继续？");
    EXPECT_FALSE(e.model.FindTeacher("李娜"));
    EXPECT_EQ(FindCourseHours(*e.model.FindClass("初一(2)班"), "语文")->teacher, "");
    teachers.setLocked("张伟", true);
    // The lock flag is stored as the integer 1.
    EXPECT_EQ(e.model.FindTeacher("张伟")->locked, 1);
}

}  // namespace
}  // namespace kestrin

namespace kestrin {
namespace {

TEST(EntryUndo, EachChangeIsTakenBackWholeAndARefusalLeavesNothingToUndo) {
    Entry e(SchoolBuilder().grade("初一", 2).course("初一", "语文", 5).teach("初一(1)班", "语文", "王芳").build());
    DataEntrySession& s = e.session;
    const std::string start = e.archive();
    // change() records an undo step only when the wrapped call returns true. A duplicate grade
    // therefore leaves the count at 0.
    EXPECT_FALSE(s.change([&] { return s.school().addGrade("初一", 1); }));  // refused: nothing to undo
    EXPECT_EQ(s.undoCount(), 0);

    ASSERT_TRUE(s.change([&] { return s.courses().add("数学", true); }));
    // Filling the column sets both classes of the grade, and undo takes it back as one step.
    ASSERT_TRUE(s.change([&] { return s.hours().fillGrade("初一", "数学", HoursKind::Weekly, "6"); }));
    const std::string withMaths = e.archive();
    ASSERT_TRUE(s.change([&] { return s.teachers().modify({"王芳"}, "王小芳", ""); }));
    EXPECT_EQ(s.undoCount(), 3);

    // Undo runs newest first: the rename, then the column fill, then the new course, which returns
    // the encoding to start.
    s.undo();
    EXPECT_EQ(e.archive(), withMaths);
    EXPECT_TRUE(e.model.FindTeacher("王芳"));
    s.undo();  // the column fill: both classes at once
    s.undo();
    EXPECT_EQ(e.archive(), start);
    EXPECT_FALSE(s.courses().find("数学"));
    EXPECT_EQ(s.undoCount(), 0);
}

}  // namespace
}  // namespace kestrin
