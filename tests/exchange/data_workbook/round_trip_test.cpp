// A school written to a data workbook and read back is the same school,
// apart from what the workbook does not carry; the progress steps of both
// commands end at 100.
#include "data_workbook_fixture.h"

#include "exchange/data_workbook.h"
#include "workbook/workbook_io.h"
#include "support/scratch_folder.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::RecordingProgress;
using testing::ScriptedPrompter;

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
    const auto written = ExportDataWorkbook(original, dir / "data", exportPrompter, exportProgress);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, dir / "data.xls");
    EXPECT_EQ(exportPrompter.texts(), std::vector<std::string>{"导出到excel结束"});

    // The same workbook read from .xls and from .xlsx.
    const auto loaded = spreadsheet::loadWorkbook(*written);
    ASSERT_TRUE(loaded) << loaded.error;
    ASSERT_TRUE(spreadsheet::saveWorkbook(*loaded.workbook, dir / "data.xlsx", spreadsheet::FileFormat::Xlsx));
    SchoolModel expected = original;
    expected.classes[2].slotState.at(2, 15) = kSlotFree;  // only periods 1..14 are carried
    // Every loader puts each new teacher in front, so the list comes back
    // reversed, as from a project file.
    RecordList<Teacher> reversed;
    for (const Teacher& t : original.teachers) reversed.pushFront(t);
    expected.teachers = reversed;
    for (const char* name : {"data.xls", "data.xlsx"}) {
        SCOPED_TRACE(name);
        SchoolModel imported = testing::GenerateSchool({.grades = 1, .classesPerGrade = 1});  // replaced
        ScriptedPrompter prompter;
        RecordingProgress progress;
        ASSERT_TRUE(ImportDataWorkbook(imported, dir / name, prompter, progress));
        EXPECT_EQ(prompter.texts(), std::vector<std::string>{"数据导入结束"});
        EXPECT_EQ(testing::Differences(expected, imported), "");
    }
}

TEST(DataWorkbookRoundTrip, ProgressStepsRunInOrderAndEndAt100) {
    const SchoolModel school = testing::RichSchool();
    testing::ScratchFolder dir;
    ScriptedPrompter prompter;
    RecordingProgress exported;
    ASSERT_TRUE(ExportDataWorkbook(school, dir / "p.xls", prompter, exported));
    ASSERT_EQ(exported.steps.size(), 17u);
    EXPECT_EQ(exported.steps.front(), std::make_pair(10, std::string("学校信息保存中,请稍等......")));
    EXPECT_EQ(exported.steps[15], std::make_pair(99, std::string("待排课数据保存中,请稍等......")));
    EXPECT_EQ(exported.steps.back(), std::make_pair(100, std::string("数据保存结束")));

    SchoolModel model;
    RecordingProgress imported;
    ASSERT_TRUE(ImportDataWorkbook(model, dir / "p.xls", prompter, imported));
    ASSERT_EQ(imported.steps.size(), 19u);
    EXPECT_EQ(imported.steps[15], std::make_pair(98, std::string("开始导入待排课数据，请稍等...")));
    EXPECT_EQ(imported.steps.back(), std::make_pair(100, std::string("数据导入结束")));
    for (std::size_t i = 1; i < imported.steps.size(); ++i)
        EXPECT_LE(imported.steps[i - 1].first, imported.steps[i].first) << i;
}

TEST(DataWorkbookRoundTrip, CancelledExportWritesNothingAndEnds) {
    ScriptedPrompter prompter;
    RecordingProgress progress;
    EXPECT_FALSE(ExportDataWorkbook(testing::RichSchool(), {}, prompter, progress));
    EXPECT_TRUE(prompter.log.empty());
    EXPECT_EQ(progress.steps, (std::vector<std::pair<int, std::string>>{{100, "数据保存结束"}}));
}

}  // namespace
}  // namespace kestrin
