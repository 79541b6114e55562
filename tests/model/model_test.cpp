/*
 * Exercises the school model's record rules and lookups, the period segments of its calendar, the
 * timetable cell operations and the splitting of cell texts. Models are built directly or through
 * SchoolBuilder. Each test then checks returned values, refusal reasons and the grids' running
 * counters. Lookups by name are tested against in-place renames, removals, insertions at the
 * front, duplicate names, copies and moves. The cell operations are checked for the ranges they
 * refuse and for how each set, clear and move changes a grid's count.
 */
#include "model/cell_ops.h"
#include "model/cell_text.h"
#include "model/school_model.h"
#include "support/school_builder.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::SchoolBuilder;

// AddGrade refuses a repeated name, an empty name and a count of zero classes, each with its own
// reason. Running CreateAllClasses twice still yields three classes, named grade(n)班, whose
// renameRecord starts as the name itself.
TEST(SchoolModel, CreatesGradesClassesAndTeachersByTheirRules) {
    SchoolModel m;
    const Expected<Grade*> first = m.AddGrade("初一", 3);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(*first, m.FindGrade("初一"));
    EXPECT_EQ(m.AddGrade("初一", 2).reason(), "年级“初一”已经存在");
    EXPECT_EQ(m.AddGrade("", 2).reason(), "年级名称为空");
    EXPECT_EQ(m.AddGrade("初二", 0).reason(), "年级“初二”的班级数为0");
    m.CreateAllClasses();
    m.CreateAllClasses();  // a second pass creates nothing twice
    ASSERT_EQ(m.classes.size(), 3u);
    EXPECT_EQ(m.classes[2].name, "初一(3)班");
    EXPECT_EQ(m.classes[2].gradeName, "初一");
    EXPECT_EQ(m.classes[2].renameRecord, "初一(3)班");

    // Codes may repeat ("01" twice) but names may not, and an empty code is refused. Each new
    // teacher goes to the front, so 王芳, added first, ends at index 1 with the default maxima of 14
    // for day 6 and 7 for period 14.
    EXPECT_TRUE(m.AddTeacher("01", "王芳", "", "语文组", 0).ok());
    EXPECT_EQ((*m.AddTeacher("01", "李强", "", "", 0))->name, "李强");
    EXPECT_EQ(m.AddTeacher("01", "王芳", "", "", 0).reason(), "教师“王芳”已经存在");
    EXPECT_EQ(m.AddTeacher("", "赵六", "", "", 0).reason(), "教师编号为空");
    ASSERT_EQ(m.teachers.size(), 2u);
    EXPECT_EQ(m.teachers[0].name, "李强") << "newest teacher first";
    EXPECT_EQ(m.teachers[1].maxPerDay[6], 14);
    EXPECT_EQ(m.teachers[1].maxPerPeriod[14], 7);

    // An empty name finds nothing, and neither does a name that only partly matches.
    EXPECT_EQ(m.FindClass(""), nullptr);
    EXPECT_EQ(m.FindTeacher(""), nullptr);
    EXPECT_EQ(m.FindTeacher("王"), nullptr) << "names match whole, byte for byte";
}

// FindTeacher must follow an in-place rename, an erase through the pointer it returned, and a
// front insertion that shifts every position; the newest teacher ends at index 0.
TEST(SchoolModel, TeacherLookupFollowsChangesOfTheList) {
    SchoolModel m;
    ASSERT_TRUE(m.AddTeacher("01", "王芳", "", "", 0).ok());
    ASSERT_TRUE(m.AddTeacher("01", "李强", "", "", 0).ok());
    ASSERT_NE(m.FindTeacher("王芳"), nullptr);
    m.FindTeacher("王芳")->name = "王芳芳";  // renamed in place
    EXPECT_EQ(m.FindTeacher("王芳"), nullptr);
    EXPECT_EQ(m.FindTeacher("王芳芳")->name, "王芳芳");
    m.teachers.erase(m.FindTeacher("李强"));
    EXPECT_EQ(m.FindTeacher("李强"), nullptr);
    EXPECT_EQ(m.FindTeacher("王芳芳")->name, "王芳芳") << "positions moved after the removal";
    ASSERT_TRUE(m.AddTeacher("01", "赵敏", "", "", 0).ok());
    EXPECT_EQ(m.FindTeacher("王芳芳")->name, "王芳芳") << "positions moved after an insertion at the front";
    EXPECT_EQ(m.FindTeacher("赵敏"), &m.teachers[0]);
}

