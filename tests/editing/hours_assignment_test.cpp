// The weekly-hours and teaching-assignment steps of the data-entry wizard,
// and the substitution of a course's teacher once it has lessons.
#include "common/text_format.h"
#include "editing/data_entry_session.h"
#include "editing/entry_messages.h"
#include "editing/substitute_teacher.h"
#include "persist/project_archive.h"
#include "support/school_builder.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::SchoolBuilder;
using testing::ScriptedPrompter;
namespace t = entry_text;

// Bundles a model, a scripted prompter and a data-entry session over them. The session is declared
// last, so C++ builds it after `model` and `prompter` exist, and the constructor below has already
// moved the given school into `model` by then.
struct Entry {
    SchoolModel model;
    ScriptedPrompter prompter;
    DataEntrySession session{model, prompter};

    // Restarting after the model is in place starts the session's steps from the built school
    // rather than from an empty one.
    explicit Entry(SchoolModel m) : model(std::move(m)) { session.restart(); }
    // Gives an empty string when nothing was shown, so tests can compare with "" to mean that no
    // message appeared.
    std::string lastText() const { return prompter.log.empty() ? std::string() : prompter.log.back().text; }
    // The class is dereferenced unchecked, so the class name must exist. The result is null when
    // the class has no hours entry for the course, and the tests use that as false.
    const CourseHours* entry(const char* cls, const char* course) const {
        return FindCourseHours(*model.FindClass(cls), course);
    }
};

// One grade of two classes and the course list 语文 (main), 音乐 (minor); no hours yet.
Entry TwoClasses() {
    // Per the calendar comment in the leaving test, this is five days with no early or evening
    // periods and four plus three day periods. The grade yields the classes 初一(1)班 and 初一(2)班, and
    // no course hours are set.
    Entry e(SchoolBuilder().calendar(5, 0, 4, 3, 0).grade("初一", 2).teacher("王芳").teacher("李娜").build());
    // The flag marks the main course. The first test reads it back as isMain 1 for 语文 and 0 for
    // 音乐.
    e.session.courses().add("语文", true);
    e.session.courses().add("音乐", false);
    return e;
}

TEST(WeeklyHours, AClassTakesACourseWithItsFirstHoursAndGivesItUpAtZero) {
    Entry e = TwoClasses();
    WeeklyHoursStep& hours = e.session.hours();
    // The columns follow the order in which the courses were added to the list.
    EXPECT_EQ(hours.columns(), (std::vector<std::string>{"语文", "音乐"}));
    EXPECT_FALSE(e.entry("初一(1)班", "语文"));

    // The first non-empty hours create both the class's entry and the grade's catalogue entry.
    // With 6 weekly hours, the default maximum per day comes out as 2.
    EXPECT_TRUE(hours.setHoursText("初一(1)班", "语文", HoursKind::Weekly, "6"));
    const CourseHours* chinese = e.entry("初一(1)班", "语文");
    ASSERT_TRUE(chinese);
    EXPECT_EQ(chinese->isMain, 1);
    EXPECT_EQ(chinese->maxPerDay[0], 2);  // the defaults follow the hours
    EXPECT_EQ(chinese->slotGrade.at(1, 1), kGradeGood);
    EXPECT_TRUE(FindCatalogueCourse(*e.model.FindGrade("初一"), "语文"));
    // Evening hours alone are enough to create the entry. The weekly cell of that entry reads as
    // an empty string, not "0".
    EXPECT_TRUE(hours.setHoursText("初一(1)班", "音乐", HoursKind::Evening, "1"));
    EXPECT_EQ(e.entry("初一(1)班", "音乐")->isMain, 0);
    EXPECT_EQ(hours.cellText("初一(1)班", "音乐", HoursKind::Evening), "1");
    EXPECT_EQ(hours.cellText("初一(1)班", "音乐", HoursKind::Weekly), "");

    // An empty text clears the evening hours, and an entry left with no hours is removed from the
    // class.
    EXPECT_TRUE(hours.setHoursText("初一(1)班", "音乐", HoursKind::Evening, ""));
    EXPECT_FALSE(e.entry("初一(1)班", "音乐"));
    const CourseHours* kept = FindCatalogueCourse(*e.model.FindGrade("初一"), "音乐");
    ASSERT_TRUE(kept) << "the course list keeps the course without hours";
    EXPECT_EQ(kept->weeklyHours, 0);
}

