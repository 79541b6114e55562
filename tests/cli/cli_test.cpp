// The command-line tool from outside: exit codes, messages and outputs.
#include "persist/archive_fixture.h"
#include "persist/project_archive.h"
#include "support/run_command.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace kestrin {
namespace {

namespace fs = std::filesystem;

using CliRun = testing::CommandRun;

// Reads the whole file as bytes; a missing file gives an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test gets its own scratch folder. file() writes bytes there under name and returns the
// path. run() calls the command-line tool with args after one space, so the caller quotes any
// argument with spaces or brackets, as the why test does.
class CliTest : public ::testing::Test {
protected:
    fs::path file(const std::string& name, const std::string& bytes) {
        const fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

    CliRun run(const std::string& args) { return testing::RunCommand(std::string(KESTRIN_CLI) + " " + args); }

    testing::ScratchFolder dir_;
};

// Usage mistakes, such as no command, an unknown command or a missing FILE, exit with 2, while
// --help exits 0 and names the commands.
TEST_F(CliTest, UsageErrorsExitWithTwo) {
    EXPECT_EQ(run("").code, 2);
    EXPECT_EQ(run("frobnicate x").code, 2);
    EXPECT_EQ(run("info").code, 2) << "missing FILE";
    const CliRun help = run("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("info"), std::string::npos);
    EXPECT_NE(help.out.find("convert"), std::string::npos);
}

// A project path without a command is a usage error too; info on the bundled demo reports its
// grade and teacher counts.
TEST_F(CliTest, InfoSummarisesTheDemoSchool) {
    const CliRun r = run(std::string(KESTRIN_SAMPLES) + "/demo.qvtbx");
    EXPECT_EQ(r.code, 2) << "a file alone is not a command";
    const CliRun info = run("info " + std::string(KESTRIN_SAMPLES) + "/demo.qvtbx");
    ASSERT_EQ(info.code, 0) << info.err;
    EXPECT_NE(info.out.find("年级：3个"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("教师：54人"), std::string::npos) << info.out;
}

// Four damaged projects: an empty file, two hand-written archives holding 0 and 0x7FFFFFFF in one
// section (named for the version and the count), and a real project cut to 100 bytes.
TEST_F(CliTest, DamagedFilesExitWithOneAndAReason) {
    const std::pair<const char*, std::string> cases[] = {
        {"empty.qvtbx", ""},
        {"version.qvtbx", testing::HandWrittenArchive({{1, [](ByteWriter& w) { w.writeInt(0); }}})},
        {"cut.qvtbx", EncodeProject(testing::RichSchool()).substr(0, 100)},
        {"count.qvtbx", testing::HandWrittenArchive({{7, [](ByteWriter& w) { w.writeInt(0x7FFFFFFF); }}})},
    };
    for (const auto& [name, bytes] : cases) {
        const CliRun r = run("info " + file(name, bytes).string());
        EXPECT_EQ(r.code, 1) << name;
        EXPECT_NE(r.err.find("打开项目失败"), std::string::npos) << name << ": " << r.err;
        // The prefix is counted in UTF-8 bytes. Needing two bytes beyond the prefix plus the file
        // name means some reason text must follow.
        EXPECT_GT(r.err.size(), std::string("打开项目失败：").size() + std::strlen(name) + 2)
            << name << ": a reason follows";
    }
    EXPECT_EQ(run("dump " + (dir_ / "missing.qvtbx").string()).code, 1);

    // A pipe named as the project is refused at once, not waited on for ever.
    const fs::path pipe = dir_ / "pipe.qvtbx";
    // Opening a FIFO for reading blocks until a writer comes, so a tool that waits on it is killed
    // by timeout and then does not exit with 1.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& command : {std::string("dump"), "restore -o " + (dir_ / "restored").string()}) {
        const CliRun r =
            testing::RunCommand("timeout 20 " + std::string(KESTRIN_CLI) + " " + command + " " + pipe.string());
        EXPECT_EQ(r.code, 1) << command;
        EXPECT_NE(r.err.find("不是普通文件"), std::string::npos) << command << ": " << r.err;
    }
}

// Checks values and JSON number types: weekly hours stay floating even when whole, consecutive
// stays an integer, and the timetable is indexed day first, with 8 rows of 16 periods.
TEST_F(CliTest, DumpShowsTheModelAsJson) {
    const fs::path p = file("rich.qvtbx", EncodeProject(testing::RichSchool()));
    const CliRun r = run("dump " + p.string());
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["daysPerWeek"], 5);
    EXPECT_EQ(j["earlyPeriods"], 1);
    const auto& c1 = j["classes"][0];
    EXPECT_EQ(c1["name"], "初一(1)班");
    EXPECT_EQ(c1["timetable"][1][2], "王芳:语文") << "[day][period]";
    EXPECT_EQ(c1["timetable"].size(), 8u);
    EXPECT_EQ(c1["timetable"][0].size(), 16u);
    EXPECT_EQ(c1["mainCourses"][0]["slotGrade"][0].size(), 15u);
    EXPECT_EQ(c1["minorCourses"][1]["weeklyHours"], 0.5);
    EXPECT_TRUE(c1["mainCourses"][0]["weeklyHours"].is_number_float());
    EXPECT_TRUE(c1["mainCourses"][0]["consecutive"].is_number_integer());
    EXPECT_EQ(j["classes"][1]["pending"].size(), 34u);
    EXPECT_EQ(j["grades"][0]["courses"][0]["dayTexts"][2], "作文课");
    EXPECT_EQ(j["grades"][0]["dayPeriods"][5], 9);
    EXPECT_EQ(j["syncGroups"].size(), 3u);
    EXPECT_EQ(j["syncGroups"][0].size(), 10u);
    EXPECT_EQ(j["mergedGroups"][0][3], "初一(2)班");
    EXPECT_EQ(j["options"]["hiddenOption"], 7);
    EXPECT_EQ(j["teachers"][0]["maxPerDay"].size(), 7u);
}

TEST_F(CliTest, ConvertRewritesAnOldNameAsQvtbx) {
    // An old ".qvtb" file has no rename section: drop it from a school without renames.
    std::string bytes = testing::HandWrittenArchive();
    bytes.erase(4 + 16 + 4 + 9, 4);
    // The output is named 新项目.qvtb but written as 新项目.qvtbx, which info then opens.
    const CliRun r = run("convert " + file("旧项目.qvtb", bytes).string() + " " + (dir_ / "新项目.qvtb").string());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir_ / "新项目.qvtbx"));
    EXPECT_EQ(run("info " + (dir_ / "新项目.qvtbx").string()).code, 0);
}

