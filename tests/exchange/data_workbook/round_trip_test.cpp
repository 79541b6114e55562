// A school written to a data workbook and read back is the same school,
// apart from what the workbook does not carry; the progress steps of both
// commands end at 100.
#include "data_workbook_fixture.h"

#include "editing/open_project.h"
#include "exchange/data_workbook.h"
#include "reports/conflict_check.h"
#include "reports/reference_check.h"
#include "rules/counting.h"
#include "support/school_builder.h"
#include "support/scratch_folder.h"
#include "support/scripted_prompter.h"
#include "workbook/workbook_io.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kestrin {
namespace {

using testing::RecordingProgress;
using testing::ScriptedPrompter;

// The count below checks a precondition: class 3 has exactly one fixed lesson marked as the
// odd-week half of a pair, so the round trip covers such a pair.
TEST(DataWorkbookRoundTrip, ExportThenImportGivesTheSameSchool) {
    const SchoolModel original = testing::RichSchool();
    int fixedPairs = 0;
    for (int d = 1; d <= kMaxDays; ++d)
        for (int p = 1; p <= kMaxUsablePeriods; ++p)
            fixedPairs += original.classes[3].fixedLessons.at(d, p).find("(单周)") != std::string::npos ? 1 : 0;
    ASSERT_EQ(fixedPairs, 1) << "the school has a fixed odd/even-week pair";
    testing::ScratchFolder dir;
    ScriptedPrompter exportPrompter;
    RecordingProgress exportProgress;
    // The path has no extension, and the export writes it with .xls appended.
    const auto written = ExportDataWorkbook(original, dir / "data", exportPrompter, exportProgress);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, dir / "data.xls");
    EXPECT_EQ(exportPrompter.texts(), std::vector<std::string>{"导出到excel结束"});

    // The same workbook read from .xls and from .xlsx.
    const auto loaded = spreadsheet::loadWorkbook(*written);
    ASSERT_TRUE(loaded) << loaded.error;
    ASSERT_TRUE(spreadsheet::saveWorkbook(*loaded.workbook, dir / "data.xlsx", spreadsheet::FileFormat::Xlsx));
    SchoolModel expected = original;
    // The original has slot (2, 15) set, but period 15 is not written, so the imported school has
    // it free.
    expected.classes[2].slotState.at(2, 15) = kSlotFree;  // only periods 1..14 are carried
    // Every loader puts each new teacher in front, so the list comes back
    // reversed, as from a project file.
    RecordList<Teacher> reversed;
    for (const Teacher& t : original.teachers) reversed.pushFront(t);
    expected.teachers = reversed;
    for (const char* name : {"data.xls", "data.xlsx"}) {
        SCOPED_TRACE(name);
        // The import starts from a generated one-grade school, and the comparison passes only if
        // that school is fully replaced rather than merged.
        SchoolModel imported = testing::GenerateSchool({.grades = 1, .classesPerGrade = 1});  // replaced
        ScriptedPrompter prompter;
        RecordingProgress progress;
        ASSERT_TRUE(ImportDataWorkbook(imported, dir / name, prompter, progress));
        EXPECT_EQ(prompter.texts(), std::vector<std::string>{"数据导入结束"});
        // Differences returns an empty string when the two schools match on what it compares.
        EXPECT_EQ(testing::Differences(expected, imported), "");
        EXPECT_EQ(CheckReferences(imported), std::vector<std::string>{});
    }
}

// The carried dump with each class's entries in name order and without the
// catalogue capacities: the workbook keeps neither the order of a class's
// entries nor a catalogue capacity of its own.
nlohmann::ordered_json EntriesByName(const SchoolModel& m) {
    // Each class's main and minor course lists are sorted by course name, and the capacity field
    // is removed from every grade catalogue course, so the comparison ignores entry order and
    // catalogue capacity.
    nlohmann::ordered_json j = testing::CarriedDump(m);
    for (auto& c : j["classes"])
        for (const char* list : {"mainCourses", "minorCourses"})
            std::sort(c[list].begin(), c[list].end(),
                      [](const auto& a, const auto& b) { return a["course"] < b["course"]; });
    for (auto& g : j["grades"])
        for (auto& course : g["courses"]) course.erase("capacity");
    return j;
}

