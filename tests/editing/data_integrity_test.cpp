// The smallest reproductions of data lost, left dangling or served twice by
// data entry and the room pages: each now asks, refuses with a reason, or
// keeps every reference whole, and the reference check stays clean.
#include "common/text_format.h"
#include "editing/conditions/public_rooms.h"
#include "editing/data_entry_session.h"
#include "editing/entry_messages.h"
#include "editing/open_project.h"
#include "persist/project_archive.h"
#include "reports/reference_check.h"
#include "support/school_builder.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::SchoolBuilder;
using testing::ScriptedPrompter;
using Names = std::vector<std::string>;
namespace t = entry_text;

// Two classes with 信息技术 and 美术, two rooms, nothing bound yet.
SchoolModel RoomSchool() {
    // The grade has two classes, each taking 语文, 信息技术 and 美术, and no room is bound yet. Later
    // checks expect capacity 0 for an entry that no room serves.
    SchoolModel m = SchoolBuilder()
                        .grade("初一", 2)
                        .course("初一", "语文", 5)
                        .course("初一", "信息技术", 2, 0)
                        .course("初一", "美术", 2, 0)
                        .teach("初一(1)班", "语文", "王芳")
                        .teach("初一(2)班", "语文", "李强")
                        .teach("初一(1)班", "信息技术", "赵敏")
                        .teach("初一(2)班", "信息技术", "赵敏")
                        .teach("初一(1)班", "美术", "周杰")
                        .teach("初一(2)班", "美术", "周杰")
                        .build();
    // The second argument becomes the capacity of every entry the room serves: a 机房 entry reads 1
    // and a 画室 entry reads 2 in the checks below.
    m.AddRoom("机房", 1);
    m.AddRoom("画室", 2);
    return m;
}

// Both lookups are dereferenced unchecked, so this only works for a class and course that exist.
int CapacityOf(const SchoolModel& m, const char* cls, const char* course) {
    return FindCourseHours(*m.FindClass(cls), course)->capacity;
}

// Binds, extends, moves, re-capacitates and deletes rooms in one chain on one model, so each step
// starts from what the previous step left.
TEST(RoomBindings, TheListsThePageTheCapacityAndTheCheckAgree) {
    SchoolModel m = RoomSchool();
    ScriptedPrompter p;
    // The result is the number of entries bound, here the single ticked pair.
    ASSERT_EQ(BindEntries(m, "机房", {{"初一(1)班", "信息技术"}}, p), 1);
    EXPECT_TRUE(p.log.empty()) << "a binding of exactly what was ticked asks nothing";

    // The lists serve every class with every course: the page says so before anything changes.
    p.answer(false);
    // A room serves every listed class with every listed course. With 初一(1)班 and 信息技术 already
    // there, adding 初一(2)班美术 gives 2 classes × 2 courses = 4 entries. The two that were not ticked
    // are the ones the question names.
    EXPECT_EQ(BindEntries(m, "机房", {{"初一(2)班", "美术"}}, p), 0);
    EXPECT_EQ(p.log.back().text,
              "公共教室按班级和课程的组合服务，机房还将同时服务：初一(1)班美术、初一(2)班信息技术\n是否继续？");
    EXPECT_EQ(m.FindRoom("机房")->classes, Names{"初一(1)班"});
    p.answer(true);
    ASSERT_EQ(BindEntries(m, "机房", {{"初一(2)班", "美术"}}, p), 1);
    // The row list for 初一(1)班 shows the cross-product entry as served by 机房, not only the ticked
    // ones.
    EXPECT_EQ(RoomBindingRows(m, {"初一(1)班"})[2].room, "机房") << "初一(1)班美术 is served by 机房 and shown so";
    // The entry now served by 机房 takes that room's capacity, 1.
    EXPECT_EQ(CapacityOf(m, "初一(1)班", "美术"), 1);

    // Moving 初一(1)班美术 to 画室 takes 初一(1)班 out of 机房, which unbinds 信息技术 there: asked first.
    p.log.clear();
    p.answer(true);
    ASSERT_EQ(BindEntries(m, "画室", {{"初一(1)班", "美术"}}, p), 1);
    EXPECT_EQ(p.log.back().text, "将同时解除绑定：初一(1)班信息技术（机房）\n是否继续？");
    EXPECT_EQ(RoomsOfEntry(m, "初一(1)班", "美术"), Names{"画室"});
    // 美术 now takes 画室's capacity 2. 信息技术 lost its room along with 初一(1)班, so its capacity falls
    // back to 0.
    EXPECT_EQ(CapacityOf(m, "初一(1)班", "美术"), 2);
    EXPECT_EQ(CapacityOf(m, "初一(1)班", "信息技术"), 0);
    EXPECT_EQ(CheckReferences(m), Names{});

    // A capacity change reaches only what the room serves.
    ASSERT_TRUE(ChangePublicRoom(m, "机房", "机房", "5", p));
    EXPECT_EQ(CapacityOf(m, "初一(1)班", "美术"), 2);
    EXPECT_EQ(CapacityOf(m, "初一(2)班", "信息技术"), 5);

    // Deleting a room that serves class courses asks, naming them.
    p.log.clear();
    p.answer(false);
    // Declining the deletion returns false and keeps the room and its bindings.
    EXPECT_FALSE(DeletePublicRoom(m, "机房", p));
    EXPECT_EQ(p.log.back().text,
              "您即将删除公共教室：机房，将同时删除：公共教室机房中的绑定（初一(2)班信息技术、初一(2)"
              "班美术），是否继续删除？");
    EXPECT_EQ(p.log.back().title, t::kDeleteTitle);
    p.answer(true);
    ASSERT_TRUE(DeletePublicRoom(m, "机房", p));
    // Deleting the room resets the capacity of the entries it served to 0. Entries in other rooms
    // keep theirs.
    EXPECT_EQ(CapacityOf(m, "初一(2)班", "美术"), 0);
    EXPECT_EQ(CapacityOf(m, "初一(1)班", "美术"), 2);
    EXPECT_EQ(CheckReferences(m), Names{});
}

