// The import's checks and messages: a workbook typed by hand (saved by
// LibreOffice in both formats) with deliberate faults, and small workbooks
// that each break one rule.
#include "data_workbook_fixture.h"

#include "exchange/data_workbook.h"
#include "support/scratch_folder.h"
#include "support/scripted_prompter.h"
#include "workbook/workbook_io.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kestrin {
namespace {

using spreadsheet::Sheet;
using spreadsheet::Workbook;
using testing::RecordingProgress;
using testing::ScriptedPrompter;

// The hand workbook has no pending-lessons sheet, so this message is among its prompts. The empty
// workbook in MissingSheetsAreNamedWhereTheUserMustKnow never gets it, because no class timetable
// is read there.
const std::string kNoPendingSheet =
    "在你指定的excel表格中没有发现【待排课】表，请确认你要加载的数据是经过砚川排课软件保存的数据。";
// A workbook made by hand has none of the settings sheets an export appends.
const std::string kNoSettingsSheets =
    "工作簿中没有【课程同步】【排课选项】【课程最大排课次数】【教师最大排课次数】【排课特征】表，这些排课设置取了默认"
    "值";

// The parameter is a fixture file name, so every expectation below runs once for each format
// listed in the instantiation at the end of the test.
class HandWorkbook : public ::testing::TestWithParam<const char*> {};

TEST_P(HandWorkbook, ImportsWithTheMessagesOfItsFaults) {
    SchoolModel m;
    ScriptedPrompter prompter;
    RecordingProgress progress;
    // The faults only produce prompts: the import still reports success and keeps what it could
    // read.
    ASSERT_TRUE(
        ImportDataWorkbook(m, std::string(KESTRIN_DATA_WORKBOOK_FIXTURES) + "/" + GetParam(), prompter, progress));
    // The prompts come in reading order: a bracket stripped from a grade name, a grade with no
    // classes, a teacher-sheet class that does not exist, the missing pending sheet, the defaulted
    // settings, and the closing message.
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{
                                    "年级表中的年级名称：高一理含有括号，系统已经自动为你去掉括号，",
                                    "高三的班级数小于等于0，请修改数据后重新导入数据",
                                    "在教师任课表中的班级名称：高三(1)班不存在，班级名称格式为：年级名称+(序号)+班。"
                                    "比如一年级(3)班。请修改数据后重新导入。",
                                    kNoPendingSheet,
                                    kNoSettingsSheets,
                                    "数据导入结束",
                                }));
    EXPECT_EQ(m.info.schoolName, "砚川实验学校");
    EXPECT_EQ(m.info.term, 1);
    // The grade whose class count is 0 or less is dropped (see the check on the third grade
    // below), which leaves two; the second keeps its name without the brackets.
    ASSERT_EQ(m.grades.size(), 2u);
    EXPECT_EQ(m.grades[1].name, "高一理");
    EXPECT_EQ(m.classes.size(), 3u);
    EXPECT_FALSE(m.FindGrade("高三"));

    SchoolClass& c1 = *m.FindClass("初一(1)班");
    SchoolClass& science = *m.FindClass("高一理(1)班");
    // A teacher cell holding 0 means no teacher, whether the cell is a number or text. A 0 inside
    // a longer name is kept.
    EXPECT_EQ(FindCourseHours(*m.FindClass("初一(2)班"), "数学")->teacher, "") << "the number 0 is no teacher";
    EXPECT_EQ(FindCourseHours(science, "数学")->teacher, "") << "the text 0 is no teacher";
    EXPECT_EQ(FindCourseHours(science, "语文")->teacher, "李10") << "a 0 inside a name stays";
    EXPECT_EQ(FindCourseHours(science, "体育"), nullptr) << "an empty hours cell gives no entry";
    // Slot (5, 7) is blocked even though the constraint sheet wrote the class name with full-width
    // brackets.
    EXPECT_EQ(c1.slotState.at(5, 7), kSlotBlocked) << "full-width brackets of a class name";

    // The fixed lesson over the master sheet's cell: counted once, locked in class and teacher.
    EXPECT_EQ(c1.fixedLessons.at(1, 2), "王芳:语文");
    // The fixed lesson is also on the master timetable at the same cell, yet the count stays 2, so
    // the lesson is not added twice.
    EXPECT_EQ(c1.timetable.count(), 2);
    EXPECT_EQ(c1.slotState.at(1, 2), kSlotFixed);
    EXPECT_EQ(m.FindTeacher("王芳")->slotState.at(1, 2), kSlotFixed);
    EXPECT_EQ(FindCourseHours(c1, "语文")->placed, 1);
    EXPECT_EQ(FindCourseHours(c1, "数学")->placed, 1);
    EXPECT_EQ(FindCourseHours(c1, "数学")->slotGrade.at(1, 1), kGradeNever);

    // Each teacher went in front of the list: the sheet's last comes first.
    std::vector<std::string> teachers;
    // Each teacher is pushed to the front as it is read, so this order is the teacher sheet's
    // order reversed.
    for (const Teacher& t : m.teachers) teachers.push_back(t.name);
    EXPECT_EQ(teachers, (std::vector<std::string>{"刘洋", "张伟", "李10", "王芳"}));
    EXPECT_EQ(m.FindTeacher("王芳")->locked, 1);
    // The exclusion holds in both directions.
    EXPECT_EQ(m.FindTeacher("王芳")->excludedTeacher, "张伟");
    EXPECT_EQ(m.FindTeacher("张伟")->excludedTeacher, "王芳");
    EXPECT_EQ(m.mergedGroups.rowCount(), 1);
    ASSERT_EQ(m.rooms.size(), 1u);
    EXPECT_EQ(m.rooms[0].courses, std::vector<std::string>{"体育"});
}