// Each refused text must show its own message and leave the encoded project byte for byte as it
// was. The course has 5 weekly hours and 2 lessons already placed.
TEST(WeeklyHours, BadTextsAndHoursBelowTheLessonsInPlaceAreRefused) {
    Entry e(SchoolBuilder()
                .grade("初一", 1)
                .course("初一", "语文", 5)
                .teach("初一(1)班", "语文", "王芳")
                .lesson("初一(1)班", 1, 1, "语文")
                .lesson("初一(1)班", 1, 2, "语文")
                .build());
    WeeklyHoursStep& hours = e.session.hours();
    const std::string before = EncodeProject(e.model);
    struct Case {
        const char* text;
        std::string message;
    };
    // "五", "-1" and "99" all give the not-a-number message, which carries 98. "1" is below the 2
    // placed lessons. "0" is reported as an entry with lessons rather than as below the placed
    // count.
    const Case cases[] = {
        {"五", Format(t::kHoursNotNumber, 98, "五")},
        {"-1", Format(t::kHoursNotNumber, 98, "-1")},
        {"99", Format(t::kHoursNotNumber, 98, "99")},
        {"1", Format(t::kHoursBelowPlaced, "初一(1)班", "语文", 2)},
        {"0", Format(t::kEntryHasLessons, "初一(1)班", "语文")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(hours.setHoursText("初一(1)班", "语文", HoursKind::Weekly, c.text));
        EXPECT_EQ(e.lastText(), c.message);
        EXPECT_EQ(EncodeProject(e.model), before);
    }
    // Surrounding spaces are accepted, and 4 is not below the 2 lessons placed.
    EXPECT_TRUE(hours.setHoursText("初一(1)班", "语文", HoursKind::Weekly, " 4 "));
    EXPECT_EQ(e.entry("初一(1)班", "语文")->weeklyHours, 4);
}

TEST(WeeklyHours, AGradeColumnIsFilledAndAPastedBlockLandsAllOrNothing) {
    Entry e = TwoClasses();
    WeeklyHoursStep& hours = e.session.hours();
    // fillGrade writes the value into this column for every class of the grade, here both 初一(1)班
    // and 初一(2)班.
    EXPECT_TRUE(hours.fillGrade("初一", "语文", HoursKind::Weekly, "5"));
    EXPECT_EQ(e.entry("初一(2)班", "语文")->weeklyHours, 5);

    // Rows and columns as a spreadsheet copies them; an empty cell is passed over.
    EXPECT_TRUE(hours.paste(0, 0, HoursKind::Weekly, "6\t2\r\n\t1\r\n"));
    // Row 0 of the pasted block is 初一(1)班 and takes 6 and 2. Row 1 starts with an empty cell, so
    // 初一(2)班 keeps the 5 from fillGrade and takes only 1 for 音乐. The trailing line break adds no
    // third row.
    EXPECT_EQ(e.entry("初一(1)班", "语文")->weeklyHours, 6);
    EXPECT_EQ(e.entry("初一(1)班", "音乐")->weeklyHours, 2);
    EXPECT_EQ(e.entry("初一(2)班", "语文")->weeklyHours, 5);
    EXPECT_EQ(e.entry("初一(2)班", "音乐")->weeklyHours, 1);

    const std::string before = EncodeProject(e.model);
    // Two rows pasted from row 1 would reach past the two classes of the grid, so the whole block
    // is refused.
    EXPECT_FALSE(hours.paste(1, 0, HoursKind::Weekly, "3\t3\n3\t3"));
    EXPECT_EQ(e.lastText(), Format(t::kPasteOutside, 2, 2));
    // The valid "3" is not written either, because a bad cell refuses the whole paste. The bytes
    // equal those taken before both refusals.
    EXPECT_FALSE(hours.paste(0, 0, HoursKind::Weekly, "3\tx"));
    EXPECT_EQ(EncodeProject(e.model), before);
}

// The totals follow from the calendar below: 5 × (1 + 4 + 3 + 1) = 45 slots, and 5 × (4 + 3) = 35
// day slots. So 40 + 5 + 5 = 50 is above 45, and 36 weekly is above 35. With one early and one
// evening period a day, each limit is 5, so 6 is above it. An answer of true means going back to
// the step, and false accepts the total and leaves.
TEST(WeeklyHours, LeavingChecksEveryClassAgainstTheWeek) {
    struct Case {
        const char* name;
        float weekly, evening, early;
        std::vector<bool> answers;  // to the questions, in order
        bool leaves;
        std::string message;  // the last text shown
    };
    // Five days of one early, four morning, three afternoon and one evening period: 45 slots, 35 by day.
    const Case cases[] = {
        {"no hours", 0, 0, 0, {}, false, Format(t::kNoHours, "初一(1)班")},
        {"above the week", 40, 5, 5, {}, false, Format(t::kTotalAboveWeek, "初一(1)班", 50, 45)},
        {"far below, go back", 10, 0, 0, {true}, false, Format(t::kTotalFarBelowWeek, "初一(1)班", 10, 45)},
        {"far below, accepted", 10, 0, 0, {false}, true, Format(t::kTotalFarBelowWeek, "初一(1)班", 10, 45)},
        {"day above", 36, 0, 0, {}, false, Format(t::kDayAbove, "初一(1)班", 36, 35)},
        {"early above", 30, 0, 6, {}, false, Format(t::kEarlyAbove, "初一(1)班", 6, 5)},
        {"early far below", 30, 0, 2, {true}, false, Format(t::kEarlyFarBelow, "初一(1)班", 2, 5)},
        {"evening far below", 30, 1, 5, {true}, false, Format(t::kEveningFarBelow, "初一(1)班", 1, 5)},
        {"evening above", 30, 6, 5, {}, false, Format(t::kEveningAbove, "初一(1)班", 6, 5)},
        {"fits", 30, 5, 5, {}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchoolBuilder b;
        b.calendar(5, 1, 4, 3, 1).grade("初一", 1);
        // With every value at zero no course is added, so the class has no hours at all and gets
        // the no-hours message.
        if (c.weekly > 0 || c.evening > 0 || c.early > 0)
            b.course("初一", "语文", c.weekly).hours("初一(1)班", "语文", c.evening, c.early);
        Entry e(b.build());
        // The answers are queued before leave() so the scripted prompter hands them out in
        // question order.
        for (bool a : c.answers) e.prompter.answer(a);
        EXPECT_EQ(e.session.hours().leave(), c.leaves);
        EXPECT_EQ(e.lastText(), c.message);
        // Every message of this check is shown under the reminder title.
        if (!c.message.empty()) {
            EXPECT_EQ(e.prompter.log.back().title, kReminderTitle);
        }
    }
}

TEST(WeeklyHours, FractionalHoursAreCutAsTheyAddUpAndAnAcceptedQuestionEndsTheCheck) {
    // 0.5 + 0.5 never reaches a whole lesson: each running sum is cut after every entry.
    Entry e(SchoolBuilder()
                .grade("初一", 2)
                .entry("初一(1)班", "音乐(单周)", 0.5, 0)
                .entry("初一(1)班", "美术(双周)", 0.5, 0)
                .build());
    // The first 0.5 is cut to 0, and 0 + 0.5 is cut to 0 again, so the class counts as having no
    // hours.
    EXPECT_FALSE(e.session.hours().leave());
    EXPECT_EQ(e.lastText(), Format(t::kNoHours, "初一(1)班"));

    // Class 1 far below and accepted: class 2 (without hours) is not checked.
    Entry f(SchoolBuilder().grade("初一", 2).entry("初一(1)班", "语文", 5).build());
    // Answering false accepts the far-below total. A single logged message proves the check
    // stopped there, before 初一(2)班 would have drawn a no-hours message.
    f.prompter.answer(false);
    EXPECT_TRUE(f.session.hours().leave());
    EXPECT_EQ(f.prompter.log.size(), 1u);
}

TEST(Assignment, LeavingNeedsATeacherForEveryCourseWithWeeklyHours) {
    Entry e(SchoolBuilder()
                .grade("初一", 2)
                .course("初一", "语文", 5)
                .entry("初一(2)班", "晚自习", 0, 0)
                .hours("初一(2)班", "晚自习", 2, 0)
                .teach("初一(1)班", "语文", "王芳")
                .build());
    // 初一(2)班 has 5 weekly hours of 语文 but no teacher, so leaving is refused and names that class
    // and course.
    EXPECT_FALSE(e.session.assignment().leave());
    EXPECT_EQ(e.lastText(), Format(t::kNoTeacherForCourse, "初一(2)班", "语文"));
    EXPECT_TRUE(e.session.assignment().assign({{"初一(2)班", "语文"}}, "王芳"));
    // 晚自习 has only evening hours and weekly hours of 0, so its missing teacher does not stop
    // leaving.
    EXPECT_TRUE(e.session.assignment().leave());  // evening hours alone need no teacher here
    EXPECT_EQ(e.lastText(), t::kEntryComplete);
}

TEST(Assignment, TheLoadQuestionsAndAFullWeekStopAnAssignment) {
    // A week of 5 × 7 = 35 slots: 17 hours is half of it, 35 all of it.
    Entry e(SchoolBuilder()
                .grade("初一", 3)
                .course("初一", "语文", 9)
                .entry("初一(3)班", "数学", 17)
                .teacher("王芳")
                .teacher("李娜")
                .build());
    AssignmentStep& a = e.session.assignment();
    // 9 hours is below half of the 35 slots, so the assignment is made without any question.
    EXPECT_TRUE(a.assign({{"初一(1)班", "语文"}}, "王芳"));
    EXPECT_TRUE(e.prompter.log.empty());
    EXPECT_EQ(a.teacherLoad("王芳"), 9);

    // No answer is queued, and the scripted prompter's reply counts as No, so nothing is assigned.
    EXPECT_FALSE(a.assign({{"初一(2)班", "语文"}}, "王芳"));  // 18 ≥ 17: asked, No
    EXPECT_EQ(e.lastText(), Format(t::kLoadAboveHalf, "王芳"));
    EXPECT_EQ(e.prompter.log.back().title, kAppTitle);
    e.prompter.answer(true);
    // The queued yes answers the half-week question, and 王芳's load becomes 18.
    EXPECT_TRUE(a.assign({{"初一(2)班", "语文"}}, "王芳"));
    e.prompter.answer(true);
    // The queued yes gets past the half-week question, but 18 + 17 = 35 fills the week, which is
    // refused. The course keeps no teacher.
    EXPECT_FALSE(a.assign({{"初一(3)班", "数学"}}, "王芳"));  // 35: the week is full
    EXPECT_EQ(e.lastText(), Format(t::kLoadAboveWeek, "王芳"));
    EXPECT_EQ(e.entry("初一(3)班", "数学")->teacher, "");

    EXPECT_FALSE(a.assign({{"初一(3)班", "数学"}}, "赵六"));
    EXPECT_EQ(e.lastText(), Format(t::kUnknownTeacher, "赵六"));
    // Of the school's two teachers, only 李娜 is left by the filter "l".
    EXPECT_EQ(a.teacherChoices("l"), std::vector<std::string>{"李娜"});
}

TEST(Assignment, ChangingTheTeacherAsksAndAPastedBlockNamesOnlyKnownTeachers) {
    Entry e(SchoolBuilder()
                .grade("初一", 2)
                .course("初一", "语文", 5)
                .course("初一", "数学", 5)
                .teach("初一(1)班", "语文", "王芳")
                .teacher("李娜")
                .teacher("张伟")
                .build());
    // The session is restarted over the built school before the assignment step is taken.
    e.session.restart();
    AssignmentStep& a = e.session.assignment();
    // The course already has 王芳, so changing it asks for confirmation. No answer is queued, so the
    // change is declined and 王芳 stays.
    EXPECT_FALSE(a.assign({{"初一(1)班", "语文"}}, "李娜"));
    EXPECT_EQ(e.lastText(), Format(t::kConfirmReassign, "初一(1)班", "语文", "王芳"));
    EXPECT_EQ(e.entry("初一(1)班", "语文")->teacher, "王芳");

    // An unknown name refuses the whole block before any cell is written, including the valid 李娜
    // cell.
    EXPECT_FALSE(a.paste(0, 0, "李娜\t张三"));
    EXPECT_EQ(e.lastText(), Format(t::kUnknownTeacher, "张三"));
    EXPECT_EQ(e.entry("初一(1)班", "语文")->teacher, "王芳");
    // Only 初一(1)班 语文 already has a teacher, so one yes covers the single confirmation the next
    // paste asks. Row 0 is 初一(1)班 and row 1 is 初一(2)班, with 语文 and 数学 as columns.
    e.prompter.answer(true);
    EXPECT_TRUE(a.paste(0, 0, "李娜\t张伟\n王芳\t张伟\n"));
    EXPECT_EQ(e.entry("初一(1)班", "语文")->teacher, "李娜");
    EXPECT_EQ(e.entry("初一(2)班", "语文")->teacher, "王芳");
    EXPECT_EQ(e.entry("初一(2)班", "数学")->teacher, "张伟");
    // Unassigning leaves the course with an empty teacher name.
    EXPECT_TRUE(a.unassign({{"初一(2)班", "数学"}}));
    EXPECT_EQ(a.teacherOf("初一(2)班", "数学"), "");
}

TEST(Substitution, TheLessonsGoWithTheCourseToTheNewTeacher) {
    Entry e(SchoolBuilder()
                .grade("初一", 1)
                .course("初一", "语文", 5)
                .teach("初一(1)班", "语文", "王芳")
                .teacher("李娜")
                .lesson("初一(1)班", 1, 1, "语文")
                .fixedLesson("初一(1)班", 2, 3, "语文")
                .pending("初一(1)班", "王芳:语文")
                .build());
    // The yes confirms replacing 王芳. Because the course already has lessons, the replacement goes
    // through the substitution.
    e.prompter.answer(true);
    ASSERT_TRUE(e.session.assignment().assign({{"初一(1)班", "语文"}}, "李娜"));
    const SchoolClass& c = *e.model.FindClass("初一(1)班");
    const Teacher& oldT = *e.model.FindTeacher("王芳");
    const Teacher& newT = *e.model.FindTeacher("李娜");
    // The ordinary lesson, the fixed lesson and the pending entry all now name 李娜 in place of 王芳.
    EXPECT_EQ(c.timetable.at(1, 1), "李娜:语文");
    EXPECT_EQ(c.fixedLessons.at(2, 3), "李娜:语文");
    EXPECT_EQ(c.pending[1], "李娜:语文");
    EXPECT_EQ(newT.timetable.at(1, 1), "初一(1)班:语文");
    // 李娜 holds both lessons, including the fixed one at day 2, period 3, which takes the fixed
    // state. 王芳 is left with none and that slot becomes free.
    EXPECT_EQ(newT.timetable.count(), 2);
    EXPECT_EQ(oldT.timetable.count(), 0);
    EXPECT_EQ(newT.slotState.at(2, 3), kSlotFixed);
    EXPECT_EQ(oldT.slotState.at(2, 3), kSlotFree);
    EXPECT_EQ(e.entry("初一(1)班", "语文")->teacher, "李娜");
    EXPECT_EQ(e.lastText(), Format(t::kSubstituteDone, "初一(1)班", "语文", "李娜", "王芳"));
}

TEST(Substitution, ABusyNewTeacherOrAMergedLessonChangesNothing) {
    SchoolModel m = SchoolBuilder()
                        .grade("初一", 2)
                        .course("初一", "语文", 5)
                        .teach("初一(1)班", "语文", "王芳")
                        .teach("初一(2)班", "语文", "李娜")
                        .lesson("初一(1)班", 1, 1, "语文")
                        .lesson("初一(1)班", 2, 2, "语文")
                        .lesson("初一(1)班", 3, 3, "语文")
                        .lesson("初一(2)班", 1, 1, "语文")
                        .lesson("初一(2)班", 2, 2, "语文")
                        .build();
    Entry e(std::move(m));
    const std::string before = EncodeProject(e.model);
    SchoolClass& c = *e.model.FindClass("初一(1)班");
    // 李娜 already teaches 初一(2)班 at day 1 period 1 and day 2 period 2, the same slots as two of
    // 王芳's three lessons. The refusal lists exactly those two slots, and the model bytes stay
    // unchanged.
    EXPECT_FALSE(SubstituteTeacher(e.model, c, *FindCourseHours(c, "语文"), "王芳", "李娜", e.prompter));
    EXPECT_EQ(e.lastText(), Format(t::kSubstituteBusy, "李娜", "星期1第1节;星期2第2节;", "王芳", "初一(1)班", "语文"));
    EXPECT_EQ(EncodeProject(e.model), before);

    // These lines write a merged group row of teacher 王芳, course 语文 and class 初一(1)班. The refusal
    // then names the merged lesson even though 张伟 is not a teacher of this school.
    e.model.mergedGroups.at(1, 0) = "王芳";
    e.model.mergedGroups.at(1, 1) = "语文";
    e.model.mergedGroups.at(1, 2) = "初一(1)班";
    e.model.mergedGroups.setRowCount(1);
    EXPECT_FALSE(SubstituteTeacher(e.model, c, *FindCourseHours(c, "语文"), "王芳", "张伟", e.prompter));
    EXPECT_EQ(e.lastText(), Format(t::kMergedNoSubstitute, "初一(1)班", "语文"));
}

}  // namespace
}  // namespace kestrin