// Binds 初一(2)班美术 to 画室 first, so that adding 美术 to 机房, which already has 初一(2)班, would put that
// entry in both rooms.
TEST(RoomBindings, ABindingThatPutsAClassCourseInTwoRoomsIsRefusedNamingBoth) {
    SchoolModel m = RoomSchool();
    ScriptedPrompter p;
    ASSERT_EQ(BindEntries(m, "机房", {{"初一(1)班", "信息技术"}, {"初一(2)班", "信息技术"}}, p), 2);
    ASSERT_EQ(BindEntries(m, "画室", {{"初一(2)班", "美术"}}, p), 1);
    // The refusal is not a question: it returns 0 with no answer queued, and 机房's course list and
    // 画室's class list stay as they were.
    EXPECT_EQ(BindEntries(m, "机房", {{"初一(1)班", "美术"}}, p), 0);
    EXPECT_EQ(p.log.back().text,
              "班级：初一(2)班课程：美术将同时由公共教室机房和画室服务" + std::string(kRoomTwiceHint));
    EXPECT_EQ(m.FindRoom("机房")->courses, Names{"信息技术"});
    EXPECT_EQ(m.FindRoom("画室")->classes, Names{"初一(2)班"});
    EXPECT_EQ(CheckReferences(m), Names{});
}

// Members are built in declaration order, so model and prompter exist before session's initializer
// takes them. restart runs in the body, once everything is built. Putting session above either
// field would hand it unbuilt members.
struct Entry {
    SchoolModel model;
    ScriptedPrompter prompter;
    DataEntrySession session{model, prompter, "help/dszk.html"};
    explicit Entry(SchoolModel m) : model(std::move(m)) { session.restart(); }
};

// The binding is made on the plain model first. The model is then moved into Entry so that the
// session sees the binding from its start.
TEST(RoomBindings, HoursSetToZeroAskAboutTheBindingAndComeBackUnbound) {
    SchoolModel m = RoomSchool();
    ScriptedPrompter p;
    ASSERT_EQ(BindEntries(m, "机房", {{"初一(1)班", "信息技术"}}, p), 1);
    Entry e(std::move(m));
    e.prompter.answer(false);
    // Weekly hours of 0 would remove the entry and with it the room binding. The declined question
    // makes setHours return false, and the entry stays.
    EXPECT_FALSE(e.session.hours().setHours("初一(1)班", "信息技术", HoursKind::Weekly, 0));
    EXPECT_EQ(e.prompter.log.back().text, "将同时删除：公共教室机房中的绑定\n是否继续？");
    EXPECT_TRUE(FindCourseHours(*e.model.FindClass("初一(1)班"), "信息技术"));
    e.prompter.answer(true);
    ASSERT_TRUE(e.session.hours().setHours("初一(1)班", "信息技术", HoursKind::Weekly, 0));
    // Confirming removes 初一(1)班 from 机房 entirely, because that was its only bound course there.
    EXPECT_TRUE(e.model.FindRoom("机房")->classes.empty());
    // Giving hours again recreates the entry. The old binding does not come back, so no room is
    // shown and the capacity is 0.
    ASSERT_TRUE(e.session.hours().setHours("初一(1)班", "信息技术", HoursKind::Weekly, 2));
    EXPECT_EQ(RoomBindingRows(e.model, {"初一(1)班"}).back().room, "");
    EXPECT_EQ(CapacityOf(e.model, "初一(1)班", "信息技术"), 0);
    EXPECT_EQ(CheckReferences(e.model), Names{});
}

