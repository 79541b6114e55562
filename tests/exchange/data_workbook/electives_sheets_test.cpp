// Students, choices and teaching classes through the data workbook: a
// sectioned grade comes back the same from .xls and .xlsx, and a sheet
// filled by hand with combinations only is understood.
#include "exchange/electives_sheets.h"
#include "exchange/data_workbook.h"
#include "scheduler/electives_generator.h"
#include "scheduler/school_generator.h"
#include "scheduler/sectioning.h"
#include "support/scratch_folder.h"
#include "support/scripted_prompter.h"
#include "workbook/workbook_io.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

using testing::ScriptedPrompter;

// A sink that drops every progress step.
class NoProgress final : public ProgressSink {
public:
    void post(int, std::optional<std::string>) override {}
};

// One grade of four classes gets 120 elective students and is sectioned. Block slots and a locked
// teaching class are then set by hand, so the round trip also covers those fields.
SchoolModel sectionedSchool() {
    SchoolShape shape;
    shape.grades = 1;
    shape.classesPerGrade = 4;
    SchoolModel m = GenerateSchool(shape);
    AddElectiveStudents(m, 120, 2);
    ApplySectioning(m, SectionStudents(m));
    m.electives.blocks.front().slots = {{1, 2}, {3, 4}};
    m.electives.teachingClasses.front().locked = true;
    return m;
}

TEST(ElectivesSheets, ASectionedGradeComesBackTheSame) {
    const SchoolModel original = sectionedSchool();
    testing::ScratchFolder dir;
    ScriptedPrompter prompter;
    NoProgress progress;
    // The export returns the path it wrote. That .xls is reloaded and saved again as .xlsx, so
    // both formats carry the same content.
    const auto written = ExportDataWorkbook(original, dir / "data", prompter, progress);
    ASSERT_TRUE(written);
    const auto loaded = spreadsheet::loadWorkbook(*written);
    ASSERT_TRUE(loaded) << loaded.error;
    ASSERT_TRUE(spreadsheet::saveWorkbook(*loaded.workbook, dir / "data.xlsx", spreadsheet::FileFormat::Xlsx));
    for (const char* name : {"data.xls", "data.xlsx"}) {
        SchoolModel imported;
        ScriptedPrompter importPrompter;
        // Each format is imported into an empty model with a fresh prompter. The only message
        // expected is the completion text.
        ASSERT_TRUE(ImportDataWorkbook(imported, dir / name, importPrompter, progress));
        EXPECT_EQ(importPrompter.texts(), std::vector<std::string>{"数据导入结束"}) << name;
        EXPECT_EQ(imported.electives, original.electives) << name;
    }
}

TEST(ElectivesSheets, CombinationsAloneAndBadRowsOfAHandMadeSheet) {
    SchoolModel m = sectionedSchool();
    const std::string className = m.classes.front().name;
    spreadsheet::Workbook wb;
    data_workbook::WriteStudentTemplate(wb);
    spreadsheet::Sheet& s = *wb.findSheet(data_workbook::kStudentSheet);
    // Each row r is written to sheet row r + 1, after the template's header, and is reported as
    // row r + 2. For example, 丙 at r = 2 is reported as 第4行. A combination such as 物化生 chooses
    // those three subjects and sets the rest to 学考. Explicit levels fill the six subject columns
    // instead.
    const std::vector<std::vector<std::string>> rows = {
        {"A1", "甲", "女", className, "物化生"},
        {"A2", "乙", "", className, "", "学考", "选考", "学考", "学考", "选考", "选考"},
        {"A3", "丙", "", "没有这个班", "物化生"},
        {"A1", "丁", "", className, "史政地"},
        {"A4", "戊", "", className, "", "选"},
    };
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            s.setText(static_cast<int>(r) + 1, static_cast<int>(c), rows[r][c]);
    // Electives are cleared so that only what the sheet holds is read.
    m.electives.clear();
    ScriptedPrompter prompter;
    data_workbook::ReadElectivesSheets(m, wb, prompter);
    // Only 甲 and 乙 are kept. 丁 repeats 甲's number A1 and is rejected rather than replacing 甲. 戊's
    // level "选" is invalid, and 丙's class does not exist.
    ASSERT_EQ(m.electives.students.size(), 2u);
    using L = ElectiveLevel;
    const std::vector<ElectiveRequest> first = {{"物理", L::kChosen}, {"历史", L::kPass}, {"化学", L::kChosen},
                                                {"生物", L::kChosen}, {"政治", L::kPass}, {"地理", L::kPass}};
    EXPECT_EQ(m.electives.students[0].requests, first);
    // 乙's second level column is 选考, so 历史 is chosen.
    EXPECT_EQ(m.electives.students[1].requests[1], (ElectiveRequest{"历史", L::kChosen}));
    EXPECT_EQ(m.electives.gradeName, m.classes.front().gradeName);
    // Every bad row is reported together in a single message.
    ASSERT_EQ(prompter.texts().size(), 1u);
    for (const char* why : {"第4行：行政班“没有这个班”不存在", "第5行：学号A1重复", "第6行：“选”不是选考或学考"})
        EXPECT_NE(prompter.texts()[0].find(why), std::string::npos) << why;
}

}  // namespace
}  // namespace kestrin
