// Reading an old data folder: the data files, the conditions and the
// timetables, and folders that are damaged or incomplete.
#include "persist/legacy_folder_builder.h"
#include "support/scratch_folder.h"

#include "editing/open_project.h"
#include "model/cell_ops.h"
#include "persist/legacy_data.h"
#include "persist/legacy_records.h"
#include "persist/legacy_timetables.h"
#include "persist/project_archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <random>

namespace kestrin {
namespace {

namespace fs = std::filesystem;
using testing::LegacyFolderBuilder;
using testing::ScratchFolder;

// Counts the cells set to kSlotBlocked over days 1 to kMaxDays and periods 1 to kMaxPeriods, so a
// test can show that exactly one of several written blocks was kept.
int blockedSlots(const SlotGrid& g) {
    int n = 0;
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kMaxPeriods; ++p) n += g.at(d, p) == kSlotBlocked ? 1 : 0;
    return n;
}

// Two grades; the catalogue of the second grade comes first in its file.
LegacyFolderBuilder SchoolFolder(const fs::path& dir) {
    LegacyFolderBuilder b(dir);
    // Course arguments are grade, course, weekly hours, then main (1) or minor (0) and capacity:
    // 语文 is main with capacity 2 and 音乐 is minor. 赵六 has no teacher record, 初三(1)班 is no class,
    // and 英语's 3 double periods would need 6 of its 5 hours.
    b.school("砚川一中", 5, 8, "2024-2025", 2)
        .grade("初一", 2)
        .grade("初二", 1)
        .course("初二", "英语", 5)
        .course("初一", "语文", 5, 1, 2)
        .course("初一", "数学", 4)
        .course("初一", "音乐", 1, 0)
        .teacher("王芳", 5, "语文组")
        .teacher("李强")
        .teach("初一(1)班", "语文", "王芳")
        .teach("初一(2)班", "数学", "赵六")
        .teach("初三(1)班", "语文", "王芳")
        .exclude("王芳", "李强")
        .doublePeriods("初一", "语文", 2)
        .doublePeriods("初二", "英语", 3)
        .merged("李强", "音乐", {"初一(1)班", "初一(2)班"});
    return b;
}

TEST(LegacyData, ReadsTheSchoolItsClassesAndTheirCourses) {
    ScratchFolder dir;
    SchoolModel m;
    ASSERT_TRUE(OpenLegacyFolder(m, SchoolFolder(dir.path()).write()).ok());

    EXPECT_EQ(m.info.schoolName, "砚川一中");
    EXPECT_EQ(m.info.schoolYear, "2024-2025");
    EXPECT_EQ(m.info.term, 2);
    EXPECT_EQ(m.info.daysPerWeek, 5);
    EXPECT_EQ(m.info.periodsPerDay, 8);
    EXPECT_TRUE(m.info.segmentsConsistent()) << "morning and afternoon add up to the periods";

    // The data files are read twice: nothing is created twice.
    ASSERT_EQ(m.grades.size(), 2u);
    // Two classes of 初一 come before the one of 初二, following the grade order even though the 初二
    // course comes first, and the assignment to 初三(1)班 adds no class.
    ASSERT_EQ(m.classes.size(), 3u);
    EXPECT_EQ(m.classes[2].name, "初二(1)班");
    EXPECT_EQ(m.FindGrade("初一")->courses.size(), 3u);
    // Row 1 holds the one merged record, and 初一(2)班, the second class named, is at column 3.
    EXPECT_EQ(m.mergedGroups.rowCount(), 1);
    EXPECT_EQ(m.mergedGroups.at(1, 3), "初一(2)班");

    // Every class takes its grade's catalogue.
    for (const char* name : {"初一(1)班", "初一(2)班"}) {
        const SchoolClass& c = *m.FindClass(name);
        // 语文 and 数学 are main and 音乐 is minor; main courses keep their catalogue order, so 语文 is
        // first.
        ASSERT_EQ(c.mainCount(), 2) << name;
        ASSERT_EQ(c.minorCount(), 1) << name;
        EXPECT_EQ(c.mainCourses[0].course, "语文");
        EXPECT_EQ(c.mainCourses[0].weeklyHours, 5.0f);
        EXPECT_EQ(c.mainCourses[0].capacity, 2);
        EXPECT_EQ(c.minorCourses[0].course, "音乐");
    }
    EXPECT_EQ(FindCourseHours(*m.FindClass("初二(1)班"), "英语")->weeklyHours, 5.0f);

    // Teachers: the newest first, an unknown name from an assignment created.
    ASSERT_EQ(m.teachers.size(), 3u);
    // 赵六, created from the 初一(2)班 assignment, is at index 0 with code 001, while 王芳 from the file
    // gets 01.
    EXPECT_EQ(m.teachers[0].name, "赵六");
    EXPECT_EQ(m.teachers[0].code, "001");
    const Teacher& wang = *m.FindTeacher("王芳");
    EXPECT_EQ(wang.code, "01");
    // The 5 written in the locked field is read back as 1.
    EXPECT_EQ(wang.locked, 1);
    EXPECT_EQ(wang.group, "语文组");
    EXPECT_EQ(FindCourseHours(*m.FindClass("初一(1)班"), "语文")->teacher, "王芳");
    EXPECT_EQ(FindCourseHours(*m.FindClass("初一(2)班"), "数学")->teacher, "赵六");

    // A mutual exclusion goes both ways.
    EXPECT_EQ(wang.excludedTeacher, "李强");
    EXPECT_EQ(m.FindTeacher("李强")->excludedTeacher, "王芳");

    // Double periods: 2 × 2 fits 5 hours, 2 × 3 does not.
    EXPECT_EQ(FindCatalogueCourse(*m.FindGrade("初一"), "语文")->consecutive, 2);
    for (const char* name : {"初一(1)班", "初一(2)班"})
        EXPECT_EQ(FindCourseHours(*m.FindClass(name), "语文")->consecutive, 2) << name;
    EXPECT_EQ(FindCatalogueCourse(*m.FindGrade("初二"), "英语")->consecutive, 0);
    EXPECT_EQ(FindCourseHours(*m.FindClass("初二(1)班"), "英语")->consecutive, 0);

    // The defaults every class needs for scheduling are there.
    EXPECT_GT(FindCourseHours(*m.FindClass("初一(1)班"), "语文")->maxPerDay[0], 0);
}

TEST(LegacyData, ConditionsOutsideTheModelsRangesAreIgnored) {
    ScratchFolder dir;
    LegacyFolderBuilder b = SchoolFolder(dir.path());
    // The seven per-day values land at dayPeriods[1] to [7]. Of the blocks, only (2,3) for the
    // class and (1,15) for the teacher are kept; day 8, period 16, day 0, negative values and
    // period 0 are all dropped.
    b.dayPeriods("初一", {8, 8, 8, 16, 0, 3, 0})
        .blockClass("初一(1)班", 2, 3)
        .blockClass("初一(1)班", 8, 1)
        .blockClass("初一(1)班", 1, 16)
        .blockClass("初一(1)班", 0, 1)
        .blockClass("初一(1)班", -1, -1)
        .blockTeacher("王芳", 1, 15)
        .blockTeacher("王芳", 7, 0)
        .placement("初一", "语文", 1, 1, kGradeNever)
        .placement("初一", "语文", 1, 15, kGradeNever)
        .placement("初一", "语文", 2, 2, 9)
        .dayText("初一", "语文", 3, "作文课")
        .dayText("初一", "语文", 8, "越界");
    SchoolModel m;
    ASSERT_TRUE(OpenLegacyFolder(m, b.write()).ok());

    const Grade& g = *m.FindGrade("初一");
    EXPECT_EQ(g.dayPeriods[1], 8);
    EXPECT_EQ(g.dayPeriods[4], 8) << "16 is ignored: the school's week stays";
    EXPECT_EQ(g.dayPeriods[6], 3);
    EXPECT_EQ(g.dayPeriods[7], 0);

    const SchoolClass& c = *m.FindClass("初一(1)班");
    EXPECT_EQ(blockedSlots(c.slotState), 1);
    EXPECT_EQ(c.slotState.at(2, 3), kSlotBlocked);
    const Teacher& wang = *m.FindTeacher("王芳");
    EXPECT_EQ(blockedSlots(wang.slotState), 1);
    EXPECT_EQ(wang.slotState.at(1, 15), kSlotBlocked);

    const CourseHours& cat = *FindCatalogueCourse(*m.FindGrade("初一"), "语文");
    EXPECT_EQ(cat.slotQuality.at(1, 1), kGradeNever);
    EXPECT_EQ(cat.slotQuality.at(2, 2), kQualityNotSet) << "a value no grade has";
    EXPECT_EQ(cat.dayTexts[3], "作文课");
    // What the user set for the grade's course holds in each of its classes.
    for (const char* name : {"初一(1)班", "初一(2)班"}) {
        const CourseHours& e = *FindCourseHours(*m.FindClass(name), "语文");
        EXPECT_EQ(e.slotGrade.at(1, 1), kGradeNever) << name;
        EXPECT_EQ(e.slotQuality.at(1, 1), kGradeNever) << name;
    }
}

TEST(LegacyData, AFolderWithoutTheSchoolFileReadsNothing) {
    ScratchFolder dir;
    LegacyFolderBuilder b(dir.path());
    b.grade("初一", 2).course("初一", "语文", 5).teacher("王芳").write();
    SchoolModel m;
    // Without School.data nothing is read: no grade or teacher is created from the other files,
    // and ReadLegacyFolder and a missing folder fail the same way.
    EXPECT_FALSE(ReadLegacyData(m, dir.path()).ok());
    EXPECT_TRUE(m.grades.empty());
    EXPECT_TRUE(m.teachers.empty());
    EXPECT_FALSE(ReadLegacyFolder(m, dir.path()).ok());
    EXPECT_FALSE(ReadLegacyData(m, dir / "no such folder").ok());
}

TEST(LegacyData, SchoolValuesOutsideTheirRangeFallBack) {
    struct Case {
        int days, periods, wantDays, wantPeriods;
    };
    // Days outside 1 to 7 fall back to 5 and periods outside 1 to 15 fall back to 7, each on its
    // own: {6, 0} keeps 6 days and gets 7 periods, and {1, 16} keeps 1 day.
    const Case cases[] = {{7, 15, 7, 15}, {0, 7, 5, 7}, {8, 6, 5, 6}, {6, 0, 6, 7}, {1, 16, 1, 7}, {-3, -3, 5, 7}};
    for (const Case& k : cases) {
        ScratchFolder dir;
        LegacyFolderBuilder(dir.path()).school("一中", k.days, k.periods).write();
        SchoolModel m;
        ASSERT_TRUE(ReadLegacyData(m, dir.path()).ok());
        EXPECT_EQ(m.info.daysPerWeek, k.wantDays) << k.days;
        EXPECT_EQ(m.info.periodsPerDay, k.wantPeriods) << k.periods;
        EXPECT_TRUE(m.info.segmentsConsistent());
    }
}

TEST(LegacyData, DamagedRecordsAreSkippedAndACutRecordEndsTheFile) {
    ScratchFolder dir;
    LegacyFolderBuilder b(dir.path());
    // Grades with INT_MAX or -4 classes are skipped, as are courses with NaN, -1 or 1e30 hours or
    // capacity 99; INT_MIN double periods leave consecutive at 0, and the 200-character name is
    // written into a 36-byte field.
    b.school("一中", 5, 7)
        .grade("初一", 1)
        .grade("巨大", std::numeric_limits<int>::max())
        .grade("负数", -4)
        .course("初一", "语文", std::numeric_limits<float>::quiet_NaN())
        .course("初一", "数学", -1)
        .course("初一", "物理", 1e30f)
        .course("初一", "化学", 2, 1, 99)
        .course("初一", "英语", 3)
        .doublePeriods("初一", "英语", std::numeric_limits<int>::min())
        .teacher(std::string(200, 'x'))
        .raw("Grade.data", std::string(259, '\x7f'))    // a cut record at the end
        .raw("Teacher.data", std::string(76, '\xff'));  // texts without a terminator
    SchoolModel m;
    // A Grade.data record is 260 bytes, so 259 more bytes form a cut record that ends the file
    // without failing the read. The 76 bytes of 0xff are one whole Teacher.data record with no
    // zero in its texts, and each of the two records makes a teacher.
    ASSERT_TRUE(ReadLegacyData(m, b.write()).ok());
    ASSERT_EQ(m.grades.size(), 1u);
    EXPECT_EQ(m.classes.size(), 1u);
    const Grade& g = *m.FindGrade("初一");
    ASSERT_EQ(g.courses.size(), 1u);
    EXPECT_EQ(g.courses[0].course, "英语");
    EXPECT_EQ(g.courses[0].consecutive, 0);
    EXPECT_EQ(m.teachers.size(), 2u);
    // The name field is 36 bytes and 35 characters come back.
    EXPECT_EQ(m.teachers[1].name, std::string(35, 'x')) << "a text ends with its field";
}

// Random bytes in every file of a folder never crash the readers, and every
// timetable keeps a right count of its filled cells.
TEST(LegacyData, RandomFilesNeverCrash) {
    const char* files[] = {"School.data",    "Grade.data",     "CouHour.data", "Course.data", "Teacher.data",
                           "TcWork.data",    "Reject.data",    "LinkCou.data", "ComCls.data", "ClsCons.data",
                           "TcCons.data",    "CouProp.data",   "WeekCon.data", "ClsTab.data", "TcTab.data",
                           "BufferTab.data", "HandArrTab.data"};
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(20240305);
    for (int round = 0; round < 40; ++round) {
        ScratchFolder dir;
        LegacyFolderBuilder b(dir.path());
        b.school("一中", 5, 7).grade("初一", 2).course("初一", "语文", 5).teacher("王芳");
        for (const char* f : files) {
            // Each file gets up to 1999 bytes, and one byte in four is 0 to 7, so zeros that end
            // texts and small day, period and count values turn up often.
            std::string bytes(rng() % 2000, '\0');
            for (char& ch : bytes) ch = static_cast<char>(rng() % 4 == 0 ? rng() % 8 : rng());
            // raw appends after the valid records already added, so School.data, Grade.data,
            // Course.data and Teacher.data each start well formed.
            b.raw(f, bytes);
        }
        b.write();
        // Whether the read succeeds or fails does not matter here; the test only needs it to
        // return and leave consistent counts.
        SchoolModel m;
        (void)ReadLegacyFolder(m, dir.path());
        // count() must agree with a recount of the filled cells, whatever was read.
        for (const auto& c : m.classes) ASSERT_EQ(c.timetable.count(), c.timetable.countFilled()) << c.name;
        for (const auto& t : m.teachers) ASSERT_EQ(t.timetable.count(), t.timetable.countFilled()) << t.name;
        EXPECT_LE(m.mergedGroups.rowCount(), MergedGroupTable::kMaxRowsInUse);
    }
}

TEST(LegacyData, MergedGroupsStopAtTheTablesLastRow) {
    ScratchFolder dir;
    LegacyFolderBuilder b(dir.path());
    b.school("一中", 5, 7);
    // There are 130 records for a table whose rows run from 1 to 127, so records past the 127th
    // are dropped; row 127 holds the 127th record, 教师126, because i starts at 0.
    for (int i = 0; i < 130; ++i) b.merged("教师" + std::to_string(i), "音乐", {"初一(1)班"});
    SchoolModel m;
    ASSERT_TRUE(ReadLegacyData(m, b.write()).ok());
    EXPECT_EQ(m.mergedGroups.rowCount(), 127);
    EXPECT_EQ(m.mergedGroups.at(127, 0), "教师126");
}

TEST(LegacyData, AFolderNamingEndlessTeachersCreatesNoMoreThanASchoolCanHave) {
    ScratchFolder dir;
    LegacyFolderBuilder b(dir.path());
    b.school("一中", 5, 7).teacher("王芳");
    // Every name is unknown, so each cell would create a teacher from its timetable.
    for (std::size_t i = 0; i < kMaxLegacyTeachers + 50; ++i)
        b.teacherCell("教师" + std::to_string(i), 1, 1, "初一(1)班:语文");
    SchoolModel m;
    ASSERT_TRUE(ReadLegacyFolder(m, b.write()).ok());
    // The total stops at kMaxLegacyTeachers, and 王芳 from Teacher.data is among them.
    EXPECT_EQ(m.teachers.size(), kMaxLegacyTeachers);
    EXPECT_NE(m.FindTeacher("王芳"), nullptr);
}

TEST(LegacyData, WorkDaysSetTheWeekAndAreWrittenToTheFolder) {
    ScratchFolder dir;
    SchoolModel m;
    ASSERT_TRUE(m.AddGrade("初一", 1).ok());
    // 6 days and 9 periods are in range, so the model, the grade's days and the file change
    // together.
    ASSERT_TRUE(SetWorkDays(m, dir.path(), 6, 9).ok());
    EXPECT_EQ(m.info.daysPerWeek, 6);
    EXPECT_EQ(m.info.periodsPerDay, 9);
    EXPECT_TRUE(m.info.segmentsConsistent());
    // Day 6 gets the 9 periods and day 7, outside the week, gets 0.
    EXPECT_EQ(m.grades[0].dayPeriods[6], 9);
    EXPECT_EQ(m.grades[0].dayPeriods[7], 0);
    std::ifstream in(dir / "WorkDays.data", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // WorkDays.data is two 4-byte little-endian integers, days then periods.
    EXPECT_EQ(bytes, std::string("\x06\0\0\0\x09\0\0\0", 8));

    // 8 days or 0 periods fail before anything in the model changes.
    EXPECT_FALSE(SetWorkDays(m, dir.path(), 8, 9).ok());
    EXPECT_FALSE(SetWorkDays(m, dir.path(), 5, 0).ok());
    EXPECT_EQ(m.info.daysPerWeek, 6) << "refused values change nothing";
}

// A folder with timetables: two lessons, of which one is also a fixed
// lesson, an odd/even pair fixed for two teachers, pending lessons.
LegacyFolderBuilder TimetableFolder(const fs::path& dir) {
    LegacyFolderBuilder b(dir);
    // Of the cells, only the class's (1,1) and (1,2) and 钱七's (3,3) are kept; the day-8 cell, the
    // period-16 cell and the cell for the class 初三(1)班 are not. Of the pending slots 3, 35 and 0,
    // only 3 is kept.
    b.school("一中", 5, 7)
        .grade("初一", 1)
        .course("初一", "语文", 5)
        .course("初一", "数学", 4)
        .course("初一", "音乐(单周)", 0.5f, 0)
        .course("初一", "美术(双周)", 0.5f, 0)
        .teacher("王芳")
        .teacher("李强")
        .classCell("初一(1)班", 1, 1, "王芳:语文")
        .classCell("初一(1)班", 1, 2, "王芳:语文")
        .classCell("初一(1)班", 8, 1, "王芳:语文")
        .classCell("初三(1)班", 1, 1, "王芳:语文")
        .teacherCell("王芳", 1, 1, "初一(1)班:语文")
        .teacherCell("钱七", 3, 3, "初一(1)班:体育")
        .teacherCell("钱七", 3, 16, "初一(1)班:体育")
        .fixedLesson("初一(1)班", 1, 1, "王芳:语文")
        .fixedLesson("初一(1)班", 2, 2, "李强:数学")
        .fixedLesson("初一(1)班", 3, 1, "张三-音乐(单周):李四-美术(双周)")
        .pending("初一(1)班", 3, "李强:数学")
        .pending("初一(1)班", 35, "李强:数学")
        .pending("初一(1)班", 0, "李强:数学");
    return b;
}

TEST(LegacyTimetables, OpeningAFolderReadsTimetablesAndFixedLessons) {
    ScratchFolder dir;
    SchoolModel m;
    ASSERT_TRUE(OpenLegacyFolder(m, TimetableFolder(dir.path()).write()).ok());
    const SchoolClass& c = *m.FindClass("初一(1)班");

    EXPECT_EQ(c.timetable.at(1, 2), "王芳:语文");
    EXPECT_EQ(c.timetable.at(2, 2), "李强:数学");
    // There are four lessons: 语文 at (1,1) and (1,2) from the timetable, with (1,1) also fixed,
    // plus the fixed 数学 at (2,2) and the odd/even pair at (3,1).
    EXPECT_EQ(c.timetable.count(), 4);
    EXPECT_EQ(c.fixedLessons.count(), 3);
    EXPECT_EQ(FindCourseHours(c, "语文")->placed, 2) << "a fixed lesson read with the timetable counts once";
    EXPECT_EQ(FindCourseHours(c, "数学")->placed, 1);
    // The pair at (3,1) places one lesson of each of its two courses and gives 张三 and 李四 each a
    // timetable entry.
    EXPECT_EQ(FindCourseHours(c, "音乐(单周)")->placed, 1);
    EXPECT_EQ(FindCourseHours(c, "美术(双周)")->placed, 1);

    EXPECT_EQ(c.slotState.at(2, 2), kSlotFixed);
    // Only fixed lessons mark a slot fixed; (1,2) is a plain timetable lesson.
    EXPECT_EQ(c.slotState.at(1, 2), kSlotFree);
    const Teacher& li = *m.FindTeacher("李强");
    EXPECT_EQ(li.slotState.at(2, 2), kSlotFixed);
    EXPECT_EQ(li.timetable.at(2, 2), "初一(1)班:数学");
    EXPECT_EQ(m.FindTeacher("张三")->timetable.at(3, 1), "初一(1)班:音乐(单周)");
    EXPECT_EQ(m.FindTeacher("李四")->timetable.at(3, 1), "初一(1)班:美术(双周)");

    const Teacher& qian = *m.FindTeacher("钱七");
    EXPECT_EQ(qian.code, "001") << "created by its timetable";
    // 钱七's period-16 cell is dropped, leaving one lesson.
    EXPECT_EQ(qian.timetable.count(), 1);

    EXPECT_EQ(GetPending(c, 3), "李强:数学");
    EXPECT_EQ(PendingCount(c), 1);
    for (const auto& t : m.teachers) EXPECT_EQ(t.timetable.count(), t.timetable.countFilled()) << t.name;
}

TEST(LegacyTimetables, EachReaderSaysWhetherItsFileOpened) {
    ScratchFolder dir;
    // Only School.data and Grade.data exist, so each timetable reader reports a missing file.
    LegacyFolderBuilder(dir.path()).school("一中", 5, 7).grade("初一", 1).write();
    SchoolModel m;
    ASSERT_TRUE(ReadLegacyData(m, dir.path()).ok());
    EXPECT_FALSE(ReadLegacyFixedLessons(m, dir.path()).ok());
    EXPECT_FALSE(ReadLegacyClassTimetables(m, dir.path()).ok());
    EXPECT_FALSE(ReadLegacyTeacherTimetables(m, dir.path()).ok());
    EXPECT_FALSE(ReadLegacyPending(m, dir.path()).ok());
    // A second builder writes into the same folder, and write() leaves School.data and Grade.data
    // in place.
    LegacyFolderBuilder(dir.path())
        .pending("初一(1)班", 34, "王芳:语文")
        .classCell("初一(1)班", 1, 1, "王芳:语文")
        .write();
    EXPECT_TRUE(ReadLegacyClassTimetables(m, dir.path()).ok());
    EXPECT_EQ(GetPending(*m.FindClass("初一(1)班"), 34), "王芳:语文")
        << "the class timetable brings its pending lessons";
}

TEST(LegacyTimetables, AnImportedFolderSavesAsAProjectThatReadsBackTheSame) {
    ScratchFolder dir;
    // The project is saved under the folder's own name 学校, and saved.path is what gets loaded.
    LegacyFolderBuilder b = SchoolFolder(dir / "学校");
    b.classCell("初一(1)班", 1, 1, "王芳:语文")
        .fixedLesson("初一(2)班", 2, 2, "赵六:数学")
        .blockClass("初一(1)班", 5, 7);
    SchoolModel imported;
    ASSERT_TRUE(OpenLegacyFolder(imported, b.write()).ok());
    const ArchiveResult saved = SaveProject(imported, dir / "学校");
    ASSERT_TRUE(saved) << saved.reason;
    SchoolModel loaded;
    ASSERT_TRUE(LoadProject(loaded, saved.path)) << "the project file reads back";
    EXPECT_EQ(FindCourseHours(*loaded.FindClass("初一(1)班"), "语文")->teacher, "王芳");
    EXPECT_EQ(FindCourseHours(*loaded.FindClass("初一(1)班"), "语文")->consecutive, 2);
    // The placed count of 1 comes from the fixed lesson alone.
    EXPECT_EQ(FindCourseHours(*loaded.FindClass("初一(2)班"), "数学")->placed, 1);
    EXPECT_EQ(loaded.FindClass("初一(1)班")->slotState.at(5, 7), kSlotBlocked);
    EXPECT_EQ(loaded.teachers.size(), imported.teachers.size());
}

}  // namespace
}  // namespace kestrin