// Lookups go through indexes the lists keep: they must follow renames,
// removals, the first of two records of one name, copies and moves.
TEST(SchoolModel, ClassAndRoomLookupsFollowRenamesDuplicatesAndCopies) {
    // The grade starts with three classes; after twin is added and the second class erased, twin
    // sits at index 2 of three, and the copy's lookup must return its own element there.
    SchoolModel m = SchoolBuilder().grade("初一", 3).build();
    SchoolClass* second = m.FindClass("初一(2)班");
    ASSERT_NE(second, nullptr);
    m.RenameClass(*second, "实验班");
    EXPECT_EQ(m.FindClass("初一(2)班"), nullptr);
    EXPECT_EQ(m.FindClass("实验班"), second);
    // A name assigned directly, without going through RenameClass, is still followed by FindClass.
    m.FindClass("初一(3)班")->name = "火箭班";  // renamed behind the list's back
    EXPECT_EQ(m.FindClass("火箭班"), &m.classes[2]);
    EXPECT_EQ(m.FindClass("初一(3)班"), nullptr);
    // While two classes are named 实验班, the lookup gives the first; once that one is erased, twin
    // is found.
    SchoolClass& twin = m.AddClass("初一", "实验班");
    EXPECT_EQ(m.FindClass("实验班"), second) << "the first of the name";
    m.classes.erase(second);
    EXPECT_EQ(m.FindClass("实验班"), &twin);

    const SchoolModel copy = m;
    EXPECT_EQ(copy.FindClass("实验班"), &copy.classes[2]) << "a copy finds its own records";
    SchoolModel moved = std::move(m);
    EXPECT_EQ(moved.FindClass("实验班"), &twin) << "records keep their addresses when the model moves";

    // RecordList on its own: a pushFront of a second record with the same name makes that record
    // the one found, and clear drops the name from the index.
    RecordList<PublicRoom> rooms;
    rooms.pushBack({"音乐室", 1, {}, {}});
    ASSERT_NE(rooms.findByName("音乐室"), nullptr);
    rooms.pushFront({"音乐室", 2, {}, {}});
    EXPECT_EQ(rooms.findByName("音乐室")->capacity, 2) << "a record put in front comes first";
    rooms.clear();
    EXPECT_EQ(rooms.findByName("音乐室"), nullptr);
}

// A teacher made on demand gets code "001" and the model's defaultAccessCode. A second call
// returns the same record, and an empty name creates nothing.
TEST(SchoolModel, ImplicitTeacherGetsDefaultCodeAndAccessSetting) {
    SchoolModel m;
    m.defaultAccessCode = "654321";
    Teacher* t = m.FindOrCreateTeacher("孙悦");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->code, "001");
    EXPECT_EQ(t->accessCode, "654321");
    EXPECT_EQ(m.FindOrCreateTeacher("孙悦"), t);
    EXPECT_EQ(m.FindOrCreateTeacher(""), nullptr);
}

// The first 阅读 entry has 1 hour and isMain 0, and the second has 2 hours and isMain 1. The lookup
// returns the second even though it was added later.
TEST(SchoolModel, FindCourseHoursPrefersTheMainEntry) {
    SchoolModel m =
        SchoolBuilder().grade("初一", 1).entry("初一(1)班", "阅读", 1, 0).entry("初一(1)班", "阅读", 2, 1).build();
    const CourseHours* e = FindCourseHours(m.classes[0], "阅读");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->isMain, 1);
    EXPECT_EQ(e->weeklyHours, 2);
    EXPECT_EQ(FindCourseHours(m.classes[0], ""), nullptr);
}

// A repeated catalogue name returns nullptr and is not counted, which leaves one main course (语文)
// and one minor course (体育). Slot qualities start at kQualityNotSet.
TEST(SchoolModel, CatalogueRefusesDuplicateCourses) {
    Grade g;
    ASSERT_NE(AddCatalogueCourse(g, "语文", 5, 1, 0), nullptr);
    ASSERT_NE(AddCatalogueCourse(g, "体育", 2, 0, 0), nullptr);
    EXPECT_EQ(AddCatalogueCourse(g, "语文", 4, 1, 0), nullptr);
    EXPECT_EQ(g.mainCourseCount(), 1);
    EXPECT_EQ(g.minorCourseCount(), 1);
    EXPECT_EQ(g.courses[0].slotQuality.at(3, 4), kQualityNotSet);
}

