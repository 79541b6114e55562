/*
 * Tests the binary project archive: encoding and decoding RichSchool, the derived state rebuilt on
 * load, the rename section and file-name rules, saving to disk, and how damaged or truncated input
 * is handled. Models are compared through their JSON with teacher codes removed. Damaged archives
 * come from HandWrittenArchive with one section replaced, so each case breaks a single rule while
 * the rest of the file stays valid. Other cases place out-of-range records in a valid file, and
 * loading must skip those records instead of failing.
 */
#include "editing/open_project.h"
#include "persist/archive_fixture.h"
#include "persist/model_json.h"
#include "persist/project_archive.h"

#include "model/cell_ops.h"
#include "support/school_builder.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kestrin {
namespace {

namespace fs = std::filesystem;
using testing::HandWrittenArchive;
using testing::RichSchool;

// The JSON of a model with teacher codes left out (the file does not keep them).
nlohmann::ordered_json comparable(const SchoolModel& m) {
    auto j = ModelToJson(m);
    for (auto& t : j["teachers"]) t.erase("code");
    return j;
}

// A failed decode is a non-fatal expectation carrying the reason, so the caller still gets the
// model back. withRenames says whether the bytes hold the rename section.
SchoolModel decoded(const std::string& bytes, bool withRenames = true) {
    SchoolModel m;
    const ArchiveResult r = DecodeProject(m, bytes, withRenames);
    EXPECT_TRUE(r.ok) << r.reason;
    return m;
}

// Loading reverses the teacher list, so the first re-encoding differs from the original bytes. A
// second load restores the order, which gives bytes identical to the first encoding and a model
// equal apart from codes.
TEST(ProjectArchive, RoundTripKeepsEveryFieldAndGivesTheSameBytesEveryOtherTime) {
    const SchoolModel original = RichSchool();
    const std::string first = EncodeProject(original);
    const SchoolModel once = decoded(first);
    const std::string second = EncodeProject(once);
    EXPECT_NE(first, second) << "the teacher order flips at each load";
    const SchoolModel twice = decoded(second);
    EXPECT_EQ(EncodeProject(twice), first);
    EXPECT_EQ(comparable(twice), comparable(original));
}

TEST(ProjectArchive, LoadReversesTheTeacherOrder) {
    const SchoolModel original = RichSchool();
    const SchoolModel once = decoded(EncodeProject(original));
    ASSERT_EQ(once.teachers.size(), original.teachers.size());
    const std::size_t n = original.teachers.size();
    // Teacher i after one load is original teacher n - 1 - i, so index 0 holds the original last
    // teacher.
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(once.teachers[i].name, original.teachers[n - 1 - i].name);
    const SchoolModel twice = decoded(EncodeProject(once));
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(twice.teachers[i].name, original.teachers[i].name);
}

TEST(ProjectArchive, LoadingRebuildsTheDerivedState) {
    const SchoolModel m = decoded(EncodeProject(RichSchool()));
    const SchoolClass& c1 = *m.FindClass("初一(1)班");
    const CourseHours& chinese = *FindCourseHours(c1, "语文");
    // Counters follow the final early and evening periods.
    EXPECT_EQ(chinese.placed, 1);
    // With 9 periods a day, period 1 is early and period 9 is evening. The 语文 lessons at periods
    // 2, 1 and 9 therefore count once each, as placed, earlyPlaced and eveningPlaced.
    EXPECT_EQ(chinese.earlyPlaced, 1);
    EXPECT_EQ(chinese.eveningPlaced, 1);
    EXPECT_EQ(FindCourseHours(c1, "数学")->placed, 1) << "fixed lesson";
    EXPECT_EQ(FindCourseHours(c1, "音乐(单周)")->placed, 1) << "both halves of a fixed pair";
    EXPECT_EQ(FindCourseHours(c1, "美术(双周)")->placed, 1);
    // What the user set survives the regeneration of the defaults.
    EXPECT_EQ(chinese.slotGrade.at(1, 3), kGradeNever);
    EXPECT_EQ(chinese.slotQuality.at(1, 1), kGradeFair);
    EXPECT_EQ(chinese.maxPerDay[2], 3);
    EXPECT_EQ(chinese.slotGrade.at(2, 1), kGradeGood) << "early band regenerated with early hours";
    // 1 + 4 + 3 + 1 from the fixture's calendar.
    EXPECT_EQ(m.info.periodsPerDay, 9);
    // The fixed 数学 lesson at day 5, period 2 marks that slot fixed both for the class and for its
    // teacher 李强.
    EXPECT_EQ(c1.slotState.at(5, 2), kSlotFixed);
    EXPECT_EQ(m.FindTeacher("李强")->slotState.at(5, 2), kSlotFixed);
    EXPECT_EQ(PendingCount(*m.FindClass("初一(2)班")), 20);
    EXPECT_EQ(m.FindClass("实验班")->renameRecord, "初二(1)班:实验班");
    EXPECT_EQ(FindCourseHours(*m.FindClass("实验班"), "英语")->earlyHours, 1.5f);
    EXPECT_EQ(FindCourseHours(c1, "音乐(单周)")->weeklyHours, 0.5f);
    EXPECT_NE(m.FindTeacher("吴𠀀"), nullptr) << "a character outside GBK is not lost";
    // Every grid keeps a right count of its filled cells.
    for (const auto& c : m.classes) EXPECT_EQ(c.timetable.count(), c.timetable.countFilled()) << c.name;
    for (const auto& t : m.teachers) EXPECT_EQ(t.timetable.count(), t.timetable.countFilled()) << t.name;
}

// An old data folder may give a grade fewer periods on one day than the
// school has; the project file keeps the grade's own counts.
TEST(ProjectArchive, AGradesOwnPeriodsPerDayAreKept) {
    SchoolModel original = RichSchool();
    Grade& g = original.grades[0];
    g.dayPeriods[3] = 4;
    g.dayPeriods[6] = 2;  // a Saturday morning beyond the school's five days
    const SchoolModel read = decoded(EncodeProject(original));
    const Grade& back = *read.FindGrade(g.name);
    for (int d = 1; d <= kMaxDays; ++d) EXPECT_EQ(back.dayPeriods[d], g.dayPeriods[d]) << "day " << d;
    EXPECT_EQ(read.grades[1].dayPeriods, original.grades[1].dayPeriods);
}

// Column 5 lies beyond the four columns written per row, so it reads empty.
TEST(ProjectArchive, SyncTableIsWrittenCellByCell) {
    const std::string bytes = EncodeProject(RichSchool());
    const SchoolModel m = decoded(bytes);
    EXPECT_EQ(m.syncGroups.rowCount(), 3);
    EXPECT_EQ(m.syncGroups.at(3, 4), "数学");
    EXPECT_EQ(m.syncGroups.at(3, 5), "");
}

TEST(ProjectArchive, OldNamesAreReadWithoutTheRenameSection) {
    SchoolModel plain = testing::SchoolBuilder().grade("初一", 1).course("初一", "语文", 5).build();
    std::string bytes = EncodeProject(plain);
    // Sections 1..3 take 4 + 16 + 4 + (1 + 4 + 4) bytes ("初一" is 4 bytes in
    // GBK); then comes the rename count.
    const std::size_t renameCount = 4 + 16 + 4 + 9;
    // The four zero bytes at this offset are a rename count of zero. Erasing them gives the layout
    // without that section, which decoding with withRenames false must read to the same model.
    ASSERT_EQ(bytes.substr(renameCount, 4), std::string(4, '\0'));
    bytes.erase(renameCount, 4);
    EXPECT_EQ(comparable(decoded(bytes, false)), comparable(decoded(EncodeProject(plain))));
}

// Only the last extension of the file name itself is replaced: 学校.qvtb and 2026.春季.xls lose
// theirs. .hidden and the dots in .local or data.d are left alone.
TEST(ProjectArchive, NameRulesLookAtTheFileNameOnly) {
    const std::pair<const char*, const char*> saveNames[] = {
        {"学校", "学校.qvtbx"},
        {"学校.qvtb", "学校.qvtbx"},
        {"2026.春季.xls", "2026.春季.qvtbx"},
        {".hidden", ".hidden.qvtbx"},
        {"/home/u/.local/share/学校", "/home/u/.local/share/学校.qvtbx"},
        {"/data.d/学校", "/data.d/学校.qvtbx"},
    };
    for (const auto& [in, out] : saveNames) EXPECT_EQ(ProjectFileName(in).string(), out) << in;

    // The rename section is expected only when the file name ends in the .qvtbx extension. A bare
    // .qvtbx name does not count, and neither does a directory with that name.
    const std::pair<const char*, bool> renames[] = {
        {"a.qvtbx", true}, {"a.qvtb", false}, {".qvtbx", false}, {"/x.qvtbx/a.qvtb", false}};
    for (const auto& [name, expected] : renames) EXPECT_EQ(HasRenameSection(name), expected) << name;
}

// SaveProject adds .qvtbx to the given path and returns the path it wrote.
TEST(ProjectArchive, SaveWritesTheFileAndNeverLeavesHalfAFile) {
    testing::ScratchFolder dir;
    const SchoolModel m = RichSchool();
    const ArchiveResult saved = SaveProject(m, dir / "学校");
    ASSERT_TRUE(saved.ok) << saved.reason;
    EXPECT_EQ(saved.path, dir / "学校.qvtbx");
    SchoolModel loaded;
    ASSERT_TRUE(LoadProject(loaded, saved.path).ok);
    EXPECT_EQ(loaded.teachers.size(), m.teachers.size());

    // A save that cannot replace its target says why and keeps what was there.
    fs::create_directories(dir / "占用.qvtbx");
    // The target path is a directory, so the save cannot replace it. The result carries a reason,
    // and the directory stays where it was.
    const ArchiveResult blocked = SaveProject(m, dir / "占用");
    EXPECT_FALSE(blocked.ok);
    EXPECT_FALSE(blocked.reason.empty());
    EXPECT_TRUE(fs::is_directory(dir / "占用.qvtbx"));
    // Any entry left behind whose name starts with a dot fails this check.
    for (const auto& entry : fs::directory_iterator(dir / ""))
        EXPECT_NE(entry.path().filename().string()[0], '.') << "no temporary file left";

    // A model with no grades is refused, and no file is made.
    SchoolModel noGrades;
    const ArchiveResult nothing = SaveProject(noGrades, dir / "空");
    EXPECT_FALSE(nothing.ok);
    EXPECT_FALSE(fs::exists(dir / "空.qvtbx"));
}

// Damaged files: each fails with a reason and leaves an empty model.
TEST(ProjectArchive, DamagedFilesAreRefusedWithAReason) {
    // count(n) makes a section writer that writes only the count n.
    auto count = [](int n) { return [n](ByteWriter& w) { w.writeInt(n); }; };
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Version, calendar and one grade whose name claims 2^31-1 bytes.
    std::string hugeText = HandWrittenArchive().substr(0, 4 + 16 + 4);
    hugeText += std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7);
    // Each case breaks one rule: 8 days, 15 periods a day, a negative morning, 257 grades, 51 or 0
    // classes, a huge or negative count, 15 evening periods, an 8 in section 31, or 128 merged
    // rows.
    const Case cases[] = {
        {"empty file", ""},
        {"version 0", HandWrittenArchive({{1, count(0)}})},
        {"negative version", HandWrittenArchive({{1, count(-5)}})},
        {"eight days", HandWrittenArchive({{2,
                                            [](ByteWriter& w) {
                                                for (int v : {8, 7, 4, 3}) w.writeInt(v);
                                            }}})},
        {"fifteen periods", HandWrittenArchive({{2,
                                                 [](ByteWriter& w) {
                                                     for (int v : {5, 15, 4, 3}) w.writeInt(v);
                                                 }}})},
        {"negative morning", HandWrittenArchive({{2,
                                                  [](ByteWriter& w) {
                                                      for (int v : {5, 7, -1, 3}) w.writeInt(v);
                                                  }}})},
        {"257 grades", HandWrittenArchive({{3, count(257)}})},
        {"51 classes", HandWrittenArchive({{3,
                                            [](ByteWriter& w) {
                                                w.writeInt(1);
                                                w.writeText("初一");
                                                w.writeInt(51);
                                            }}})},
        {"no classes", HandWrittenArchive({{3,
                                            [](ByteWriter& w) {
                                                w.writeInt(1);
                                                w.writeText("初一");
                                                w.writeInt(0);
                                            }}})},
        {"2^31-1 catalogue courses", HandWrittenArchive({{6, count(0x7FFFFFFF)}})},
        {"negative pending count", HandWrittenArchive({{20, count(-1)}})},
        {"text longer than the file", hugeText},
        {"fifteen evening periods", HandWrittenArchive({{30,
                                                         [](ByteWriter& w) {
                                                             for (int v : {1, 15, 0}) w.writeInt(v);
                                                         }}})},
        {"day longer than 14 periods", HandWrittenArchive({{31,
                                                            [](ByteWriter& w) {
                                                                for (int v : {1, 8, 0}) w.writeInt(v);
                                                            }}})},
        {"128 merged rows", HandWrittenArchive({{12,
                                                 [](ByteWriter& w) {
                                                     w.writeInt(128);
                                                     for (int i = 0; i < 128 * 7; ++i) w.writeText("");
                                                 }}})},
    };
    // Decoding into RichSchool rather than into an empty model shows that a failed load also
    // clears what was already there.
    for (const Case& c : cases) {
        SchoolModel m = RichSchool();
        const ArchiveResult r = DecodeProject(m, c.bytes, true);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_FALSE(r.reason.empty()) << c.name;
        EXPECT_TRUE(m.grades.empty() && m.teachers.empty() && m.classes.empty()) << c.name;
    }
}

