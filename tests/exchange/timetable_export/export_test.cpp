// The whole export: the start checks, the folders and files of each mode,
// names that must stay inside the chosen folder, failures that do not stop
// it, and the worker command.
#include "exchange/template_default.h"
#include "exchange/timetable_books.h"
#include "exchange/timetable_export.h"
#include "exchange/timetable_paths.h"
#include "exchange/timetable_start.h"
#include "export_fixture.h"
#include "support/scratch_folder.h"
#include "support/scripted_prompter.h"
#include "worker/report_queue.h"
#include "worker/worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace kestrin::testing {
namespace {

using namespace kestrin::spreadsheet;
namespace fs = std::filesystem;

// The template location points into the scratch folder so the default template is created there,
// and today is fixed so the date in a room header is the same on every run.
TimetableExportOptions OptionsIn(const ScratchFolder& dir,
                                 TimetableExportMode mode = TimetableExportMode::FilePerTimetable) {
    TimetableExportOptions o;
    o.mode = mode;
    o.templateLocation = {{}, dir / "templates"};
    o.today = LocalTime{2026, 9, 1};
    return o;
}

TEST(TimetableExport, OneFilePerTimetableUnderTheGroupAndGradeFolders) {
    ScratchFolder dir;
    const SchoolModel m = ExportSchool();
    ScriptedPrompter prompter;
    RecordingSink progress;
    const fs::path out = dir / "out";
    // Six files: two teachers, two classes, one room and the master workbook.
    const TimetableExportResult r = SaveTimetables(m, out, OptionsIn(dir), progress, prompter);
    EXPECT_TRUE(r.templateReady);
    EXPECT_TRUE(r.failures.empty());
    EXPECT_EQ(r.written, 6);
    ASSERT_TRUE(r.createdTemplate);
    EXPECT_EQ(r.createdTemplate->string(), (dir / "templates" / "课表模版.xls").string());
    EXPECT_TRUE(prompter.log.empty());

    const Workbook teacher = ReadBack(out / "教师课表" / "语文组" / "王芳课表.xls");
    EXPECT_EQ(teacher.sheet(0)->text(1, 0), "教师：王芳");
    // In the default template period p is on row p+2 and day d in column d+1; row 4, column 2 is
    // day 1, period 2, where 初一(2)班 has 语文.
    EXPECT_EQ(teacher.sheet(0)->text(4, 2), "语文\n初一(2)班");
    const Workbook ungrouped = ReadBack(out / "教师课表" / "未分组" / "赵敏课表.xls");
    // Row 9 is 7+2 and column 3 is 2+1, matching 初一(2)班's 音乐 lesson on day 2, period 7.
    EXPECT_EQ(ungrouped.sheet(0)->text(9, 3), "音乐\n初一(2)班");  // Tuesday, period 7
    const Workbook cls = ReadBack(out / "班级课表" / "初一" / "初一(1)班课表.xls");
    EXPECT_EQ(cls.sheet(0)->text(1, 0), "班级：初一(1)班");
    EXPECT_EQ(cls.sheet(0)->text(3, 2), "语文\n王芳");
    EXPECT_TRUE(fs::is_regular_file(out / "班级课表" / "初一" / "初一(2)班课表.xls"));
    const Workbook room = ReadBack(out / "公共教室课表" / "音乐室课表.xls");
    EXPECT_EQ(room.sheet(0)->text(1, 0), "教室名称：音乐室             日期：2026年9月1日");
    // Row 7, column 4 is day 3, period 5, the 音乐 lesson of 初一(1)班, which is listed for 音乐室.
    EXPECT_EQ(room.sheet(0)->text(7, 4), "初一(1)班[音乐]:");
    EXPECT_TRUE(fs::is_regular_file(out / "学校总课表.xls"));

    // The progress reports go master first, then teachers and classes counted out of 4; the master
    // and the room do not count, so report 3 starts the first class at 2/4 after the two teachers.
    EXPECT_EQ(progress.reports.front().text, "正在保存学校总课表,请稍等......");
    EXPECT_EQ(progress.reports[1].text, "正在保存教师课表，目前完成0/4");
    EXPECT_EQ(progress.reports[3].text, "正在保存班级初一(1)班课表，目前完成2/4");
    EXPECT_EQ(progress.reports.back().position, 4);
    EXPECT_EQ(progress.reports.back().text, "课表保存结束");
}

TEST(TimetableExport, NamesWithSeparatorsAndDotsStayInsideTheChosenFolder) {
    ScratchFolder dir;
    SchoolModel m = SchoolBuilder()
                        .grade("高/三", 1)
                        .course("高/三", "语文", 5)
                        .teacher("../../王芳", "..")
                        .teach("高/三(1)班", "语文", "../../王芳")
                        .lesson("高/三(1)班", 1, 1, "语文")
                        .build();
    m.AddRoom("../..", 1);
    ScriptedPrompter prompter;
    RecordingSink progress;
    const fs::path out = dir / "out";
    const TimetableExportResult r = SaveTimetables(m, out, OptionsIn(dir), progress, prompter);
    EXPECT_TRUE(r.failures.empty());
    // The group .. becomes __ and each slash in the teacher name becomes an underscore, so no
    // component climbs out of out.
    EXPECT_TRUE(fs::is_regular_file(out / "教师课表" / "__" / ".._.._王芳课表.xls"));
    EXPECT_TRUE(fs::is_regular_file(out / "班级课表" / "高_三" / "高_三(1)班课表.xls"));
    EXPECT_TRUE(fs::is_regular_file(out / "公共教室课表" / ".._._课表.xls"));

    std::vector<std::string> top;
    for (const auto& e : fs::directory_iterator(dir.path())) top.push_back(e.path().filename().string());
    std::sort(top.begin(), top.end());
    // Only out and the template folder may appear beside each other in the scratch folder; a file
    // written through ../.. would show up here.
    EXPECT_EQ(top, (std::vector<std::string>{"out", "templates"}));
    // rfind(inside, 0) == 0 is a prefix test: every written path, once resolved, must begin with
    // out followed by a slash.
    const std::string inside = fs::weakly_canonical(out).string() + "/";
    for (const auto& e : fs::recursive_directory_iterator(out))
        EXPECT_EQ(fs::weakly_canonical(e.path()).string().rfind(inside, 0), 0u) << e.path();
}

// Names that clean to one file name still give one file each, and the count
// says how many were written.
TEST(TimetableExport, NamesThatCleanToTheSameFileGetNumbered) {
    ScratchFolder dir;
    std::string longName;
    // Each 长 is 3 bytes in UTF-8; file names are cut to 66 characters (see the name cases below),
    // so the 71-character names ending in 甲 and 乙 clean to one name.
    for (int i = 0; i < 70; ++i) longName += "长";
    // x/y, x\y, x_y and X_Y all clean or case-fold to x_y, which is why x_y(4) is expected; . and
    // _ both clean to _.
    const std::vector<std::string> teachers = {"x/y", "x\\y", "x_y", "X_Y", longName + "甲", longName + "乙", ".", "_"};
    SchoolBuilder b;
    b.grade("初一", 1).course("初一", "语文", 5);
    for (const std::string& t : teachers) b.teacher(t, "组");
    const SchoolModel m = b.build();
    ScriptedPrompter prompter;
    RecordingSink progress;
    const fs::path out = dir / "out";
    const TimetableExportResult r = SaveTimetables(m, out, OptionsIn(dir), progress, prompter);
    EXPECT_TRUE(r.failures.empty());
    // Eight teachers, the grade's one class and the master workbook make 10.
    EXPECT_EQ(r.written, static_cast<int>(teachers.size()) + 2) << "teachers, the class and the master workbook";
    std::set<std::string> files;
    for (const auto& e : fs::directory_iterator(out / "教师课表" / "组"))
        files.insert(CaseFoldedPath(e.path().filename()));
    EXPECT_EQ(files.size(), teachers.size());
    EXPECT_TRUE(files.count("x_y课表.xls") && files.count("x_y(2)课表.xls") && files.count("x_y(4)课表.xls"));
    EXPECT_TRUE(files.count("_课表.xls") && files.count("_(2)课表.xls"));
}

TEST(TimetableNames, FileAndSheetNamesAreMadeSafe) {
    std::string longName;
    for (int i = 0; i < 80; ++i) longName += "长";
    struct Case {
        std::string name;
        std::string file;
        std::string sheet;
    };
    // File and sheet names follow different rules: only file names get _ before reserved device
    // names (CON, nul.txt, Com7 .x but not COM10 or LPT0) and turn .. into __; only sheet names
    // replace quotes and square brackets; file names are cut to 66 characters and sheet names to
    // 31, each 长 counting 3 bytes.
    const Case cases[] = {
        {"初一(1)班", "初一(1)班", "初一(1)班"},
        {"../x", ".._x", ".._x"},
        {"..", "__", ".."},
        {"", "_", "_"},
        {"a\tb\\c", "a_b_c", "a_b_c"},
        {"语文:数学*[组]?", "语文_数学_[组]_", "语文_数学__组__"},
        {"'组'", "'组'", "_组_"},
        {"组. ", "组._", "组. "},
        {"CON", "_CON", "CON"},
        {"nul.txt", "_nul.txt", "nul.txt"},
        {"Com7 .x", "_Com7 .x", "Com7 .x"},
        {"COM10", "COM10", "COM10"},
        {"LPT0", "LPT0", "LPT0"},
        {longName, longName.substr(0, 66 * 3), longName.substr(0, 31 * 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SafePathComponent(c.name), c.file) << c.name;
        EXPECT_EQ(SafeSheetName(c.name), c.sheet) << c.name;
    }
    // With a suffix of 3 characters the sheet name is cut to 28 characters so the whole name still
    // fits in 31.
    EXPECT_EQ(SafeSheetName(longName, "(2)"), longName.substr(0, 28 * 3) + "(2)");
}

TEST(TimetableNames, GroupsWhoseSheetNamesCollideGetNumbered) {
    ScratchFolder dir;
    const Workbook templ = BuildDefaultTemplate(SchoolInfo{});
    // All three group names clean to the sheet name 理_化, so the second and third get (2) and (3)
    // in list order.
    const std::vector<BookGroup> groups = {{"理/化", {}}, {"理_化", {}}, {"理?化", {}}};
    ASSERT_TRUE(WriteGroupedBook(templ, groups, true, dir / "b.xls", {}).ok());
    const Workbook book = ReadBack(dir / "b.xls");
    ASSERT_EQ(book.sheetCount(), 3);
    EXPECT_EQ(book.sheet(0)->name(), "理_化");
    EXPECT_EQ(book.sheet(1)->name(), "理_化(2)");
    EXPECT_EQ(book.sheet(2)->name(), "理_化(3)");
}

// The n-th block of a workbook sheet starts one template width to the right
// (side by side) or one template height down (one below the other).
TEST(TimetableExport, WorkbookModesCopyTheTemplateBlockPerTimetable) {
    struct Case {
        TimetableExportMode mode;
        // The cell where the second timetable's block starts.
        CellPos second;
    };
    // The default template of a five-day, seven-period school: rows 0..9, columns 0..6.
    for (const Case& c :
         {Case{TimetableExportMode::BookSideBySide, {0, 7}}, Case{TimetableExportMode::BookOneBelowOther, {10, 0}}}) {
        ScratchFolder dir;
        SchoolModel m = ExportSchool();
        // Putting 赵敏 in 语文组 makes both teachers one group, so the teachers' workbook has one
        // sheet.
        m.FindTeacher("赵敏")->group = "语文组";
        ScriptedPrompter prompter;
        RecordingSink progress;
        const TimetableExportResult r = SaveTimetables(m, dir / "out", OptionsIn(dir, c.mode), progress, prompter);
        EXPECT_TRUE(r.failures.empty());
        // Workbook modes write no per-timetable folders.
        EXPECT_FALSE(fs::exists(dir / "out" / "教师课表"));

        const Workbook classes = ReadBack(dir / "out" / "班级课表.xls");
        ASSERT_EQ(classes.sheetCount(), 1);
        const Sheet& s = *classes.sheet(0);
        EXPECT_EQ(s.name(), "初一");
        const auto [r0, c0] = c.second;
        EXPECT_EQ(s.text(1, 0), "班级：初一(1)班");
        EXPECT_EQ(s.text(r0 + 1, c0), "班级：初一(2)班");
        // Row r0+4, column c0+2 is day 1, period 2 of 初一(2)班, its 语文 lesson.
        EXPECT_EQ(s.text(r0 + 4, c0 + 2), "语文\n王芳");
        EXPECT_EQ(s.text(r0 + 2, c0 + 3), "星期二");
        // The two title rows are merged across the whole block width, c0 to c0+6.
        EXPECT_EQ(s.mergeAt(r0, c0 + 3), (CellRange{r0, r0, c0, c0 + 6}));
        EXPECT_EQ(s.mergeAt(r0 + 1, c0 + 3), (CellRange{r0 + 1, r0 + 1, c0, c0 + 6}));
        EXPECT_EQ(s.columnWidth(c0), 5);
        EXPECT_EQ(s.columnWidth(c0 + 2), 13);
        EXPECT_EQ(s.rowHeight(r0 + 5), 50);
        // The copied block keeps the format of the matching cell in the first block.
        EXPECT_EQ(s.format(r0 + 4, c0 + 2), s.format(4, 2));

        const Workbook teachers = ReadBack(dir / "out" / "教师课表.xls");
        ASSERT_EQ(teachers.sheetCount(), 1);
        EXPECT_EQ(teachers.sheet(0)->name(), "语文组");
        EXPECT_EQ(teachers.sheet(0)->text(1, 0), "教师：赵敏");
        EXPECT_EQ(teachers.sheet(0)->text(r0 + 1, c0), "教师：王芳");
    }
}

TEST(TimetableExport, FolderThatCannotBeMadeIsReportedAndTheRestWritten) {
    ScratchFolder dir;
    const fs::path out = dir / "out";
    fs::create_directories(out / "教师课表");
    { std::ofstream(out / "教师课表" / "语文组") << "a file where the group folder should go"; }
    const SchoolModel m = ExportSchool();
    ScriptedPrompter prompter;
    RecordingSink progress;
    const TimetableExportResult r = SaveTimetables(m, out, OptionsIn(dir), progress, prompter);
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_NE(r.failures[0].find("语文组"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(out / "教师课表" / "未分组" / "赵敏课表.xls"));
    EXPECT_TRUE(fs::is_regular_file(out / "班级课表" / "初一" / "初一(2)班课表.xls"));
    EXPECT_TRUE(fs::is_regular_file(out / "公共教室课表" / "音乐室课表.xls"));
    // All failures are reported in one message after the others are written, and progress still
    // reaches its closing report.
    ASSERT_EQ(prompter.log.size(), 1u);
    EXPECT_EQ(prompter.log[0].text.rfind("有1个课表文件或文件夹没有保存成功：", 0), 0u);
    EXPECT_EQ(progress.reports.back().text, "课表保存结束");
}

TEST(TimetableExportStart, RefusalsAndThePendingQuestion) {
    SchoolModel noTeachers = SchoolBuilder().grade("初一", 1).build();
    SchoolModel emptyClass = ExportSchool();
    emptyClass.FindClass("初一(2)班")->timetable.clearAll();
    SchoolModel pending = ExportSchool();
    pending.FindClass("初一(1)班")->pending[3] = "王芳:语文";
    pending.FindClass("初一(1)班")->pending[9] = "赵敏:音乐";
    // Two pending entries in one class are counted as 初一(1)班(2).
    const std::string question = "有1个班级待排课中还有课:初一(1)班(2);，导出的课表将不完整，确定要导出课表吗？";
    struct Case {
        const SchoolModel* model;
        bool answer;
        bool proceeds;
        std::string text;
    };
    // An empty school and an empty class timetable are refused whatever the answer; pending
    // lessons proceed only when the question is answered yes.
    const Case cases[] = {
        {&noTeachers, true, false, "目前没有任何要保存的课表，请先排课产生课表才能导出课表"},
        {&emptyClass, true, false, "有1个班级课表为空:初一(2)班，不可导出课表，请核查"},
        {&pending, false, false, question},
        {&pending, true, true, question},
    };
    for (const Case& c : cases) {
        ScriptedPrompter prompter;
        prompter.answer(c.answer);
        EXPECT_EQ(CheckTimetablesToExport(*c.model, prompter), c.proceeds) << c.text;
        EXPECT_EQ(prompter.texts(), std::vector<std::string>{c.text});
    }
    ScriptedPrompter quiet;
    // A complete school passes without a single prompt.
    EXPECT_TRUE(CheckTimetablesToExport(ExportSchool(), quiet));
    EXPECT_TRUE(quiet.log.empty());
}

TEST(TimetableExportStart, ProgramFolderAndOversizedSideBySideGroupAreRefused) {
    ScratchFolder dir;
    fs::create_directories(dir / "bin");
    ScriptedPrompter prompter;
    // bin/. names the program folder itself and is refused; the parent folder is accepted without
    // a message, so the log holds exactly one entry.
    EXPECT_FALSE(AcceptTimetableFolder(dir / "bin" / ".", dir / "bin", prompter));
    EXPECT_TRUE(AcceptTimetableFolder(dir.path(), dir / "bin", prompter));
    ASSERT_EQ(prompter.log.size(), 1u);
    EXPECT_EQ(prompter.log[0].text, "课表不能保存到排课软件所在目录，请更换保存路径");
    EXPECT_EQ(prompter.log[0].title, "保存课表提醒");

    SchoolBuilder b;
    b.teacher("另一位", "理科组");
    // 33 teachers in 数学组 exceed the limit of 32; the single teacher in 理科组 does not trigger it.
    for (int i = 0; i < 33; ++i) b.teacher("教师" + std::to_string(i), "数学组");
    SchoolModel m = b.build();
    ScriptedPrompter asked;
    EXPECT_FALSE(CheckSideBySideMode(m, asked));
    EXPECT_EQ(asked.texts(), std::vector<std::string>{"数学组下教师数量(33)超过32人，不能选择教师一簿横向"});
}

TEST(TimetableExport, WorkerCommandRunsOnTheTeachersAndClassesScale) {
    ScratchFolder dir;
    SchoolModel m = ExportSchool();
    ScriptedPrompter prompter;
    ReportQueue queue;
    auto result = std::make_shared<TimetableExportResult>();
    {
        Worker worker(m, queue);
        auto command = MakeSaveTimetablesCommand(m, dir / "out", OptionsIn(dir), prompter, result);
        // The final value counts only teachers and classes, 2 + 2, matching the last position
        // reported by SaveTimetables.
        EXPECT_EQ(command->finalValue(), 4);
        ASSERT_TRUE(worker.start(std::move(command)));
        int last = 0;
        // Reports are read until the queue yields none; positions must never go backwards.
        while (auto report = queue.next()) {
            EXPECT_GE(report->position, last);
            last = report->position;
            if (!report->final) continue;
            EXPECT_EQ(report->position, 4);
            EXPECT_EQ(report->text, "课表保存结束");
            EXPECT_EQ(result->written, 6);  // stored before the final report
        }
        // The worker is waited on and destroyed at the end of the block before the written file is
        // checked.
        worker.wait();
    }
    EXPECT_TRUE(fs::is_regular_file(dir / "out" / "班级课表" / "初一" / "初一(1)班课表.xls"));
}

}  // namespace
}  // namespace kestrin::testing