INSTANTIATE_TEST_SUITE_P(BothFormats, HandWorkbook, ::testing::Values("hand_workbook.xls", "hand_workbook.xlsx"));

// A workbook built in memory, read with the import's sheet readers.
struct Reading {
    SchoolModel model;
    ScriptedPrompter prompter;
    RecordingProgress progress;
    explicit Reading(const Workbook& wb) { ReadDataWorkbook(model, wb, prompter, progress); }
    bool told(const std::string& text) const {
        const auto t = prompter.texts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
};

// The smallest workbook that makes a school: calendar, one grade of one class.
Workbook minimalWorkbook() {
    // Row 1 of the info sheet holds the calendar from column 3. Column 4 is periods per day (7),
    // which must equal the segment sum that follows (4 + 3 + 0).
    Workbook wb;
    Sheet* info = wb.addSheet("学校信息");
    const double calendar[] = {5, 7, 4, 3, 0, 0};
    for (int i = 0; i < 6; ++i) info->setNumber(1, 3 + i, calendar[i]);
    Sheet* grades = wb.addSheet("年级");
    grades->setText(1, 0, "初一");
    grades->setNumber(1, 1, 1);
    Sheet* days = wb.addSheet("课时");
    days->setText(1, 0, "初一");
    Sheet* hours = wb.addSheet("课程");
    // The hours sheet names the class in the header row at column 3. Row 1 gives that class 5
    // hours of one course, with 1 in column 1.
    hours->setText(0, 3, "初一(1)班");
    hours->setNumber(1, 1, 1);
    hours->setText(1, 2, "语文");
    hours->setNumber(1, 3, 5);
    // The evening and early sheets are empty, but their presence alone keeps the missing-sheet
    // prompts away.
    wb.addSheet("晚课时");
    wb.addSheet("早课时");
    return wb;
}

TEST(DataWorkbookImport, MissingSheetsAreNamedWhereTheUserMustKnow) {
    // With an empty workbook every required sheet is named once, and the settings come from the
    // defaults.
    const Reading r{Workbook()};
    EXPECT_EQ(r.prompter.texts(),
              (std::vector<std::string>{
                  "在你指定的excel表格中没有发现【学校信息】表，请确认你要加载的数据是经过砚川排课软件保存的数据。",
                  "在你指定的excel表格中没有发现【年级】表，请确认你要加载的数据是经过砚川排课软件保存的数据。",
                  "在你指定的excel表格中没有发现【课时】表，请确认你要加载的数据是经过砚川排课软件保存的数据。",
                  "在你指定的excel表格中没有发现周课时表，请确认你要加载的数据是经过砚川排课软件保存的数据。",
                  "在你指定的excel表格中没有发现晚课时表，请确认你要加载的数据是经过砚川排课软件保存的数据。",
                  "在你指定的excel表格中没有发现早课时表，请确认你要加载的数据是经过砚川排课软件保存的数据。",
                  kNoSettingsSheets,
              }))
        << "no class timetable read, so no word about the pending lessons";
}

TEST(DataWorkbookImport, DayPeriodsAndCalendarAreChecked) {
    Workbook wb = minimalWorkbook();
    // Periods per day becomes 8, while the segments still add up to 7. The whole calendar is
    // refused and periodsPerDay keeps its default of 7.
    wb.findSheet("学校信息")->setNumber(1, 4, 8);  // 8 periods a day, but 4 + 3 in the segments
    Sheet* days = wb.findSheet("课时");
    // The grade's three day values show three outcomes. 6 is kept. -2 is refused with a message,
    // because its minus sign is not a digit. 40 is more than 15 and reads as 0 with no message.
    days->setNumber(1, 1, 6);
    days->setNumber(1, 2, -2);
    days->setNumber(1, 3, 40);
    // A grade on the periods sheet that the grade sheet lacks gets the mismatch message.
    days->setText(2, 0, "初二");
    const Reading r(wb);
    EXPECT_TRUE(r.told("每天的上课节数必须等于上午节数加下午节数加晚上节数，请修改"));
    EXPECT_TRUE(r.told("课时表中：初一中的周课时数：-2含有阿拉伯数字以外的字符，系统无法识别，请修改数据后重新导入。"));
    EXPECT_TRUE(r.told("课时表中的初二和年级表中的年级名称不一致，请修改数据后重新导入。"));
    EXPECT_EQ(r.model.info.periodsPerDay, 7) << "the refused calendar leaves the defaults";
    const Grade& g = r.model.grades[0];
    EXPECT_EQ(g.dayPeriods[1], 6);
    EXPECT_EQ(g.dayPeriods[2], 0);
    EXPECT_EQ(g.dayPeriods[3], 0) << "more than 15 periods are ignored";
}

TEST(DataWorkbookImport, CountsAndHoursBeyondAnySchoolAreRefused) {
    Workbook wb = minimalWorkbook();
    Sheet* grades = wb.findSheet("年级");
    grades->setText(2, 0, "初二");
    // 1e12 does not fit an integer and reads as 0, so it gets the "0 or fewer classes" message. 51
    // is refused as more than 50.
    grades->setNumber(2, 1, 1e12);
    grades->setText(3, 0, "初三");
    grades->setNumber(3, 1, 51);
    Sheet* hours = wb.findSheet("课程");
    hours->setText(2, 2, "数学");
    // An hours value of 1e30 produces no course entry. The 5 hours of the other course are kept.
    hours->setNumber(2, 3, 1e30);
    const Reading r(wb);
    EXPECT_TRUE(r.told("初二的班级数小于等于0，请修改数据后重新导入数据")) << "a count beyond any integer reads as 0";
    EXPECT_TRUE(r.told("初三的班级数大于50，请修改数据后重新导入数据"));
    EXPECT_EQ(r.model.classes.size(), 1u);
    EXPECT_EQ(FindCourseHours(r.model.classes[0], "数学"), nullptr);
    EXPECT_EQ(FindCourseHours(r.model.classes[0], "语文")->weeklyHours, 5);
}

TEST(DataWorkbookImport, RowsOutsideTheWeekArePassedOver) {
    Workbook wb = minimalWorkbook();
    Sheet* blocks = wb.addSheet("班级课表约束");
    Sheet* fixed = wb.addSheet("手工预排");
    Sheet* features = wb.addSheet("课程特征");
    // Only {2, 3} falls inside the week. The other pairs each break a bound: day 0, day 8, period
    // 0, period 15, or a negative day with a huge period.
    const int slots[][2] = {{0, 1}, {8, 1}, {1, 0}, {1, 15}, {-3, 99999}, {2, 3}};
    int row = 1;
    for (const auto& s : slots) {
        blocks->setText(row, 0, "初一(1)班");
        blocks->setText(row, 1, std::to_string(s[0]));
        blocks->setText(row, 2, std::to_string(s[1]));
        fixed->setText(row, 0, "初一(1)班");
        fixed->setNumber(row, 1, s[0]);
        // The fixed lesson moves from period 3 to 4, so it does not land on the slot blocked at
        // (2, 3) and both can be checked.
        fixed->setNumber(row, 2, s[1] == 3 ? 4 : s[1]);
        fixed->setText(row, 3, "王芳:语文");
        features->setText(row, 0, "初一(1)班");
        features->setText(row, 1, "语文");
        features->setNumber(row, 2, s[0]);
        features->setNumber(row, 3, s[1]);
        features->setText(row, 4, "适合");
        ++row;
    }
    const Reading r(wb);
    const SchoolClass& c = r.model.classes[0];
    // Only the fixed lesson in range reaches the timetable, so the count is 1.
    EXPECT_EQ(c.timetable.count(), 1);
    EXPECT_EQ(c.fixedLessons.at(2, 4), "王芳:语文");
    EXPECT_EQ(c.slotState.at(2, 3), kSlotBlocked);
    int blocked = 0, set = 0;
    // The scan includes index 0 and both maxima, so a row written to any edge cell would also be
    // counted.
    for (int d = 0; d <= kMaxDays; ++d)
        for (int p = 0; p <= kMaxPeriods; ++p) {
            blocked += c.slotState.at(d, p) == kSlotBlocked ? 1 : 0;
            // The quality grid has fewer columns than the slot grid, so only columns below
            // kCourseGridCols are read there.
            if (p < kCourseGridCols) set += c.mainCourses[0].slotQuality.at(d, p) != kQualityNotSet ? 1 : 0;
        }
    EXPECT_EQ(blocked, 1);
    EXPECT_EQ(set, 1);
    EXPECT_EQ(r.model.FindTeacher("王芳")->slotState.at(2, 4), kSlotFixed) << "the fixed lesson's teacher is created";
}

// The CSV file is refused by its extension before any read and ends with the normal closing step.
// The broken and missing files fail in the reader and end with the error step. In every case the
// school's classes stay unchanged and exactly one prompt is shown.
TEST(DataWorkbookImport, OnlyWorkbookFilesAreReadAndAFailedReadKeepsTheSchool) {
    testing::ScratchFolder dir;
    // The temporary stream writes and closes the file at the end of the statement, before the
    // import opens it.
    std::ofstream(dir / "broken.xls") << "not a workbook";
    std::ofstream(dir / "data.csv") << "学校名称\n";
    struct Case {
        const char* file;
        const char* lastStep;
        const char* message;
    };
    const Case cases[] = {
        {"data.csv", "数据导入结束", "只能导入扩展名为.xls或.xlsx的Excel工作簿"},
        {"broken.xls", "数据导入出错", "无法读取工作簿"},
        {"missing.xlsx", "数据导入出错", "无法读取工作簿"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SchoolModel m = testing::RichSchool();
        const std::size_t classes = m.classes.size();
        ScriptedPrompter prompter;
        RecordingProgress progress;
        EXPECT_FALSE(ImportDataWorkbook(m, dir / c.file, prompter, progress));
        EXPECT_EQ(m.classes.size(), classes);
        ASSERT_EQ(prompter.log.size(), 1u);
        EXPECT_NE(prompter.log[0].text.find(c.message), std::string::npos) << prompter.log[0].text;
        EXPECT_EQ(progress.steps, (std::vector<std::pair<int, std::string>>{{100, c.lastStep}}));
    }
}

}  // namespace
}  // namespace kestrin
