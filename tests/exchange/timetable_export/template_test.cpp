// Finding, making and completing the timetable template.
#include "common/profile.h"
#include "exchange/template_choice.h"
#include "exchange/template_default.h"
#include "exchange/template_layout.h"
#include "exchange/timetable_export.h"
#include "export_fixture.h"
#include "support/scratch_folder.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kestrin::testing {
namespace {

using namespace kestrin::spreadsheet;

// Builds a calendar with every period in the morning and none in the afternoon, so morningPeriods
// always equals periodsPerDay.
SchoolInfo Calendar(int days, int periods) {
    SchoolInfo info;
    info.daysPerWeek = days;
    info.periodsPerDay = periods;
    info.morningPeriods = periods;
    info.afternoonPeriods = 0;
    return info;
}

// The save is checked with a non-fatal expectation and the path is handed back, so a call can sit
// inline wherever a template location is needed.
std::filesystem::path SaveTemplate(const Workbook& book, const std::filesystem::path& path) {
    EXPECT_TRUE(saveWorkbook(book, path).ok());
    return path;
}

// For 6 days and 8 periods, day d sits in column d + 1 (Monday 2 … Saturday 7) and period p in row
// p + 2 (period 1 row 3 … period 8 row 10); indexes past the calendar read -1.
TEST(TimetableTemplate, DefaultTemplateHasEachDayAndPeriodOfTheSchool) {
    const Workbook book = BuildDefaultTemplate(Calendar(6, 8));
    const Sheet& s = *book.sheet(0);
    EXPECT_EQ(s.name(), "课程表") << "the sheet tab a teacher sees on every exported timetable";
    const TemplateLayout layout = FindTemplateCells(s);
    for (int d = 1; d <= 6; ++d) EXPECT_EQ(layout.dayColumn[d], d + 1) << d;
    EXPECT_EQ(layout.dayColumn[7], -1);
    for (int p = 1; p <= 8; ++p) EXPECT_EQ(layout.periodRow[p], p + 2) << p;
    EXPECT_EQ(layout.periodRow[9], -1);
    // Column 1 holds the times: row 3 is period 1 and row 10 is period 8.
    EXPECT_EQ(s.text(3, 1), "8:30-9:10");
    EXPECT_EQ(s.text(10, 1), "17:00-17:40");
    // The merge found at row 0, column 3 ends at column 7, which is Saturday's column.
    EXPECT_EQ(s.mergeAt(0, 3), (CellRange{0, 0, 0, 7}));
    EXPECT_EQ(s.columnWidth(0), 5);
    EXPECT_EQ(s.columnWidth(8), 13);
    EXPECT_EQ(s.rowHeight(10), 50);
    // Row 5, column 4 is period 3 on day 3, an ordinary lesson cell.
    EXPECT_TRUE(s.format(5, 4).wrap);
    EXPECT_EQ(s.format(5, 4).border(BorderSide::Left).style, BorderStyle::Thin);
}

// A repeated weekday label resolves to the later column (3, not 1), and a numeric cell labels a
// period just as text does. Labels at column 15 or row 50 lie outside the searched area, so day 2
// and period 2 stay -1.
TEST(TimetableTemplate, LaterLabelOverwritesEarlierAndOnlyTheSearchAreaCounts) {
    Workbook book;
    Sheet& s = *book.addSheet("t");
    s.setText(2, 1, "星期一");
    s.setText(2, 3, "星期一");   // later column wins
    s.setText(2, 15, "星期二");  // beyond column 14
    s.setNumber(4, 0, 1);        // a number is a period label too
    s.setText(50, 0, "2");       // beyond row 49
    const TemplateLayout layout = FindTemplateCells(s);
    EXPECT_EQ(layout.dayColumn[1], 3);
    EXPECT_EQ(layout.dayColumn[2], -1);
    EXPECT_EQ(layout.periodRow[1], 4);
    EXPECT_EQ(layout.periodRow[2], -1);
}

// A 5-day, 6-period template meets a 6-day, 7-period school, so completion must add both Saturday
// and period 7 without asking anything.
TEST(TimetableTemplate, SixDaySchoolGainsSaturdayAndMissingPeriodsSavedBack) {
    ScratchFolder dir;
    const auto path = SaveTemplate(BuildDefaultTemplate(Calendar(5, 6)), dir / "five.xls");
    ScriptedPrompter prompter;
    Workbook book;
    TemplateLayout layout;
    const SchoolInfo school = Calendar(6, 7);
    ASSERT_TRUE(LocateTemplate(book, layout, {path, dir.path()}, school, prompter).ok);
    ASSERT_TRUE(CompleteTemplate(book, layout, school, path, prompter));
    EXPECT_TRUE(prompter.log.empty());

    const Sheet& s = *book.sheet(0);
    EXPECT_EQ(layout.dayColumn[6], 7);
    EXPECT_EQ(s.text(2, 7), "星期六");
    // Rows 2 to 8 are the weekday header and the six period rows; Saturday's new cells copy
    // Friday's formats, and its width copies Friday's.
    for (int r = 2; r <= 8; ++r) EXPECT_EQ(s.format(r, 7), s.format(r, 6)) << "row " << r;
    EXPECT_EQ(s.columnWidth(7), s.columnWidth(6));
    // Period 7 lands in row 9 = 7 + 2 and is labelled in column 0; its formats and height are
    // taken from row 8.
    EXPECT_EQ(layout.periodRow[7], 9);
    EXPECT_EQ(s.text(9, 0), "7");
    // Columns 0 to 7 include the new Saturday column, so its cell in the new row matches too.
    for (int c = 0; c <= 7; ++c) EXPECT_EQ(s.format(9, c), s.format(8, c)) << "column " << c;
    EXPECT_EQ(s.rowHeight(9), s.rowHeight(8));

    // Reading the file again shows the completed template was written back to the path, not only
    // to the book in memory.
    const TemplateLayout reread = FindTemplateCells(*ReadBack(path).sheet(0));
    EXPECT_EQ(reread.dayColumn[6], 7);
    EXPECT_EQ(reread.periodRow[7], 9);
}

// Each case clears either Monday's header at (2, 2) or period 1's label at (3, 0).
// CompleteTemplate then returns false and shows exactly one message naming what is missing.
TEST(TimetableTemplate, FirstDayOrPeriodCannotBeAdded) {
    struct Case {
        int row, column;
        const char* message;
    };
    for (const Case& c :
         {Case{2, 2, "课表模版中没有找到星期：星期一，将导致对应星期的课表不能保存，请返回修改课表模版"},
          Case{3, 0, "课表模版中没有找到节次：1，将导致对应节次的课表不能保存，请返回修改课表模版"}}) {
        // A fresh default book is made for each case, so clearing one label never carries into the
        // next case.
        Workbook book = BuildDefaultTemplate(Calendar(5, 7));
        book.sheet(0)->clearValue(c.row, c.column);
        TemplateLayout layout = FindTemplateCells(*book.sheet(0));
        ScriptedPrompter prompter;
        EXPECT_FALSE(CompleteTemplate(book, layout, Calendar(5, 7), "unused.xls", prompter));
        EXPECT_EQ(prompter.texts(), std::vector<std::string>{c.message});
    }
}

// With the named file absent, LocateTemplate makes 课表模版.xls in the folder given as the location's
// second member. It also loads that file's layout (Friday in column 6) and prompts nothing.
TEST(TimetableTemplate, MissingTemplateIsMadeInTheTemplateFolderDamagedOneIsRefused) {
    ScratchFolder dir;
    ScriptedPrompter prompter;
    Workbook book;
    TemplateLayout layout;
    const LocatedTemplate made =
        LocateTemplate(book, layout, {dir / "none.xls", dir / "templates"}, Calendar(5, 7), prompter);
    EXPECT_TRUE(made.ok && made.created);
    EXPECT_EQ(made.path.string(), (dir / "templates" / "课表模版.xls").string());
    EXPECT_TRUE(std::filesystem::is_regular_file(made.path));
    EXPECT_EQ(layout.dayColumn[5], 6);
    EXPECT_TRUE(prompter.log.empty());

    // a second export finds the template made by the first (perhaps edited since) and keeps it
    Workbook edited = BuildDefaultTemplate(Calendar(5, 7));
    // The title is edited and saved over the made file. The next LocateTemplate must then load
    // that file as it is, reporting created false, rather than build a new one.
    edited.sheet(0)->setText(0, 0, "我校课程表");
    ASSERT_TRUE(saveWorkbook(edited, made.path).ok());
    const LocatedTemplate again =
        LocateTemplate(book, layout, {dir / "none.xls", dir / "templates"}, Calendar(5, 7), prompter);
    EXPECT_TRUE(again.ok);
    EXPECT_FALSE(again.created);
    EXPECT_EQ(book.sheet(0)->text(0, 0), "我校课程表");

    { std::ofstream(dir / "bad.xls") << "not a workbook"; }
    // A file that exists but is not a workbook gives ok false. The log's single entry comes from
    // this call, since the two earlier calls logged nothing.
    const LocatedTemplate bad = LocateTemplate(book, layout, {dir / "bad.xls", dir.path()}, Calendar(5, 7), prompter);
    EXPECT_FALSE(bad.ok);
    ASSERT_EQ(prompter.log.size(), 1u);
    EXPECT_EQ(prompter.log[0].text, "排课软件找不到课表模版(" + (dir / "bad.xls").string() +
                                        ")，可能该文件已经损坏，请点击修改模版指定课表模版");
}

// A template without Monday stops the export before either output folder is made. Progress still
// reaches the full total and ends with the closing text.
TEST(TimetableTemplate, TemplateWithoutMondayStopsTheExportBeforeAnyTimetable) {
    ScratchFolder dir;
    Workbook broken = BuildDefaultTemplate(Calendar(5, 7));
    broken.sheet(0)->clearValue(2, 2);
    TimetableExportOptions options;
    options.templateLocation = {SaveTemplate(broken, dir / "t.xls"), dir.path()};
    const SchoolModel model = ExportSchool();
    ScriptedPrompter prompter;
    RecordingSink progress;
    const TimetableExportResult r = SaveTimetables(model, dir / "out", options, progress, prompter);
    EXPECT_FALSE(r.templateReady);
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "教师课表"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "班级课表"));
    ASSERT_FALSE(prompter.log.empty());
    EXPECT_NE(prompter.log.back().text.find("没有找到星期：星期一"), std::string::npos);
    EXPECT_EQ(progress.reports.back().position, TimetableProgressTotal(model));
    EXPECT_EQ(progress.reports.back().text, "课表保存结束");
}

