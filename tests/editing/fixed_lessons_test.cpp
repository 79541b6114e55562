// The fixed-lesson page: fixing a course for every ticked class with one
// click, without teacher and as an odd/even pair, each refusal with its
// text, removal by right click, "转普通课", and fixed lessons kept by
// clearing and by a scheduling run.
#include "editing/fixed_lesson_page.h"

#include "editing/fixed_lessons.h"
#include "reports/conflict_check.h"
#include "rules/exchange_fixture.h"
#include "rules/timetable_state.h"
#include "scheduler/clear_timetables.h"
#include "scheduler/input_check.h"
#include "scheduler/run_fixture.h"
#include "scheduler/scheduling_run.h"
#include "support/school_builder.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

#include <functional>

namespace kestrin {
namespace {

using testing::SchoolBuilder;
using testing::ScriptedPrompter;
using testing::Snapshot;
using testing::TimetableDisagreement;

// The three names are the lookup keys for FindClass and also appear in the expected prompt texts
// and teacher cells, so they must match the class names exactly.
const char* const k1 = "初一(1)班";
const char* const k2 = "初一(2)班";
const char* const k3 = "初一(3)班";

// Three classes of 初一, five days of seven day-time periods. Each class has
// its own 班会 teacher; 初一(1)班 has 语文 (王芳) and an odd/even pair
// 音乐(单周) (李娜) with 美术(双周) (赵强); 初一(2)班's 音乐(单周) has no teacher.
SchoolBuilder schoolBuilder() {
    // The builder is returned rather than built so that a test can add lessons to it
    // (FirstRefusalStopsTheClassesAfterIt adds one) before opened() turns it into a model.
    SchoolBuilder b;
    // The two 0.5f courses form the odd/even pair: choosing either one fixes both in one shared
    // cell, as WithoutTeacherAndAsOddEvenPair shows.
    b.calendar(5, 0, 4, 3, 0)
        .grade("初一", 3)
        .course("初一", "语文", 5)
        .course("初一", "班会", 1)
        .course("初一", "音乐(单周)", 0.5f, 0)
        .course("初一", "美术(双周)", 0.5f, 0)
        .teach(k1, "语文", "王芳")
        .teach(k2, "语文", "钱程")
        .teach(k3, "语文", "孙丽")
        .teach(k1, "班会", "甲老师")
        .teach(k2, "班会", "乙老师")
        .teach(k3, "班会", "丙老师")
        .teach(k1, "音乐(单周)", "李娜")
        .teach(k1, "美术(双周)", "赵强")
        .teach(k2, "美术(双周)", "赵强")
        .teach(k3, "音乐(单周)", "李娜")
        .teach(k3, "美术(双周)", "赵强");
    return b;
}

// Every Page starts from a model passed through OpenAllRules, so in RefusalsWithTheirTexts only
// each case's own setup differs from the base school.
SchoolModel opened(SchoolBuilder b) {
    SchoolModel m = b.build();
    testing::OpenAllRules(m);
    return m;
}

// Members are initialised in declaration order and page is built from m and prompter, so both must
// stay declared above page.
struct Page {
    explicit Page(SchoolModel model) : m(std::move(model)) {}
    // cls and entry dereference their lookups without a check, so they are only for class and
    // course names that the builder defines.
    SchoolClass& cls(const char* name) { return *m.FindClass(name); }
    CourseHours& entry(const char* name, const char* course) { return *FindCourseHours(cls(name), course); }

