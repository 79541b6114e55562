/*
 * Tests the timetable check. CheckConflicts compares the class grids with the teacher grids and
 * returns three things: a result code, a clash text with one CRLF-ended line per problem, and the
 * doubled week markers it saw. When told to show, it sends its messages to the prompter. The
 * sync-group pass runs only when no clash is found. FindCourseSlots lists the slots where a
 * class's cell holds exactly a given course, leaving out early-reading and evening periods.
 */
#include "reports/conflict_check.h"
#include "support/school_builder.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::SchoolBuilder;
using testing::ScriptedPrompter;

// Three classes, with 王芳 teaching 语文 and 李强 teaching 数学 in each, and three lessons placed. The
// check finds nothing here, so each test breaks one thing.
SchoolModel consistentSchool() {
    return SchoolBuilder()
        .grade("初一", 3)
        .course("初一", "语文", 5)
        .course("初一", "数学", 5)
        .teach("初一(1)班", "语文", "王芳")
        .teach("初一(2)班", "语文", "王芳")
        .teach("初一(3)班", "语文", "王芳")
        .teach("初一(1)班", "数学", "李强")
        .teach("初一(2)班", "数学", "李强")
        .teach("初一(3)班", "数学", "李强")
        .lesson("初一(1)班", 1, 1, "语文")
        .lesson("初一(2)班", 1, 2, "语文")
        .lesson("初一(1)班", 2, 1, "数学")
        .build();
}

// Counts CRLF pairs, stepping past each one; any text after the last pair is not counted.
int lines(const std::string& report) {
    int n = 0;
    for (auto pos = report.find("\r\n"); pos != std::string::npos; pos = report.find("\r\n", pos + 2)) ++n;
    return n;
}

TEST(CheckConflicts, EmptyAndCleanSchools) {
    SchoolModel empty;
    ScriptedPrompter p;
    // An empty model still gives the no-conflict result, and showing it sends exactly one message.
    EXPECT_EQ(CheckConflicts(empty, true, &p).result, kNoConflicts);
    EXPECT_EQ(p.texts(), std::vector<std::string>{"没有检测到课表冲突"});
    SchoolModel clean = consistentSchool();
    EXPECT_EQ(CheckConflicts(clean, false, nullptr).result, kNoConflicts);
}