// ChooseTemplate refuses a csv extension, an unloadable file, and a file missing day 3 (column 4)
// and period 2 (row 4), each with one message. Only an accepted file is stored in the profile, and
// the return value equals acceptance.
TEST(TimetableTemplateDialog, ChosenTemplateIsCheckedBeforeItIsStored) {
    ScratchFolder dir;
    Workbook gaps = BuildDefaultTemplate(Calendar(5, 7));
    gaps.sheet(0)->clearValue(2, 4);  // 星期三
    gaps.sheet(0)->clearValue(4, 0);  // period 2
    SaveTemplate(gaps, dir / "gaps.xls");
    SaveTemplate(BuildDefaultTemplate(Calendar(5, 7)), dir / "good.xlsx");
    { std::ofstream(dir / "bad.xls") << "garbage"; }
    struct Case {
        std::string file;
        std::string message;  // "" = accepted
    };
    const Case cases[] = {
        {"t.csv", "你打开的文件格式不正确，请确保打开的文件格式为xls或者xlsx格式"},
        {"bad.xls", "指定文件(" + (dir / "bad.xls").string() + ")加载失败"},
        {"gaps.xls",
         "指定的课表模版中没有找到如下星期对应单元格:星期：3,;指定的课表模版中没有找到如下节次对应单元格:节次：2,."
         "请检查指定的课表模版是否正确!"},
        {"good.xlsx", ""},
    };
    for (const Case& c : cases) {
        MemoryProfile profile;
        ScriptedPrompter prompter;
        EXPECT_EQ(ChooseTemplate(dir / c.file, Calendar(5, 7), profile, prompter), c.message.empty()) << c.file;
        EXPECT_EQ(prompter.texts(),
                  c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        EXPECT_EQ(StoredTemplatePath(profile).string(), c.message.empty() ? (dir / c.file).string() : "");
    }
}

// With the prompter answering yes, CreateTemplateForUser writes 课表模版.xls into the given folder,
// stores that path in the profile and returns it to be opened.
TEST(TimetableTemplateDialog, CreatedTemplateIsStoredAndOfferedToOpen) {
    ScratchFolder dir;
    MemoryProfile profile;
    ScriptedPrompter prompter;
    prompter.answer(true);
    const auto open =
        CreateTemplateForUser(Calendar(5, 7), dir.path(), TemplateCreatedBy::ExportPanel, profile, prompter);
    const std::string file = (dir / "课表模版.xls").string();
    ASSERT_TRUE(open);
    EXPECT_EQ(open->string(), file);
    EXPECT_EQ(StoredTemplatePath(profile).string(), file);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"模板已经成功创建到如下路径：" + file + ",是否为您打开"});
}

}  // namespace
}  // namespace kestrin::testing