// Sync rows hold class and course in pairs of columns, starting at column 1. setRowCount(1) is
// needed after the cell writes so that row 1 counts.
TEST(HoursChanges, DoublePeriodsAndSyncRowsAreRecheckedFirst) {
    SchoolModel m = RoomSchool();
    FindCourseHours(*m.FindClass("初一(1)班"), "语文")->consecutive = 2;
    m.syncGroups.at(1, 1) = "初一(1)班";
    m.syncGroups.at(1, 2) = "美术";
    m.syncGroups.at(1, 3) = "初一(2)班";
    m.syncGroups.at(1, 4) = "美术";
    m.syncGroups.setRowCount(1);
    Entry e(std::move(m));
    WeeklyHoursStep& hours = e.session.hours();
    e.prompter.answer(false);
    // 5 weekly hours with 2 double periods becomes 3 hours. A double period takes 2 periods, so 3
    // hours leave room for only 1. The question states the cut, and declining keeps 5 hours.
    EXPECT_FALSE(hours.setHours("初一(1)班", "语文", HoursKind::Weekly, 3));
    EXPECT_EQ(e.prompter.log.back().text,
              "班级：初一(1)班课程：语文的连堂次数2超过周课时3所能安排的次数，将减为1次\n是否继续？");
    EXPECT_EQ(FindCourseHours(*e.model.FindClass("初一(1)班"), "语文")->weeklyHours, 5);
    e.prompter.answer(true);
    ASSERT_TRUE(hours.setHours("初一(1)班", "语文", HoursKind::Weekly, 3));
    EXPECT_EQ(FindCourseHours(*e.model.FindClass("初一(1)班"), "语文")->consecutive, 1);

    e.prompter.answer(false);
    // Changing one class of the sync row alone would make its two entries differ in hours, so the
    // question names row 1.
    EXPECT_FALSE(hours.setHours("初一(2)班", "美术", HoursKind::Weekly, 3));
    EXPECT_EQ(e.prompter.log.back().text, Format(t::kSyncHoursDiffer, 1) + "\n是否继续？");
    // fillGrade sets the course in every class of the grade at once, so both entries of the sync
    // row stay equal.
    EXPECT_TRUE(hours.fillGrade("初一", "美术", HoursKind::Weekly, "3")) << "the whole row changes alike";
    EXPECT_EQ(CheckReferences(e.model), Names{});
}

TEST(CourseStep, ARenameReachesFixedLessonsWithoutTeacherAndADeletionNamesWhatGoes) {
    SchoolModel m = RoomSchool();
    // The same slot is filled in both the fixed-lesson grid and the timetable, with no teacher
    // involved, so the rename must reach both grids.
    m.FindClass("初一(1)班")->fixedLessons.put(3, 3, "美术");
    m.FindClass("初一(1)班")->timetable.put(3, 3, "美术");
    Entry e(std::move(m));
    ASSERT_TRUE(e.session.courses().modify({"美术"}, "绘画", false));
    EXPECT_EQ(e.model.FindClass("初一(1)班")->fixedLessons.at(3, 3), "绘画");
    EXPECT_EQ(e.model.FindClass("初一(1)班")->timetable.at(3, 3), "绘画");
    EXPECT_EQ(CheckReferences(e.model), Names{});

    // A fixed lesson is a lesson: the deletion is refused with the reason.
    e.prompter.answer(true);
    // The course now has a lesson, so removal is refused even though a yes is queued. The message
    // names the course and the class holding the lesson.
    EXPECT_FALSE(e.session.courses().remove({"绘画"}));
    EXPECT_EQ(e.prompter.log.back().text, Format(t::kCourseHasLessons, "绘画", "初一(1)班"));

    ScriptedPrompter p;
    // The binding and the sync row are written straight into the model, so refresh is needed for
    // the session to see them.
    ASSERT_EQ(BindEntries(e.model, "机房", {{"初一(1)班", "信息技术"}}, p), 1);
    e.model.syncGroups.at(1, 1) = "初一(1)班";
    e.model.syncGroups.at(1, 2) = "信息技术";
    e.model.syncGroups.at(1, 3) = "初一(2)班";
    e.model.syncGroups.at(1, 4) = "信息技术";
    e.model.syncGroups.setRowCount(1);
    e.session.refresh();
    e.prompter.log.clear();
    // The removal asks twice. Declining the second question, which lists the sync row and the room
    // binding, keeps every class's entry.
    e.prompter.answer(true).answer(false);
    EXPECT_FALSE(e.session.courses().remove({"信息技术"}));
    EXPECT_EQ(e.prompter.log.back().text, "将同时删除：1条课程同步、公共教室机房中的绑定，是否继续？");
    EXPECT_TRUE(FindCourseHours(*e.model.FindClass("初一(2)班"), "信息技术"));
    e.prompter.answer(true).answer(true);
    // Confirming both questions removes the course, its sync row and its binding, leaving no sync
    // rows.
    EXPECT_TRUE(e.session.courses().remove({"信息技术"}));
    EXPECT_EQ(e.model.syncGroups.rowCount(), 0);
    EXPECT_EQ(CheckReferences(e.model), Names{});
}