TEST(CheckConflicts, EachPassReportsWhatItSees) {
    struct Case {
        const char* name;
        std::function<void(SchoolModel&)> breakIt;
        int classLines, teacherLines;
    };
    // Each case gives how many class-side and teacher-side lines the report must hold. A cell
    // missing on one side is reported only from the side that still has it; a lesson moved in one
    // grid is reported from both sides.
    const Case cases[] = {
        {"lesson missing from the teacher", [](SchoolModel& m) { m.FindTeacher("王芳")->timetable.clear(1, 1); }, 1, 0},
        {"lesson missing from the class", [](SchoolModel& m) { m.FindClass("初一(1)班")->timetable.clear(1, 1); }, 0,
         1},
        {"lesson at another slot in each grid",
         [](SchoolModel& m) { m.FindTeacher("王芳")->timetable.move(1, 1, 3, 3); }, 1, 1},
        {"teacher cell names another class",
         [](SchoolModel& m) { m.FindTeacher("王芳")->timetable.put(1, 1, "初一(3)班:语文"); }, 1, 1},
        {"period 15 takes no part",
         [](SchoolModel& m) {
             // Period 15 lies outside what the check examines, so these stray entries produce
             // nothing.
             m.FindClass("初一(1)班")->timetable.put(1, 15, "王芳:语文");
             m.FindTeacher("李强")->timetable.put(3, 15, "初一(2)班:数学");
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SchoolModel m = consistentSchool();
        c.breakIt(m);
        const ConflictReport r = CheckConflicts(m, false, nullptr);
        EXPECT_EQ(r.result, c.classLines + c.teacherLines ? kClashes : kNoConflicts) << c.name;
        int classLines = 0, teacherLines = 0;
        // 班 and 教 are three bytes each in UTF-8, so advancing three bytes moves past the start of
        // the match and the same match is not found again.
        for (std::size_t pos = 0; (pos = r.clashes.find("班级：", pos)) != std::string::npos; pos += 3) ++classLines;
        for (std::size_t pos = 0; (pos = r.clashes.find("教师：", pos)) != std::string::npos; pos += 3) ++teacherLines;
        EXPECT_EQ(classLines, c.classLines) << c.name << "\n" << r.clashes;
        EXPECT_EQ(teacherLines, c.teacherLines) << c.name << "\n" << r.clashes;
        // Each problem is one CRLF-ended line, so the line total equals the two counts summed.
        EXPECT_EQ(lines(r.clashes), c.classLines + c.teacherLines) << c.name;
    }
    SchoolModel m = consistentSchool();
    m.FindTeacher("王芳")->timetable.clear(1, 1);
    EXPECT_EQ(CheckConflicts(m, false, nullptr).clashes,
              "班级：初一(1)班  星期1第1节  课表:王芳:语文和教师课表:冲突\r\n");
}

TEST(CheckConflicts, DoubledWeekMarkersAreShownApart) {
    SchoolModel m = consistentSchool();
    m.FindTeacher("王芳")->timetable.put(4, 4, "初一(1)班-音乐(单周):初一(2)班-美术(单周)");
    m.FindClass("初一(1)班")->timetable.put(4, 4, "王芳-音乐(单周):王芳-美术(单周)");
    ScriptedPrompter p;
    const ConflictReport r = CheckConflicts(m, true, &p);
    // Two lessons for different classes marked for the same week are not a clash. The pair is
    // listed apart and shown through the prompter.
    EXPECT_EQ(r.result, kNoConflicts) << r.clashes;
    ASSERT_EQ(r.doubledWeekMarkers.size(), 1u);
    EXPECT_EQ(p.log.at(0).text, "教师：王芳的星期4第4节:初一(1)班-音乐(单周):初一(2)班-美术(单周)冲突");
    m.FindTeacher("王芳")->timetable.put(4, 4, "初一(1)班-音乐(单周):初一(2)班-美术(双周)");
    EXPECT_TRUE(CheckConflicts(m, false, nullptr).doubledWeekMarkers.empty()) << "one of each week is fine";
}

// Fills columns 1 to 6 of row 1 with class and course pairs, all 语文, with the third class chosen
// by the caller. Then it sets the row count to one.
SchoolModel withSyncGroup(SchoolModel m, const char* third) {
    m.syncGroups.at(1, 1) = "初一(1)班";
    m.syncGroups.at(1, 2) = "语文";
    m.syncGroups.at(1, 3) = "初一(2)班";
    m.syncGroups.at(1, 4) = "语文";
    m.syncGroups.at(1, 5) = third;
    m.syncGroups.at(1, 6) = "语文";
    m.syncGroups.setRowCount(1);
    return m;
}

TEST(CheckConflicts, SyncGroupsAreCheckedOnlyWithoutClashes) {
    // 初一(2)班 has its Chinese lesson at Monday 2, 初一(1)班 at Monday 1.
    SchoolModel broken = withSyncGroup(consistentSchool(), "初一(3)班");
    ScriptedPrompter p;
    const ConflictReport r = CheckConflicts(broken, true, &p);
    // With no clash found, the sync pass runs. The prompter gets the no-conflict message first,
    // then the failed row for 初一(2)班.
    EXPECT_EQ(r.result, kSyncFailed);
    EXPECT_EQ(p.texts(),
              (std::vector<std::string>{"没有检测到课表冲突",
                                        "班级：初一(2)班 课程：语文 在星期：1 节次：2上的同步课程没有成功;\r\n"}));

    // Clearing 李强's cell at day 2, period 1 makes a clash, after which the sync pass does not run.
    broken.FindTeacher("李强")->timetable.clear(2, 1);
    ScriptedPrompter q;
    EXPECT_EQ(CheckConflicts(broken, true, &q).result, kClashes);
    ASSERT_EQ(q.log.size(), 1u) << "only the clash report";
    EXPECT_NE(q.log[0].text.find("课表:李强:数学和教师课表:冲突"), std::string::npos);

    ScriptedPrompter silent;
    EXPECT_EQ(CheckConflicts(broken, false, &silent).result, kClashes);
    EXPECT_TRUE(silent.log.empty()) << "a silent check shows nothing at all";
}

TEST(CheckConflicts, SyncRowsWithUnknownClassesCheckWhatExists) {
    SchoolModel m = consistentSchool();
    // 初一(2)班 loses its 语文 lesson in both grids, leaving 初一(1)班 the only group member that has one.
    m.FindClass("初一(2)班")->timetable.clear(1, 2);
    m.FindTeacher("王芳")->timetable.clear(1, 2);
    SchoolModel unknownThird = withSyncGroup(m, "初九(9)班");
    m.FindClass("初一(2)班")->timetable.put(1, 1, "王芳:语文");
    EXPECT_EQ(CheckConflicts(unknownThird, false, nullptr).result, kNoConflicts)
        << "class 2 has no Chinese lesson: nothing it lacks is reported";
    SchoolModel clean = withSyncGroup(consistentSchool(), "初一(3)班");
    clean.FindClass("初一(2)班")->timetable.clear(1, 2);
    clean.FindTeacher("王芳")->timetable.clear(1, 2);
    EXPECT_EQ(CheckConflicts(clean, false, nullptr).result, kNoConflicts);
}

TEST(FindCourseSlots, ListsExactLessonsOfTheDayTimeOnly) {
    SchoolModel m = SchoolBuilder()
                        .calendar(5, 1, 4, 3, 1)
                        .grade("初一", 1)
                        .course("初一", "语文", 5)
                        .teach("初一(1)班", "语文", "王芳")
                        .build();
    SchoolClass& c = m.classes[0];
    c.timetable.put(1, 1, "王芳:语文");  // early reading: not counted
    c.timetable.put(1, 2, "王芳:语文");
    c.timetable.put(2, 9, "王芳:语文");  // evening: not counted
    // One extra character makes this a different course, since only exact cell text counts.
    c.timetable.put(3, 3, "王芳:语文文");
    c.timetable.put(5, 8, "王芳:语文");
    const SlotList slots = FindCourseSlots(m.info, c.mainCourses[0], c);
    // Of the five cells, only day 1 period 2 and day 5 period 8 are counted.
    ASSERT_EQ(slots.count, 2);
    EXPECT_TRUE(slots.contains(1, 2));
    EXPECT_TRUE(slots.contains(5, 8));
}

}  // namespace
}  // namespace kestrin