// From n = 0, an empty input, up to one byte short of the whole file, every prefix must fail with
// a reason.
TEST(ProjectArchive, EveryTruncationOfAGoodFileIsRefused) {
    const std::string bytes = EncodeProject(RichSchool());
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        SchoolModel m;
        const ArchiveResult r = DecodeProject(m, std::string_view(bytes).substr(0, n), true);
        ASSERT_FALSE(r.ok) << "cut at " << n;
        ASSERT_FALSE(r.reason.empty()) << "cut at " << n;
    }
}

TEST(ProjectArchive, RecordsOutsideTheModelsRangesAreSkipped) {
    // Replacements are found by section number, so their order in this list does not matter.
    const std::string bytes = HandWrittenArchive({
        {13,
         [](ByteWriter& w) {
             // Of the six blocked slots, only (2, 3) is in range, and the check below finds
             // exactly one blocked slot.
             const std::pair<int, int> slots[] = {{0, 1}, {8, 1}, {1, 0}, {1, 15}, {-7, 3}, {2, 3}};
             w.writeInt(6);
             for (auto [d, p] : slots) {
                 w.writeText("初一(1)班");
                 w.writeInt(d);
                 w.writeInt(p);
             }
         }},
        {19,
         [](ByteWriter& w) {
             w.writeInt(3);
             // Only (1, 2) is in range, which leaves one filled cell for 初一(2)班.
             for (auto [d, p] : {std::pair{9, 1}, std::pair{1, 99}, std::pair{1, 2}}) {
                 w.writeText("初一(2)班");
                 w.writeInt(d);
                 w.writeInt(p);
                 w.writeText("王芳:语文");
             }
         }},
        {20,
         [](ByteWriter& w) {
             // i % 40 spreads the records over slots 0 to 39. The count of 12000 is accepted, but
             // only slots 1 to 34 can hold records, so 34 remain.
             w.writeInt(12000);  // a big school may keep more than 10000 pending lessons
             for (int i = 0; i < 12000; ++i) {
                 w.writeText("初一(1)班");
                 w.writeInt(i % 40);
                 w.writeText("李强:数学");
             }
         }},
        {27,
         [](ByteWriter& w) {
             w.writeInt(3);
             // Each record has an index or value out of range (index 7, index -1, value 16), so
             // none lands and 王芳 keeps 14 for every day.
             for (auto [i, v] : {std::pair{7, 3}, std::pair{-1, 3}, std::pair{2, 16}}) {
                 w.writeText("王芳");
                 w.writeInt(i);
                 w.writeInt(v);
             }
         }},
        {18,
         [](ByteWriter& w) {
             // This timetable cell names 王芳, who has no record yet, so the load creates her with
             // code "001".
             w.writeInt(1);
             w.writeText("王芳");
             w.writeInt(1);
             w.writeInt(2);
             w.writeText("初一(2)班:语文");
         }},
        {29,
         [](ByteWriter& w) {
             // Four records carry (1, 1) and three out-of-range positions. The remaining sixteen
             // sit at (2, 2) with empty text, and the row count comes out as 2.
             w.writeInt(20);
             for (auto [r, c] : {std::pair{1, 1}, std::pair{200, 1}, std::pair{1, 11}, std::pair{0, 2}}) {
                 w.writeInt(r);
                 w.writeInt(c);
                 w.writeText("初一(1)班");
             }
             for (int i = 4; i < 20; ++i) {
                 w.writeInt(2);
                 w.writeInt(2);
                 w.writeText("");
             }
         }},
    });
    SchoolModel m;
    const ArchiveResult r = DecodeProject(m, bytes, true);
    ASSERT_TRUE(r.ok) << r.reason;
    const SchoolClass& c1 = *m.FindClass("初一(1)班");
    int blocked = 0;
    for (int d = 0; d <= kMaxDays; ++d)
        for (int p = 0; p <= kMaxPeriods; ++p) blocked += c1.slotState.at(d, p) == kSlotBlocked ? 1 : 0;
    EXPECT_EQ(blocked, 1);
    EXPECT_EQ(c1.slotState.at(2, 3), kSlotBlocked);
    EXPECT_EQ(m.FindClass("初一(2)班")->timetable.countFilled(), 1);
    EXPECT_EQ(PendingCount(c1), 34);
    const Teacher& t = *m.FindTeacher("王芳");  // created by its timetable cell
    EXPECT_EQ(t.code, "001");
    EXPECT_EQ(t.maxPerDay, (std::array<int, 7>{14, 14, 14, 14, 14, 14, 14}));
    EXPECT_EQ(m.syncGroups.rowCount(), 2);
    EXPECT_EQ(m.syncGroups.at(1, 1), "初一(1)班");
}

}  // namespace
}  // namespace kestrin