// The demo school through .xls and .xlsx: the same school, its references
// sound and no clash, its name, year and term included.
TEST(DataWorkbookRoundTrip, TheDemoComesBackWhole) {
    SchoolModel demo;
    ASSERT_TRUE(LoadProject(demo, KESTRIN_DEMO_PROJECT).ok);
    ASSERT_EQ(CheckReferences(demo), std::vector<std::string>{});
    // The demo project is given a school name, a school year and a term, so the test can check
    // that those three fields come back.
    demo.info.schoolName = "砚川第一中学";
    demo.info.schoolYear = "2026-2027";
    demo.info.term = 1;
    testing::ScratchFolder dir;
    ScriptedPrompter prompter;
    RecordingProgress progress;
    ASSERT_TRUE(ExportDataWorkbook(demo, dir / "demo", prompter, progress));
    const auto loaded = spreadsheet::loadWorkbook(dir / "demo.xls");
    ASSERT_TRUE(loaded) << loaded.error;
    ASSERT_TRUE(spreadsheet::saveWorkbook(*loaded.workbook, dir / "demo.xlsx", spreadsheet::FileFormat::Xlsx));
    SchoolModel expected = demo;
    RecordList<Teacher> reversed;
    for (const Teacher& t : demo.teachers) reversed.pushFront(t);
    expected.teachers = reversed;
    for (const char* name : {"demo.xls", "demo.xlsx"}) {
        SCOPED_TRACE(name);
        SchoolModel imported;
        ScriptedPrompter told;
        ASSERT_TRUE(ImportDataWorkbook(imported, dir / name, told, progress));
        EXPECT_EQ(testing::Differences(EntriesByName(expected), EntriesByName(imported)), "");
        EXPECT_EQ(imported.info.schoolName, "砚川第一中学");
        EXPECT_EQ(imported.info.schoolYear, "2026-2027");
        EXPECT_EQ(imported.info.term, 1);
        EXPECT_EQ(CheckReferences(imported), std::vector<std::string>{});
        // The check passes if the result is anything other than a clash.
        EXPECT_NE(CheckConflicts(imported, false, nullptr).result, kClashes);
    }
}

// Every cell of every sheet with `from` written as `to` (a hand-edited workbook).
void Rewrite(spreadsheet::Workbook& book, const std::string& from, const std::string& to) {
    // Number cells and cells without `from` are skipped, so their kind and content stay as they
    // were.
    for (int i = 0; i < book.sheetCount(); ++i) {
        spreadsheet::Sheet& s = *book.sheet(i);
        for (int r = 0; r < s.rowCount(); ++r)
            for (int c = 0; c < s.columnCount(); ++c) {
                std::string text = s.text(r, c);
                if (s.kind(r, c) == spreadsheet::CellKind::Number || text.find(from) == std::string::npos) continue;
                // Searching again from at + to.size() steps past the text just inserted, so a `to`
                // that contains `from` is not rewritten again.
                for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
                    text.replace(at, from.size(), to);
                s.setText(r, c, text);
            }
    }
}