// clear and schedule without -o replace the project file only once a backup
// of it is written, and never replace another file of which none exists.
TEST_F(CliTest, ClearAndScheduleReplaceNothingWithoutABackup) {
    const std::string demo = slurp(fs::path(KESTRIN_SAMPLES) / "demo.qvtbx");
    std::string old = testing::HandWrittenArchive();
    old.erase(4 + 16 + 4 + 9, 4);  // an old ".qvtb" file has no rename section
    // Each case prepares FILE, names the file that must be unchanged afterwards, and gives words
    // the error message must contain.
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& home)> prepare;  // gives the file FILE names
        fs::path kept;                                          // the file that must stay as it was
        const char* reason;
    };
    const Case cases[] = {
        {"an old name whose .qvtbx is another project",
         [&](const fs::path&) {
             // The .qvtbx that converting 另一个.qvtb would write already holds a different project.
             file("另一个.qvtbx", demo);
             return file("另一个.qvtb", old);
         },
         dir_ / "另一个.qvtbx", "不是打开的项目"},
        {"a backup folder that cannot be made",
         [&](const fs::path& home) {
             fs::create_directories(home);
             // A plain file where the kestrin folder belongs keeps the backup folder from being
             // made.
             std::ofstream(home / "kestrin") << "a file where the folder belongs";
             return file("a.qvtbx", demo);
         },
         dir_ / "a.qvtbx", "新建文件路径失败"},
        {"a backup that cannot be written",
         [&](const fs::path& home) {
             fs::create_directories(home / "kestrin");
             // The backup folder is a link to /proc/self, where new files cannot be created, so
             // writing the backup fails.
             fs::create_directory_symlink("/proc/self", home / "kestrin" / "qvtb_backup");
             return file("b.qvtbx", demo);
         },
         dir_ / "b.qvtbx", "备份失败"},
    };
    for (const Case& c : cases) {
        for (const char* command : {"clear", "schedule --quiet"}) {
            SCOPED_TRACE(std::string(c.name) + " / " + command);
            // Each case and command gets a fresh home, named from the case index and the command's
            // first letter, so the second case with schedule uses home-1s.
            const fs::path home = dir_ / ("home-" + std::to_string(&c - cases) + command[0]);
            const fs::path project = c.prepare(home);
            // Taken after prepare, so it is the file as this iteration wrote it.
            const std::string before = slurp(c.kept);
            // XDG_DATA_HOME points the tool's data folder, and so its backups, at that home.
            const std::string env = "XDG_DATA_HOME=" + home.string() + " ";
            const CliRun r = testing::RunCommand(env + KESTRIN_CLI + " " + command + " " + project.string());
            EXPECT_EQ(r.code, 1);
            EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
            EXPECT_EQ(slurp(c.kept), before) << "replaced without a backup";
            // Writing to another file with -o needs no backup, so clear still succeeds. Removing
            // out confirms it was written and leaves the next iteration without it.
            if (std::string(command) == "clear") {
                const fs::path out = dir_ / "out.qvtbx";
                const CliRun elsewhere =
                    testing::RunCommand(env + KESTRIN_CLI + " clear " + project.string() + " -o " + out.string());
                EXPECT_EQ(elsewhere.code, 0) << "-o still works: " << elsewhere.err;
                EXPECT_TRUE(fs::remove(out));
            }
            // Removed so the next iteration's prepare starts with no home at all.
            fs::remove_all(home);
        }
    }
}