    SchoolModel m;
    ScriptedPrompter prompter;
    FixedLessonPage page{m, prompter};
};

TEST(FixedLessons, OneClickFixesTheCourseInEveryTickedClass) {
    Page p(opened(schoolBuilder()));
    ASSERT_EQ(p.page.classes().size(), 3u);
    // No tickOnly call comes first, so all three classes are ticked and the return value 3 is the
    // number of classes that got the fixed lesson.
    EXPECT_EQ(p.page.chooseCourse(1, 1, "班会"), 3);
    const std::pair<const char*, const char*> classes[] = {{k1, "甲老师"}, {k2, "乙老师"}, {k3, "丙老师"}};
    for (const auto& [name, teacher] : classes) {
        const std::string lesson = std::string(teacher) + ":班会";
        // A class cell reads "teacher:course", while the matching teacher cell below reads
        // "class:course".
        EXPECT_EQ(p.cls(name).timetable.at(1, 1), lesson) << name;
        EXPECT_EQ(p.cls(name).fixedLessons.at(1, 1), lesson) << name;
        EXPECT_EQ(p.cls(name).slotState.at(1, 1), kSlotFixed) << name;
        const Teacher& t = *p.m.FindTeacher(teacher);
        EXPECT_EQ(t.timetable.at(1, 1), std::string(name) + ":班会") << name;
        EXPECT_EQ(t.slotState.at(1, 1), kSlotFixed) << name;
        // Fixing a lesson sets the slot's grade to kGradeNever and counts the lesson as placed,
        // which is 1 of 班会's one weekly lesson.
        EXPECT_EQ(p.entry(name, "班会").slotGrade.at(1, 1), kGradeNever) << name;
        EXPECT_EQ(p.entry(name, "班会").placed, 1) << name;
    }
    EXPECT_EQ(TimetableDisagreement(p.m), "");
    EXPECT_TRUE(p.prompter.texts().empty());
    const TimetableDisplay d = p.page.display();
    // The display grid is indexed from zero, so colours[0][0] is the cell at day 1, period 1.
    EXPECT_EQ(d.colours[0][0], kColourFixed);

    // Clearing the timetables and a whole scheduling run build around them.
    ClearTimetables(p.m);
    for (const auto& [name, teacher] : classes)
        EXPECT_EQ(p.cls(name).timetable.at(1, 1), std::string(teacher) + ":班会");
    // The run works on an explicit copy of the model, so the run below leaves p.m as the page left
    // it.
    testing::RunFixture f(SchoolModel(p.m));
    FindCourseHours(*f.m.FindClass(k2), "音乐(单周)")->teacher = "李娜";  // a run needs every teacher
    ASSERT_TRUE(CheckSchedulingInput(f.m, f.prompter, "docs/help")) << ::testing::PrintToString(f.prompter.texts());
    // The timetables are cleared again after the check, so the run starts from empty timetables
    // that hold only the fixed lessons.
    ClearTimetables(f.m);
    RunScheduling(*f.run, f.progress);
    for (const auto& [name, teacher] : classes) {
        const SchoolClass& c = *f.m.FindClass(name);
        EXPECT_EQ(c.timetable.at(1, 1), std::string(teacher) + ":班会") << name;
        EXPECT_EQ(c.slotState.at(1, 1), kSlotFixed) << name;
        // This counts every cell in the 5 by 7 week that mentions 班会; a count of 2 would mean the
        // run placed the course again beside its fixed lesson.
        int lessons = 0;
        for (int d = 1; d <= 5; ++d)
            for (int q = 1; q <= 7; ++q) lessons += c.timetable.at(d, q).find("班会") != std::string::npos ? 1 : 0;
        EXPECT_EQ(lessons, 1) << name << ": the fixed lesson is the course's one lesson";
    }
    EXPECT_EQ(CheckConflicts(f.m, false, nullptr).result, kNoConflicts);
}

// Classes are tried in list order: 初一(1)班 is fixed, the lesson added by hand blocks 初一(2)班, and
// the page stops there, so 1 is returned.
TEST(FixedLessons, FirstRefusalStopsTheClassesAfterIt) {
    SchoolBuilder b = schoolBuilder();
    b.lesson(k2, 1, 1, "语文");
    Page p(opened(b));
    EXPECT_EQ(p.page.chooseCourse(1, 1, "班会"), 1);
    // The adjacent literals join into one message, so the class name runs straight into 课表 in the
    // text shown.
    EXPECT_EQ(p.prompter.texts(),
              std::vector<std::string>{"班级：初一(2)"
                                       "班课表星期：1第：1节已经排课，无法完成指定的固定课。需要调整固定课请右击该节课"
                                       "转为普通课，再点课表调整----班级课表，调开该节课再重新固定课"});
    EXPECT_EQ(p.cls(k1).fixedLessons.at(1, 1), "甲老师:班会");
    EXPECT_EQ(p.cls(k3).timetable.at(1, 1), "") << "classes after the refusal are not tried";
}

TEST(FixedLessons, WithoutTeacherAndAsOddEvenPair) {
    Page p(opened(schoolBuilder()));
    p.page.tickOnly({k1});
    p.page.setNoTeacher(true);
    // With no teacher ticked, the class cell holds only the course name and 王芳's timetable is left
    // untouched.
    EXPECT_EQ(p.page.chooseCourse(2, 2, "语文"), 1);
    EXPECT_EQ(p.cls(k1).timetable.at(2, 2), "语文");
    EXPECT_EQ(p.cls(k1).fixedLessons.at(2, 2), "语文");
    EXPECT_EQ(p.cls(k1).slotState.at(2, 2), kSlotFixed);
    EXPECT_EQ(p.m.FindTeacher("王芳")->timetable.at(2, 2), "");

    p.page.setNoTeacher(false);
    // Choosing the odd-week course also places its even-week partner: one joined cell in the
    // class, one cell for each teacher, and each entry counted as placed.
    EXPECT_EQ(p.page.chooseCourse(2, 1, "音乐(单周)"), 1);
    EXPECT_EQ(p.cls(k1).timetable.at(2, 1), "李娜-音乐(单周):赵强-美术(双周)");
    EXPECT_EQ(p.cls(k1).fixedLessons.at(2, 1), "李娜-音乐(单周):赵强-美术(双周)");
    EXPECT_EQ(p.m.FindTeacher("李娜")->timetable.at(2, 1), "初一(1)班:音乐(单周)");
    EXPECT_EQ(p.m.FindTeacher("赵强")->timetable.at(2, 1), "初一(1)班:美术(双周)");
    EXPECT_EQ(p.m.FindTeacher("赵强")->slotState.at(2, 1), kSlotFixed);
    EXPECT_EQ(p.entry(k1, "音乐(单周)").placed, 1);
    EXPECT_EQ(p.entry(k1, "美术(双周)").placed, 1);

    // 初一(2)班's odd-week partner has no teacher: the name typed is used for
    // the lesson and becomes a teacher; the entry keeps no teacher.
    p.page.tickOnly({k2});
    // The answers are queued in the order the page asks: first yes to the question, then the name
    // typed for the missing teacher.
    p.prompter.answer(true).answerText("孙老师");
    EXPECT_EQ(p.page.chooseCourse(3, 1, "美术(双周)"), 1) << ::testing::PrintToString(p.prompter.texts());
    EXPECT_EQ(p.cls(k2).timetable.at(3, 1), "赵强-美术(双周):孙老师-音乐(单周)");
    ASSERT_TRUE(p.m.FindTeacher("孙老师"));
    EXPECT_EQ(p.m.FindTeacher("孙老师")->timetable.at(3, 1), "初一(2)班:音乐(单周)");
    EXPECT_EQ(p.entry(k2, "音乐(单周)").teacher, "");
    EXPECT_EQ(CheckConflicts(p.m, false, nullptr).result, kNoConflicts);
}

struct RefusalCase {
    const char* name;
    std::function<void(Page&)> setup;
    const char* course;
    std::vector<bool> answers;
    bool fixed;
    std::vector<std::string> texts;
};

// Each case tries to fix a course in 初一(1)班 alone at day 3, period 2.
TEST(FixedLessons, RefusalsWithTheirTexts) {
    const std::vector<RefusalCase> cases = {
        {"unknown course", {}, "物理", {}, false, {"初一(1)班指定课程：物理不存在，请核查！"}},
        {"day-time lessons all placed",
         [](Page& p) {
             // The lesson is written into both the class table and the teacher table, and placed
             // is raised by hand, so 班会's one weekly lesson already counts as used.
             p.m.FindClass(k1)->timetable.put(1, 1, "甲老师:班会");
             p.m.FindTeacher("甲老师")->timetable.put(1, 1, std::string(k1) + ":班会");
             p.entry(k1, "班会").placed = 1;
         },
         "班会",
         {},
         false,
         {"初一(1)班中的班会在上下午已经排满，不可在排"}},
        {"grade 一般 answered no",
         [](Page& p) { p.entry(k1, "语文").slotGrade.at(3, 2) = kGradeFair; },
         "语文",
         {false},
         false,
         {"课程语文指定星期:3 节次2排课质量不好，确定要在该节课固定吗？"}},
        {"grade 一般 answered yes",
         [](Page& p) { p.entry(k1, "语文").slotGrade.at(3, 2) = kGradeFair; },
         "语文",
         {true},
         true,
         {"课程语文指定星期:3 节次2排课质量不好，确定要在该节课固定吗？"}},
        {"grade 不排",
         [](Page& p) { p.entry(k1, "语文").slotGrade.at(3, 2) = kGradeNever; },
         "语文",
         {},
         false,
         {"课程语文指定星期:3 "
          "节次2不排课，无法完成你的排课请求，假如需要排课到该节次，请到[条件设置]-[排课特征]"
          "修改该节次为适合或者一般"}},
        {"class blocked",
         [](Page& p) { p.cls(k1).slotState.at(3, 2) = kSlotBlocked; },
         "语文",
         {},
         false,
         {"班级：初一(1)班 星期 3 第 2 "
          "节已经设定为不排课，无法完成你的排课请求，假如需要排课到该节次，请到[条件设置]-[班级不排]"
          "解除该节次的不排限制"}},
        {"teacher blocked",
         [](Page& p) { p.m.FindTeacher("王芳")->slotState.at(3, 2) = kSlotDoublePeriod; },
         "语文",
         {},
         false,
         {"教师王芳指定星期3 "
          "第2节已经设定为连堂课，无法完成你的排课请求，假如需要排课到该节次，请到[条件设置]-[教师不排]"
          "解除该节次的不排限制"}},
        {"teacher busy",
         [](Page& p) { p.m.FindTeacher("王芳")->timetable.put(3, 2, "初二(1)班:语文"); },
         "语文",
         {},
         false,
         {"教师王芳指定星期:3第2节已经安排课程：初二(1)班:语文,无法完成班级：初一(1)班在星期：3第2节指定的固定课"}},
        {"entry without teacher",
         [](Page& p) { p.entry(k1, "语文").teacher.clear(); },
         "语文",
         {},
         false,
         {"初一(1)班指定课程：语文没有安排教师上课，如需固定无教师课程，请勾选【无教师】再继续！"}},
        {"no teacher with an odd/even course",
         [](Page& p) { p.page.setNoTeacher(true); },
         "音乐(单周)",
         {},
         false,
         {"您勾选了无任课教师，该模式下不支持单双周课安排"}},
        {"no class ticked",
         [](Page& p) { p.page.tickOnly({}); },
         "语文",
         {},
         false,
         {"你没有选择任何班级，请在左侧班级列表中至少勾选一个班级才能继续此操作"}},
    };
    // Each case builds a fresh Page, so no setup carries over into the next case.
    for (const RefusalCase& k : cases) {
        Page p(opened(schoolBuilder()));
        p.page.tickOnly({k1});
        if (k.setup) k.setup(p);
        for (bool a : k.answers) p.prompter.answer(a);
        // The snapshot is taken after setup, so a refused case must leave the model exactly as its
        // setup made it, including the case answered no.
        const std::string before = Snapshot(p.m);
        EXPECT_EQ(p.page.chooseCourse(3, 2, k.course), k.fixed ? 1 : 0) << k.name;
        EXPECT_EQ(p.prompter.texts(), k.texts) << k.name;
        if (!k.fixed) {
            EXPECT_EQ(Snapshot(p.m), before) << k.name;
        }
    }
}

// Only 初一(1)班 holds the fixed lesson, so the two other ticked classes each get the "not fixed"
// text before the conversion message.
TEST(FixedLessons, RightClickAndConversionMakeOrdinaryLessons) {
    Page p(opened(schoolBuilder()));
    p.page.tickOnly({k1});
    ASSERT_EQ(p.page.chooseCourse(1, 1, "班会"), 1);
    p.page.tickOnly({k1, k2, k3});
    ASSERT_TRUE(p.page.removeAt(1, 1));
    EXPECT_EQ(p.prompter.texts(), (std::vector<std::string>{"该节不是固定课，不用删除", "该节不是固定课，不用删除",
                                                            "固定课转换为普通课完毕"}));
    EXPECT_EQ(p.cls(k1).fixedLessons.at(1, 1), "");
    EXPECT_EQ(p.cls(k1).timetable.at(1, 1), "甲老师:班会") << "the lesson stays, now movable";
    // After conversion the lesson stays in place, the class and teacher slots return to kSlotFree,
    // and the grade becomes kGradeFair rather than kGradeNever.
    EXPECT_EQ(p.cls(k1).slotState.at(1, 1), kSlotFree);
    EXPECT_EQ(p.m.FindTeacher("甲老师")->slotState.at(1, 1), kSlotFree);
    EXPECT_EQ(p.entry(k1, "班会").slotGrade.at(1, 1), kGradeFair);

    // A lesson without teacher: the question decides whether it stays.
    p.page.tickOnly({k1});
    p.page.setNoTeacher(true);
    ASSERT_EQ(p.page.chooseCourse(2, 2, "语文"), 1);
    ASSERT_EQ(p.page.chooseCourse(2, 3, "语文"), 1);
    // Clearing the log here leaves only the texts from the removals below.
    p.prompter.log.clear();
    // Removing a lesson without a teacher asks a question: no keeps the cell as an ordinary lesson
    // and yes deletes it.
    p.prompter.answer(false);
    p.page.removeAt(2, 2);
    EXPECT_EQ(p.cls(k1).timetable.at(2, 2), "语文") << "answered no: an ordinary cell";
    p.prompter.answer(true);
    p.page.removeAt(2, 3);
    EXPECT_EQ(p.cls(k1).timetable.at(2, 3), "") << "answered yes: the lesson goes";
    // Two 语文 lessons were fixed at (2,2) and (2,3); the one deleted at (2,3) no longer counts, so
    // placed ends at 1.
    EXPECT_EQ(p.entry(k1, "语文").placed, 1);
}

// 班会 is fixed in all three classes and the pair in 初一(1)班 only, so the conversion below touches
// (1,1) in two classes and (2,1) in one.
TEST(FixedLessons, ConvertAllAsksAndConvertsEveryFixedLessonOfTheTickedClasses) {
    Page p(opened(schoolBuilder()));
    ASSERT_EQ(p.page.chooseCourse(1, 1, "班会"), 3);
    p.page.tickOnly({k1});
    ASSERT_EQ(p.page.chooseCourse(2, 1, "音乐(单周)"), 1);
    const std::string before = Snapshot(p.m);
    p.page.tickOnly({k1, k2});
    // No answer is queued before this call, and the test expects convertAll to refuse and leave
    // the model unchanged.
    EXPECT_FALSE(p.page.convertAll()) << "answered no";
    EXPECT_EQ(Snapshot(p.m), before);
    p.prompter.answer(true);
    EXPECT_TRUE(p.page.convertAll());
    for (const char* name : {k1, k2}) EXPECT_EQ(p.cls(name).fixedLessons.at(1, 1), "") << name;
    EXPECT_EQ(p.cls(k1).fixedLessons.at(2, 1), "");
    // Converting the pair also frees the slot of its even-week teacher, not only the class cell.
    EXPECT_EQ(p.m.FindTeacher("赵强")->slotState.at(2, 1), kSlotFree);
    EXPECT_EQ(p.cls(k3).fixedLessons.at(1, 1), "丙老师:班会") << "not ticked";
    EXPECT_EQ(p.prompter.texts().back(), "固定课转换为普通课完毕");
}

}  // namespace
}  // namespace kestrin