// A teacher's name padded with a half-width blank on some sheets and the
// full-width blank schools use on others, or broken over two lines, reads as
// the one teacher on every sheet: the same school, no clash, no dangling name.
TEST(DataWorkbookRoundTrip, NamesPaddedWithBlanksOnAnySheetReadAsOneName) {
    const SchoolModel original = testing::RichSchool();
    testing::ScratchFolder dir;
    ScriptedPrompter prompter;
    RecordingProgress progress;
    ASSERT_TRUE(ExportDataWorkbook(original, dir / "data", prompter, progress));
    auto loaded = spreadsheet::loadWorkbook(dir / "data.xls");
    ASSERT_TRUE(loaded) << loaded.error;
    const std::string name = original.teachers[0].name;
    // The name is split after its first 3 bytes. That is one character when the name starts with a
    // CJK character in UTF-8.
    ASSERT_GT(name.size(), 3u);
    const std::string head = name.substr(0, 3), tail = name.substr(3);
    // The escaped blank is inserted into every occurrence of the name on every sheet.
    Rewrite(*loaded.workbook, name, head + "\xE3\x80\x80" + tail);
    spreadsheet::Sheet& teachers = *loaded.workbook->findSheet("教师");
    // On the teacher sheet the same name gets a plain space and a trailing newline instead. The
    // name therefore appears in three spellings across the workbook.
    for (int r = 1; r < teachers.rowCount(); ++r)
        if (teachers.text(r, 0) == head + "\xE3\x80\x80" + tail) teachers.setText(r, 0, head + " " + tail + "\n");
    SchoolModel expected = original;
    RecordList<Teacher> reversed;
    for (const Teacher& t : original.teachers) reversed.pushFront(t);
    expected.teachers = reversed;
    expected.classes[2].slotState.at(2, 15) = kSlotFree;
    for (auto format : {spreadsheet::FileFormat::Xls, spreadsheet::FileFormat::Xlsx}) {
        const auto file = dir / (format == spreadsheet::FileFormat::Xls ? "padded.xls" : "padded.xlsx");
        // The same edited workbook is saved in each format and read back.
        ASSERT_TRUE(spreadsheet::saveWorkbook(*loaded.workbook, file, format));
        SchoolModel imported;
        ScriptedPrompter told;
        ASSERT_TRUE(ImportDataWorkbook(imported, file, told, progress));
        EXPECT_EQ(told.texts(), std::vector<std::string>{"数据导入结束"}) << file;
        EXPECT_EQ(testing::Differences(expected, imported), "") << file;
        EXPECT_EQ(CheckReferences(imported), std::vector<std::string>{}) << file;
        EXPECT_NE(CheckConflicts(imported, false, nullptr).result, kClashes) << file;
    }
}

// Two different names on the teacher sheet that read alike once the blanks
// are gone: the import says so and keeps both teachers.
TEST(DataWorkbookRoundTrip, TwoNamesThatReadAlikeAreToldAndKeptApart) {
    testing::SchoolBuilder b;
    // The two teacher names differ by a single blank. Each gets its own lessons, a fixed lesson, a
    // pending lesson and a blocked slot, so that mixing them up would show.
    b.grade("初一", 2).course("初一", "语文", 5).teacher("刘伟").teacher("刘 伟");
    b.teach("初一(1)班", "语文", "刘伟").teach("初一(2)班", "语文", "刘 伟");
    // Each keeps their own lessons, fixed lesson, pending lesson and blocked slot.
    b.lesson("初一(1)班", 1, 1, "语文").lesson("初一(2)班", 1, 1, "语文");
    b.fixedLesson("初一(2)班", 2, 2, "语文").pending("初一(2)班", "刘 伟:语文");
    b.blockTeacher("刘 伟", 5, 7);
    const SchoolModel original = b.build();
    testing::ScratchFolder dir;
    ScriptedPrompter prompter;
    RecordingProgress progress;
    ASSERT_TRUE(ExportDataWorkbook(original, dir / "t", prompter, progress));
    SchoolModel imported;
    ScriptedPrompter told;
    ASSERT_TRUE(ImportDataWorkbook(imported, dir / "t.xls", told, progress));
    ASSERT_EQ(imported.teachers.size(), 2u);
    EXPECT_EQ(FindCourseHours(*imported.FindClass("初一(1)班"), "语文")->teacher, "刘伟");
    EXPECT_EQ(FindCourseHours(*imported.FindClass("初一(2)班"), "语文")->teacher, "刘 伟");
    ASSERT_GE(told.log.size(), 2u);
    // The first prompt warns that the two names read alike and names them both, while the import
    // keeps them as separate teachers.
    EXPECT_NE(told.log[0].text.find("已按原样作为不同的教师导入"), std::string::npos) << told.log[0].text;
    EXPECT_NE(told.log[0].text.find("“刘 伟”与“刘伟”"), std::string::npos) << told.log[0].text;
    EXPECT_EQ(CheckReferences(imported), std::vector<std::string>{});
    SchoolModel expected = original;
    RecordList<Teacher> reversed;
    for (const Teacher& t : original.teachers) reversed.pushFront(t);
    expected.teachers = reversed;
    EXPECT_EQ(testing::Differences(expected, imported), "");
    EXPECT_NE(CheckConflicts(imported, false, nullptr).result, kClashes);
}