// The expected exit codes are 0 for no problem, 3 for a failed synchronised course, 4 for a clash
// and 5 for references to missing things.
TEST_F(CliTest, CheckExitCodesFollowTheResult) {
    const std::string demo = std::string(KESTRIN_SAMPLES) + "/demo.qvtbx";
    const CliRun clean = run("check " + demo);
    EXPECT_EQ(clean.code, 0) << clean.err;
    EXPECT_NE(clean.out.find("没有检测到课表冲突"), std::string::npos);

    // A lesson beyond its course's weekly hours is named without changing the exit code; the
    // school's room 微机室 names a course no class has, which the reference check reports (exit 5).
    SchoolModel surplus = testing::RichSchool();
    SchoolClass& c1 = *surplus.FindClass("初一(1)班");
    // Ten extra pending 语文 lessons, in slots 1 to 10, are surplus; the exit code stays 5 because
    // of the 微机室 reference.
    for (int i = 0; i < 10; ++i) c1.pending[i + 1] = "王芳:语文";
    const CliRun extra = run("check " + file("surplus.qvtbx", EncodeProject(surplus)).string());
    EXPECT_EQ(extra.code, 5) << extra.err;
    EXPECT_NE(extra.out.find("完整性检查：初一(1)班的语文多出"), std::string::npos) << extra.out;

    SchoolModel m = testing::RichSchool();
    // The class keeps its lesson on day 1, period 2 while the teacher loses it. This clash exits
    // with 4 even though the 微机室 reference problem is still there, so a clash outranks it.
    m.FindTeacher("王芳")->timetable.clear(1, 2);
    const CliRun clash = run("check " + file("clash.qvtbx", EncodeProject(m)).string());
    EXPECT_EQ(clash.code, 4);
    EXPECT_NE(clash.out.find("班级：初一(1)班  星期1第2节  课表:王芳:语文和教师课表:冲突"), std::string::npos)
        << clash.out;

    // The fixture's 微机室 names 信息技术, which no class has: only the reference check says so.
    SchoolModel s = testing::RichSchool();
    const CliRun rich = run("check " + file("rich.qvtbx", EncodeProject(s)).string());
    EXPECT_EQ(rich.code, 5) << rich.out;
    EXPECT_NE(rich.out.find("公共教室：微机室绑定的课程：信息技术不存在"), std::string::npos) << rich.out;
    // Emptying the room's courses removes the only reference problem, so the same school then
    // checks clean.
    s.FindRoom("微机室")->courses.clear();
    EXPECT_EQ(run("check " + file("rich2.qvtbx", EncodeProject(s)).string()).code, 0);

    // 初一(2)班 has its synchronised mathematics lesson where 初一(1)班 has none.
    FindCourseHours(*s.FindClass("初一(2)班"), "数学")->teacher = "李强";
    s.FindClass("初一(2)班")->timetable.put(2, 4, "李强:数学");
    s.FindTeacher("李强")->timetable.put(2, 4, "初一(2)班:数学");
    const CliRun failed = run("check " + file("sync2.qvtbx", EncodeProject(s)).string());
    EXPECT_EQ(failed.code, 3) << failed.out;
    EXPECT_NE(failed.out.find("同步课程没有成功"), std::string::npos) << failed.out;

    // No clash, but a room that names a class the school no longer has.
    SchoolModel r = testing::RichSchool();
    // The room's courses are cleared first, so the dangling class is the only reference problem
    // and is counted once.
    r.FindRoom("微机室")->courses.clear();
    r.AddRoom("旧机房", 1)->classes = {"初九(9)班"};
    const CliRun dangling = run("check " + file("dangling.qvtbx", EncodeProject(r)).string());
    EXPECT_EQ(dangling.code, 5) << dangling.out;
    EXPECT_NE(dangling.out.find("引用检查：共1处"), std::string::npos) << dangling.out;
    EXPECT_NE(dangling.out.find("公共教室：旧机房绑定的班级：初九(9)班不存在"), std::string::npos) << dangling.out;
}