// Only the first name and the latest one are kept: after 火箭班 and then 实验班, the record reads
// 初一(1)班:实验班.
TEST(SchoolModel, RenameKeepsFirstAndLatestName) {
    SchoolModel m = SchoolBuilder().grade("初一", 1).build();
    SchoolClass& c = m.classes[0];
    m.RenameClass(c, "火箭班");
    EXPECT_EQ(c.renameRecord, "初一(1)班:火箭班");
    m.RenameClass(c, "实验班");
    EXPECT_EQ(c.name, "实验班");
    EXPECT_EQ(c.renameRecord, "初一(1)班:实验班");
}

// Weekly totals sum 语文 and 体育 alike, 5 + 2 = 7, and the evening hours total 2. Each of the two
// entry counters finds exactly one entry.
TEST(SchoolModel, TotalsOverBothLists) {
    SchoolModel m = SchoolBuilder().grade("初一", 1).course("初一", "语文", 5).course("初一", "体育", 2, 0).build();
    SchoolClass& c = m.classes[0];
    FindCourseHours(c, "语文")->eveningHours = 2;
    FindCourseHours(c, "体育")->earlyHours = 1;
    EXPECT_EQ(TotalWeeklyHours(c), 7);
    EXPECT_EQ(TotalEveningHours(c), 2);
    EXPECT_EQ(EntriesWithEveningHours(c), 1);
    EXPECT_EQ(EntriesWithEarlyHours(c), 1);
}

// The segments hold 1 early, 4 morning, 3 afternoon and 2 evening periods, summing to the 10 of
// periodsPerDay. A label numbers each period within its segment, so period 6 is 6 - 1 - 4 = 1 in
// the afternoon, "1:下". Regular periods run from 2 to 8, leaving out the early and evening ones.
TEST(TimeGrid, SegmentsAndRowLabels) {
    SchoolInfo i;
    i.earlyPeriods = 1;
    i.morningPeriods = 4;
    i.afternoonPeriods = 3;
    i.eveningPeriods = 2;
    i.periodsPerDay = 10;
    const std::pair<int, const char*> cases[] = {{1, "1:早"}, {2, "1:上"}, {5, "4:上"}, {6, "1:下"},
                                                 {8, "3:下"}, {9, "1:晚"}, {10, "2:晚"}};
    for (const auto& [p, label] : cases) EXPECT_EQ(i.rowLabel(p), label) << p;
    EXPECT_EQ(i.firstRegularPeriod(), 2);
    EXPECT_EQ(i.lastRegularPeriod(), 8);
    EXPECT_TRUE(i.segmentsConsistent());
}

// Every set adds to the count, even on a filled cell, so two sets give 2, and one clear leaves 1
// while the cell is empty. Clearing an already empty cell returns false and changes nothing.
TEST(CellOps, ClassCellCountFollowsEverySetAndClear) {
    SchoolClass c;
    EXPECT_TRUE(SetClassCell(c, 1, 1, "王芳:语文"));
    EXPECT_TRUE(SetClassCell(c, 1, 1, "王芳:语文"));
    EXPECT_EQ(c.timetable.countText(), "2") << "a set on a filled cell still counts";
    EXPECT_TRUE(ClearClassCell(c, 1, 1));
    EXPECT_FALSE(ClearClassCell(c, 1, 1)) << "an empty cell is left alone";
    EXPECT_EQ(c.timetable.count(), 1);
    EXPECT_FALSE(GetClassCell(c, 1, 1).has_value());

    // Days outside 1..7 and periods outside 1..15 are refused by both SetClassCell and
    // SetFixedCell.
    const std::pair<int, int> refused[] = {{0, 1}, {8, 1}, {1, 0}, {1, 16}, {-1, -1}};
    for (const auto& [d, p] : refused) {
        EXPECT_FALSE(SetClassCell(c, d, p, "x")) << d << "," << p;
        EXPECT_FALSE(SetFixedCell(c, d, p, "x")) << d << "," << p;
    }
    EXPECT_TRUE(SetClassCell(c, 7, 15, "李强:数学")) << "period 15 is storage";
    EXPECT_EQ(GetClassCell(c, 7, 15).value(), "李强:数学");
    // ClearClassTimetable zeroes the count and empties the storage period 15 as well.
    ClearClassTimetable(c);
    EXPECT_EQ(c.timetable.count(), 0);
    EXPECT_FALSE(GetClassCell(c, 7, 15).has_value());
}