// Names that are hard on files and sheets — slashes, dots, reserved device
// names, brackets, long names — come back as they were, in both formats.
TEST(DataWorkbookRoundTrip, HostileNamesComeBackAsTheyWere) {
    testing::SchoolBuilder b;
    // Slashes, dots and brackets appear in grade, class, course, teacher, room and school names.
    // Teacher names also include device names such as CON and NUL.txt, and "..".
    b.grade("高/一", 2).course("高/一", "信息/技术", 2, 0).course("高/一", "C++.语言", 3);
    b.teach("高/一(1)班", "信息/技术", "CON").teach("高/一(2)班", "信息/技术", "..");
    b.teach("高/一(1)班", "C++.语言", "NUL.txt").teach("高/一(2)班", "C++.语言", "王/芳(大)");
    b.lesson("高/一(1)班", 1, 1, "信息/技术").lesson("高/一(2)班", 1, 2, "C++.语言");
    SchoolModel original = b.build();
    original.info.schoolName = "砚川/第一中学.";
    ScriptedPrompter p;
    PublicRoom* room = original.AddRoom("机房.1/AUX", 1);
    room->classes = {"高/一(1)班"};
    room->courses = {"信息/技术"};
    // Capacity 1 is set on both the catalogue course and every class entry. The import takes a
    // course's capacity from a class entry, so both must agree for the schools to match.
    for (Grade& g : original.grades)
        if (CourseHours* c = FindCatalogueCourse(g, "信息/技术")) c->capacity = 1;
    for (SchoolClass& c : original.classes)
        if (CourseHours* e = FindCourseHours(c, "信息/技术")) e->capacity = 1;
    ASSERT_EQ(CheckReferences(original), std::vector<std::string>{});

    testing::ScratchFolder dir;
    RecordingProgress progress;
    ASSERT_TRUE(ExportDataWorkbook(original, dir / "hostile", p, progress));
    const auto loaded = spreadsheet::loadWorkbook(dir / "hostile.xls");
    ASSERT_TRUE(loaded) << loaded.error;
    ASSERT_TRUE(spreadsheet::saveWorkbook(*loaded.workbook, dir / "hostile.xlsx", spreadsheet::FileFormat::Xlsx));
    SchoolModel expected = original;
    RecordList<Teacher> reversed;
    for (const Teacher& t : original.teachers) reversed.pushFront(t);
    expected.teachers = reversed;
    for (const char* name : {"hostile.xls", "hostile.xlsx"}) {
        SCOPED_TRACE(name);
        SchoolModel imported;
        ScriptedPrompter told;
        ASSERT_TRUE(ImportDataWorkbook(imported, dir / name, told, progress));
        EXPECT_EQ(testing::Differences(expected, imported), "");
        EXPECT_EQ(CheckReferences(imported), std::vector<std::string>{});
        EXPECT_NE(CheckConflicts(imported, false, nullptr).result, kClashes);
    }
}