// A project whose timetables clash still opens, but never silently.
TEST_F(CliTest, ImportInfoAndConvertWarnOfClashesOnStderr) {
    SchoolModel m = testing::RichSchool();
    m.FindTeacher("王芳")->timetable.clear(1, 2);
    const std::string clash = file("clash.qvtbx", EncodeProject(m)).string();
    const std::string demo = std::string(KESTRIN_SAMPLES) + "/demo.qvtbx";
    for (const std::string& command : {"info " + clash, "convert " + clash + " " + (dir_ / "out").string()}) {
        const CliRun r = run(command);
        EXPECT_EQ(r.code, 0) << command << r.err;
        // rfind at position 0 checks that stderr starts with the warning.
        EXPECT_EQ(r.err.rfind("警告：班级课表与教师课表有", 0), 0u) << command << r.err;
        EXPECT_NE(r.err.find("第一处：班级：初一(1)班  星期1第2节"), std::string::npos) << r.err;
        // Exactly one newline means the warning is a single line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    }
    // A project without clashes prints nothing on stderr.
    EXPECT_EQ(run("info " + demo).err, "");

    // A teacher booked twice at one slot comes back from a data workbook as a clash.
    SchoolModel twice = testing::RichSchool();
    const std::string workbook = (dir_ / "twice.xls").string();
    // 王芳 now teaches both first-year classes on day 1, period 2.
    twice.FindClass("初一(2)班")->timetable.put(1, 2, "王芳:语文");
    ASSERT_EQ(run("export " + file("twice.qvtbx", EncodeProject(twice)).string() + " -o " + workbook).code, 0);
    const CliRun imported = run("import " + workbook + " -o " + (dir_ / "back").string());
    EXPECT_EQ(imported.code, 0) << imported.err;
    EXPECT_NE(imported.err.find("警告：班级课表与教师课表有"), std::string::npos) << imported.err;
}

TEST_F(CliTest, WhyExplainsEverySlot) {
    const std::string demo = std::string(KESTRIN_SAMPLES) + "/demo.qvtbx";
    const CliRun json = run("why " + demo + " '初一(1)班' 语文 --json");
    ASSERT_EQ(json.code, 0) << json.err;
    const auto j = nlohmann::json::parse(json.out);
    // Slots run day by day, ten periods each, so day d and period p sit at (d-1)*10 + (p-1):
    // Friday's ninth period is 4*10+8 = 48.
    ASSERT_EQ(j["slots"].size(), 5u * 10u) << "days 1..5, periods 1..10";
    const auto& friday9 = j["slots"][4 * 10 + 8];
    EXPECT_EQ(friday9["day"], 5);
    EXPECT_EQ(friday9["period"], 9);
    EXPECT_EQ(friday9["ok"], false);
    EXPECT_EQ(friday9["code"], -4) << "the class meeting is fixed there";
    EXPECT_EQ(friday9["reason"], "班级此节不排");
    // A free slot has code 1 and an empty reason.
    EXPECT_EQ(j["slots"][0]["code"], 1);
    EXPECT_EQ(j["slots"][0]["reason"], "");

    const CliRun text = run("why " + demo + " '初一(1)班' 语文");
    EXPECT_EQ(text.code, 0);
    EXPECT_NE(text.out.find("-4  班级此节不排"), std::string::npos) << text.out;
    // An unknown class or an unknown course exits with 1.
    EXPECT_EQ(run("why " + demo + " '初九(1)班' 语文").code, 1);
    EXPECT_EQ(run("why " + demo + " '初一(1)班' 天文").code, 1);
}

TEST_F(CliTest, GenerateWritesASchoolThatInfoAndCheckAccept) {
    const CliRun r = run("generate --grades 6 --classes-per-grade 12 --seed 5 -o " + (dir_ / "学校").string());
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string file = (dir_ / "学校.qvtbx").string();
    const CliRun info = run("info " + file);
    ASSERT_EQ(info.code, 0) << info.err;
    // 6 grades of 12 classes make 72 classes; info then reports 6 pre-placed lessons and none
    // pending.
    EXPECT_NE(info.out.find("班级：72个"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("已排课：6节（其中预排6节），待排课：0节"), std::string::npos) << info.out;
    EXPECT_EQ(run("check " + file).code, 0);

    ASSERT_EQ(run("generate --grades 1 --classes-per-grade 4 --fill -o " + (dir_ / "满").string()).code, 0);
    const CliRun filled = run("info " + (dir_ / "满.qvtbx").string());
    // After --fill, the count of placed lessons must not read 1.
    EXPECT_EQ(filled.out.find("已排课：1节"), std::string::npos) << filled.out;
    // The greedy filling keeps class and teacher timetables in agreement but
    // not synchronised courses together.
    EXPECT_NE(run("check " + (dir_ / "满.qvtbx").string()).code, 4);

    const std::pair<const char*, const char*> refused[] = {
        {"--grades 0 --classes-per-grade 6", "年级数必须在1到256之间"},
        {"--grades 2 --classes-per-grade 51", "每个年级的班级数必须在1到50之间"},
        {"--grades 2 --classes-per-grade 6 --days 8", "每周上课天数必须在1到7之间"},
        {"--grades 2 --classes-per-grade 6 --periods 15", "每天上课节数必须在1到14之间"},
        {"--grades 2 --classes-per-grade 6 --periods 6 --early 3 --evening 2", "白天只剩1节"},
    };
    // Each out-of-range option is refused with exit code 1 and its message, and no output file is
    // left behind.
    for (const auto& [args, words] : refused) {
        const CliRun bad = run(std::string("generate ") + args + " -o " + (dir_ / "坏").string());
        EXPECT_EQ(bad.code, 1) << args;
        EXPECT_NE(bad.err.find(words), std::string::npos) << args << ": " << bad.err;
    }
    EXPECT_FALSE(fs::exists(dir_ / "坏.qvtbx"));
    // Without -o, generate is a usage error.
    EXPECT_EQ(run("generate --grades 2 --classes-per-grade 6").code, 2) << "no output file";
}

TEST(DemoSchool, BundledFileIsWhatItsBuilderMakes) {
    // The process id keeps concurrent runs from sharing one output file.
    const fs::path out = fs::temp_directory_path() / ("kestrin-demo-" + std::to_string(::getpid()) + ".qvtbx");
    ASSERT_EQ(std::system((std::string(KESTRIN_MAKE_DEMO) + " " + out.string() + " >/dev/null").c_str()), 0);
    // The files are compared byte for byte, so any change to the demo builder needs the bundled
    // sample rebuilt.
    EXPECT_TRUE(slurp(out) == slurp(fs::path(KESTRIN_SAMPLES) / "demo.qvtbx"))
        << "rebuild samples/demo.qvtbx with kestrin-make-demo";
    fs::remove(out);
}

}  // namespace
}  // namespace kestrin