// An empty text is stored (the call returns true) but is not counted. A day 0 cell adds the number
// in its text, so 1 lesson plus "5" gives 6.
TEST(CellOps, TeacherCellsCountOnlyTextsAndKeepRestrictedCells) {
    Teacher t;
    EXPECT_TRUE(SetTeacherCell(t, 2, 3, ""));
    EXPECT_EQ(t.timetable.count(), 0) << "an empty text does not count";
    SetTeacherCell(t, 2, 3, "初一(1)班:语文");
    SetTeacherCell(t, 0, 0, "5");
    EXPECT_EQ(t.timetable.count(), 6) << "day 0 adds the number in the text";
    // A move keeps the count at 6, and moving from an empty cell returns false.
    EXPECT_TRUE(MoveTeacherCell(t, 2, 3, 4, 5));
    EXPECT_FALSE(GetTeacherCell(t, 2, 3).has_value());
    EXPECT_EQ(GetTeacherCell(t, 4, 5).value(), "初一(1)班:语文");
    EXPECT_EQ(t.timetable.count(), 6);
    EXPECT_FALSE(MoveTeacherCell(t, 2, 3, 4, 5)) << "nothing to move";

    // ClearTeacherTimetable zeroes the count but keeps each "ristrict" cell, on day 7 as on day 1;
    // every other cell is emptied.
    SetTeacherCell(t, 7, 2, "ristrict");
    SetTeacherCell(t, 1, 1, "ristrict");
    ClearTeacherTimetable(t);
    EXPECT_EQ(t.timetable.count(), 0);
    EXPECT_EQ(GetTeacherCell(t, 7, 2).value(), "ristrict") << "kept on every day, Sunday too";
    EXPECT_EQ(GetTeacherCell(t, 1, 1).value(), "ristrict");
    EXPECT_FALSE(GetTeacherCell(t, 4, 5).has_value());
}

// Slots run from 1 to 34, with slot i + 1 holding text i. A 35th add fails, and slots 0 and 35
// read empty.
TEST(CellOps, PendingAreaHoldsThirtyFourLessons) {
    SchoolClass c;
    for (int i = 0; i < kPendingSlots; ++i) ASSERT_TRUE(AddPending(c, "王芳:语文" + std::to_string(i)));
    EXPECT_FALSE(AddPending(c, "满了"));
    EXPECT_EQ(PendingCount(c), 34);
    // "语文3" is found in slot 4 (语文3) and also in slots 31 to 34 (语文30 to 语文33). Only the first,
    // slot 4, is emptied, and the next add reuses it.
    EXPECT_TRUE(RemovePending(c, "语文3")) << "first slot containing the text";
    EXPECT_EQ(GetPending(c, 4), "");
    EXPECT_EQ(GetPending(c, 5), "王芳:语文4");
    EXPECT_FALSE(RemovePending(c, "数学"));
    EXPECT_TRUE(AddPending(c, "李强:数学"));
    EXPECT_EQ(GetPending(c, 4), "李强:数学") << "the first free slot is reused";
    EXPECT_EQ(GetPending(c, 0), "");
    EXPECT_EQ(GetPending(c, 35), "");
}

// SplitCell splits a lesson at the colon into a teacher head and a course tail. SplitPairCell
// needs the teacher-course:teacher-course form and refuses a plain lesson.
TEST(CellText, SplitsLessonAndPairTexts) {
    const CellParts lesson = SplitCell("王芳:语文");
    EXPECT_EQ(lesson.head, "王芳");
    EXPECT_EQ(lesson.tail, "语文");
    PairParts pair;
    ASSERT_TRUE(SplitPairCell("王芳-音乐(单周):李强-美术(双周)", pair));
    EXPECT_EQ(pair.teacher1, "王芳");
    EXPECT_EQ(pair.course1, "音乐(单周)");
    EXPECT_EQ(pair.teacher2, "李强");
    EXPECT_EQ(pair.course2, "美术(双周)");
    EXPECT_FALSE(SplitPairCell("王芳:语文", pair));
    // Both checks skip the first character, so a marker or a colon found only at position 0 does
    // not count.
    EXPECT_TRUE(HasOddEvenMarker("音乐单周"));
    EXPECT_FALSE(HasOddEvenMarker("单周")) << "the marker must follow the first character";
    EXPECT_FALSE(ContainsAfterFirst(":初一", ":"));
}

}  // namespace
}  // namespace kestrin