TEST(CourseStep, ACourseWithoutHoursYetSurvivesSaveAndReopenWithItsFlag) {
    // Two grades and one course, so the added courses exist only in the course list.
    Entry e(SchoolBuilder().grade("初一", 2).grade("初二", 1).course("初一", "语文", 5).build());
    ASSERT_TRUE(e.session.courses().add("书法", false));
    ASSERT_TRUE(e.session.hours().setHours("初一(1)班", "书法", HoursKind::Weekly, 1));
    // Hours of 1 then 0 create the class entry and remove it again. The course itself must stay
    // listed.
    ASSERT_TRUE(e.session.hours().setHours("初一(1)班", "书法", HoursKind::Weekly, 0));  // and back to none
    ASSERT_TRUE(e.session.courses().add("围棋", true));
    SchoolModel reopened;
    // The round trip through the encoded bytes must keep courses with no class entries and keep
    // their main flag. The flag is the second argument of add, as the checks below show.
    ASSERT_TRUE(DecodeProject(reopened, EncodeProject(e.model), true));
    ScriptedPrompter p;
    DataEntrySession again(reopened, p);
    again.restart();
    // Three courses: 语文 from the builder, plus 书法 and 围棋.
    ASSERT_EQ(again.courses().courses().size(), 3u);
    ASSERT_TRUE(again.courses().find("书法"));
    EXPECT_FALSE(again.courses().find("书法")->isMain);
    EXPECT_TRUE(again.courses().find("围棋")->isMain);
    EXPECT_FALSE(FindCourseHours(*reopened.FindClass("初一(1)班"), "书法")) << "no class has it until given hours";
    EXPECT_EQ(CheckReferences(reopened), Names{});
}

TEST(SchoolStep, TheSchoolsNameYearAndTermAreEnteredInTheFirstStep) {
    Entry e(SchoolBuilder().grade("初一", 1).build());
    // The name is trimmed of both the ASCII space in front and the full-width space at the end.
    EXPECT_TRUE(e.session.school().setSchoolTerm(" 砚川第一中学　", "2026-2027", 1));
    EXPECT_EQ(e.model.info.schoolName, "砚川第一中学");
    EXPECT_EQ(e.model.info.schoolYear, "2026-2027");
    EXPECT_EQ(e.model.info.term, 1);
    // Passing the values already stored returns false, because nothing changes.
    EXPECT_FALSE(e.session.school().setSchoolTerm("砚川第一中学", "2026-2027", 1)) << "nothing changed";
    // A term past kMaxTerm is refused and the stored term stays 1.
    EXPECT_FALSE(e.session.school().setSchoolTerm("砚川第一中学", "2026-2027", kMaxTerm + 1));
    EXPECT_EQ(e.model.info.term, 1);
}

TEST(SchoolStep, LoweringAClassCountAsksNamingTheClassAndWhatGoesWithIt) {
    // 初一(3)班 has a teaching assignment, a blocked period and, below, a place in a sync row. Those
    // are the three things the question counts.
    SchoolModel m = SchoolBuilder()
                        .grade("初一", 3)
                        .course("初一", "语文", 5)
                        .teach("初一(3)班", "语文", "王芳")
                        .blockClass("初一(3)班", 1, 1)
                        .build();
    m.syncGroups.at(1, 1) = "初一(1)班";
    m.syncGroups.at(1, 2) = "语文";
    m.syncGroups.at(1, 3) = "初一(3)班";
    m.syncGroups.at(1, 4) = "语文";
    m.syncGroups.setRowCount(1);
    Entry e(std::move(m));
    e.prompter.answer(false);
    // Lowering the count from 3 to 2 removes the last class. Declining keeps both that class and
    // the sync row that names it.
    EXPECT_FALSE(e.session.school().modifyGrades({"初一"}, "初一", 2));
    EXPECT_EQ(e.prompter.log.back().text,
              "年级：初一的班级数将从3个减为2个，将删除班级：初一(3)班，将同时删除：1项任课安排、1个不排节次、"
              "1条课程同步，是否继续？");
    EXPECT_TRUE(e.model.FindClass("初一(3)班"));
    EXPECT_EQ(e.model.syncGroups.rowCount(), 1);
    e.prompter.answer(true);
    EXPECT_TRUE(e.session.school().modifyGrades({"初一"}, "初一", 2));
    EXPECT_FALSE(e.model.FindClass("初一(3)班"));
    EXPECT_EQ(CheckReferences(e.model), Names{});
}

}  // namespace
}  // namespace kestrin