// Teachers whose names hold blanks, even nothing but blanks, do not end the
// teacher list; what cannot come back is named. A course's capacity is the
// one of the first class that has it, not the grade catalogue's.
TEST(DataWorkbookRoundTrip, TeachersAfterABlankNameAndEntryCapacitiesComeBack) {
    testing::SchoolBuilder b;
    b.grade("初一", 2).course("初一", "语文", 5).course("初一", "体育", 2, 0);
    std::vector<std::string> names;
    for (int i = 1; i <= 8; ++i) names.push_back("教师" + std::to_string(i));
    // Ten names in total: the eight numbered teachers, one made only of blanks at index 3, and one
    // padded and split by blanks at index 6.
    names.insert(names.begin() + 3, "   ");
    names.insert(names.begin() + 6, " 王 芳");
    for (const std::string& n : names) b.teacher(n);
    // The blank-only teacher teaches class 2 and has a placed lesson at (2, 3), so the test can
    // see what happens to that teacher's lessons.
    b.teach("初一(1)班", "语文", "教师1").teach("初一(2)班", "语文", "   ").lesson("初一(2)班", 2, 3, "语文");
    SchoolModel original = b.build();
    // The entries get capacity 2 while the catalogue keeps 0. The import is expected to read 2 for
    // every class.
    for (SchoolClass& c : original.classes) FindCourseHours(c, "体育")->capacity = 2;  // the catalogue keeps 0

    testing::ScratchFolder dir;
    ScriptedPrompter prompter;
    RecordingProgress progress;
    ASSERT_TRUE(ExportDataWorkbook(original, dir / "t", prompter, progress));
    SchoolModel imported;
    ASSERT_TRUE(ImportDataWorkbook(imported, dir / "t.xls", prompter, progress));
    // Nine come back: the blank-only name is not imported, and the padded name loses its blanks.
    EXPECT_EQ(imported.teachers.size(), names.size() - 1);
    for (int i = 1; i <= 8; ++i) EXPECT_NE(imported.FindTeacher("教师" + std::to_string(i)), nullptr) << i;
    EXPECT_NE(imported.FindTeacher("王芳"), nullptr) << "names lose their blanks";
    const auto told = std::find_if(prompter.log.begin(), prompter.log.end(),
                                   [](const auto& e) { return e.text.find("没有导入") != std::string::npos; });
    ASSERT_NE(told, prompter.log.end());
    // The prompt that lists names not imported quotes the blank-only name exactly.
    EXPECT_NE(told->text.find("“   ”"), std::string::npos) << told->text;
    for (const SchoolClass& c : imported.classes) EXPECT_EQ(FindCourseHours(c, "体育")->capacity, 2) << c.name;
    // The lessons of the teacher passed over stay, without a teacher.
    const SchoolClass* second = imported.FindClass("初一(2)班");
    ASSERT_NE(second, nullptr);
    const CourseHours* chinese = FindCourseHours(*second, "语文");
    ASSERT_NE(chinese, nullptr);
    EXPECT_EQ(chinese->weeklyHours, 5.0f);
    EXPECT_EQ(chinese->teacher, "");
    // The number of placed lessons is the same, so the lesson of the dropped teacher is still
    // counted.
    EXPECT_EQ(TallyLessons(imported).placed, TallyLessons(original).placed);
    EXPECT_EQ(CheckReferences(imported), std::vector<std::string>{});
}

// The settings sheets after the data sheets: a school's synchronised courses,
// options, maxima and placement grades come back; a workbook without those
// sheets keeps the defaults and says so.
TEST(DataWorkbookRoundTrip, SchedulingSettingsComeBackAndTheirAbsenceIsTold) {
    SchoolModel original = testing::RichSchool();
    ASSERT_GT(original.syncGroups.rowCount(), 0);
    // Every setting below differs from its default, so each one has to be carried for the full
    // comparison to pass: options, backup folder, teacher and entry maxima, a placement grade
    // without a characteristic, catalogue order and a catalogue placement grade.
    original.options = {QualityMode::HighPrecision, ProgressMode::Prefer, ConcentrateMode::Concentrate, 7,
                        AmPmMode::Avoid};
    original.backupFolder = "/srv/备份";
    original.teachers[0].maxPerDay[1] = 3;
    original.teachers[0].maxPerPeriod[4] = 1;
    CourseHours& e = original.classes[1].mainCourses[0];
    e.maxPerDay[2] = 1;
    e.slotGrade.at(3, 4) = kGradeNever;  // a grade set without a characteristic
    std::swap(original.grades[0].courses[0], original.grades[0].courses[1]);
    original.grades[0].courses[1].slotGrade.at(1, 2) = kGradeWorst;

    testing::ScratchFolder dir;
    ScriptedPrompter prompter;
    RecordingProgress progress;
    ASSERT_TRUE(ExportDataWorkbook(original, dir / "s", prompter, progress));
    SchoolModel imported;
    ASSERT_TRUE(ImportDataWorkbook(imported, dir / "s.xls", prompter, progress));
    RecordList<Teacher> reversed;
    for (const Teacher& t : original.teachers) reversed.pushFront(t);
    SchoolModel expected = original;
    expected.teachers = reversed;
    expected.classes[2].slotState.at(2, 15) = kSlotFree;  // only periods 1..14 are carried
    // The comparison uses the full model dump rather than the carried one, with only the teacher
    // codes left out.
    auto full = [](const SchoolModel& m) {
        auto j = ModelToJson(m);
        for (auto& t : j["teachers"]) t.erase("code");
        return j;
    };
    EXPECT_EQ(testing::Differences(full(expected), full(imported)), "");

    auto book = spreadsheet::loadWorkbook(dir / "s.xls");
    ASSERT_TRUE(book) << book.error;
    // The workbook is rebuilt without the options and features sheets. Only number and text cells
    // are copied.
    spreadsheet::Workbook without(spreadsheet::FileFormat::Xls);
    for (int i = 0; i < book.workbook->sheetCount(); ++i) {
        const spreadsheet::Sheet& sheet = *book.workbook->sheet(i);
        if (sheet.name() == "排课选项" || sheet.name() == "排课特征") continue;
        spreadsheet::Sheet& copy = *without.addSheet(sheet.name());
        for (int r = 0; r < sheet.rowCount(); ++r)
            for (int c = 0; c < sheet.columnCount(); ++c) {
                if (sheet.kind(r, c) == spreadsheet::CellKind::Number)
                    copy.setNumber(r, c, sheet.number(r, c));
                else if (sheet.kind(r, c) == spreadsheet::CellKind::Text)
                    copy.setText(r, c, sheet.text(r, c));
            }
    }
    ASSERT_TRUE(spreadsheet::saveWorkbook(without, dir / "old.xls"));
    ScriptedPrompter told;
    SchoolModel defaults;
    ASSERT_TRUE(ImportDataWorkbook(defaults, dir / "old.xls", told, progress));
    // The message names only the two sheets that were removed. The synchronised courses still come
    // back from the sheet that was kept.
    EXPECT_EQ(told.texts(), (std::vector<std::string>{"工作簿中没有【排课选项】【排课特征】表，这些排课设置取了默认值",
                                                      "数据导入结束"}));
    EXPECT_EQ(defaults.options.qualityMode, ScheduleOptions{}.qualityMode);
    EXPECT_EQ(defaults.syncGroups, expected.syncGroups);
}

TEST(DataWorkbookRoundTrip, ProgressStepsRunInOrderAndEndAt100) {
    const SchoolModel school = testing::RichSchool();
    testing::ScratchFolder dir;
    ScriptedPrompter prompter;
    RecordingProgress exported;
    // The path already ends in .xls. The export reports 18 steps, and the pending-lessons step at
    // index 15 is at 99.
    ASSERT_TRUE(ExportDataWorkbook(school, dir / "p.xls", prompter, exported));
    ASSERT_EQ(exported.steps.size(), 18u);
    EXPECT_EQ(exported.steps.front(), std::make_pair(10, std::string("学校信息保存中,请稍等......")));
    EXPECT_EQ(exported.steps[15], std::make_pair(99, std::string("待排课数据保存中,请稍等......")));
    EXPECT_EQ(exported.steps.back(), std::make_pair(100, std::string("数据保存结束")));

    SchoolModel model;
    RecordingProgress imported;
    ASSERT_TRUE(ImportDataWorkbook(model, dir / "p.xls", prompter, imported));
    // The import reports 20 steps, with the pending-lessons step at index 15 at 98. The loop below
    // checks that the percentages never go down.
    ASSERT_EQ(imported.steps.size(), 20u);
    EXPECT_EQ(imported.steps[15], std::make_pair(98, std::string("开始导入待排课数据，请稍等...")));
    EXPECT_EQ(imported.steps.back(), std::make_pair(100, std::string("数据导入结束")));
    for (std::size_t i = 1; i < imported.steps.size(); ++i)
        EXPECT_LE(imported.steps[i - 1].first, imported.steps[i].first) << i;
}

TEST(DataWorkbookRoundTrip, CancelledExportWritesNothingAndEnds) {
    ScriptedPrompter prompter;
    RecordingProgress progress;
    // An empty path counts as a cancelled export. It returns false, shows no prompt and reports
    // only the closing step at 100.
    EXPECT_FALSE(ExportDataWorkbook(testing::RichSchool(), {}, prompter, progress));
    EXPECT_TRUE(prompter.log.empty());
    EXPECT_EQ(progress.steps, (std::vector<std::pair<int, std::string>>{{100, "数据保存结束"}}));
}

}  // namespace
}  // namespace kestrin
