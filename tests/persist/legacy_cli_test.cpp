// The command line's import-legacy, backups and restore commands, and the
// fallback of every opening command from a ".qvtb" name to its data folder.
#include "persist/legacy_folder_builder.h"
#include "support/scratch_folder.h"

#include "editing/open_project.h"
#include "persist/backup.h"
#include "persist/project_archive.h"
#include "support/run_command.h"
#include "support/school_builder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kestrin {
namespace {

namespace fs = std::filesystem;
using testing::LegacyFolderBuilder;
using testing::ScratchFolder;

// The outcome of one run of the command-line program; out joins both streams so that a test can
// find a message wherever it was printed.
struct CliRun {
    int code;
    std::string out;  // standard output and standard error
};

// Runs the program named by KESTRIN_CLI with args after one space, and puts standard error after
// standard output.
CliRun cli(const std::string& args) {
    const testing::CommandRun r = testing::RunCommand(std::string(KESTRIN_CLI) + " " + args);
    return {r.code, r.out + r.err};
}

// Single quotes keep each path, with its spaces or Chinese characters, as one argument of the
// command string.
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

TEST(LegacyCli, ImportsAFolderAndOpensAnOldNameAsItsFolder) {
    ScratchFolder dir;
    LegacyFolderBuilder(dir / "学校")
        .school("一中", 5, 7)
        .grade("初一", 2)
        .course("初一", "语文", 5)
        .teach("初一(1)班", "语文", "王芳")
        .classCell("初一(1)班", 1, 1, "王芳:语文")
        .write();
    // The output is named without an extension and the project is loaded from 新.qvtbx, so the
    // command adds the extension.
    const CliRun imported = cli("import-legacy " + quoted(dir / "学校") + " -o " + quoted(dir / "新"));
    ASSERT_EQ(imported.code, 0) << imported.out;
    SchoolModel m;
    ASSERT_TRUE(LoadProject(m, dir / "新.qvtbx"));
    EXPECT_EQ(m.classes.size(), 2u);
    EXPECT_EQ(m.FindClass("初一(1)班")->timetable.at(1, 1), "王芳:语文");

    // The .qvtb file holds no project, yet info succeeds and prints the grade 初一, so the name is
    // opened as the folder 学校 beside it.
    std::ofstream(dir / "学校.qvtb") << "not a project";
    const CliRun info = cli("info " + quoted(dir / "学校.qvtb"));
    EXPECT_EQ(info.code, 0) << info.out;
    EXPECT_NE(info.out.find("初一"), std::string::npos) << info.out;

    const CliRun missing = cli("import-legacy " + quoted(dir / "没有") + " -o " + quoted(dir / "x"));
    EXPECT_EQ(missing.code, 1);
    // A folder without School.data fails with exit code 1 and names that file.
    EXPECT_NE(missing.out.find("School.data"), std::string::npos) << missing.out;
    EXPECT_EQ(cli("info " + quoted(dir / "学校")).code, 1) << "not a project name";

    // A project file holds 14 periods a day; a folder of 15 is not saved.
    LegacyFolderBuilder(dir / "十五节").school("一中", 5, 15).grade("初一", 1).write();
    EXPECT_EQ(cli("import-legacy " + quoted(dir / "十五节") + " -o " + quoted(dir / "十五节")).code, 1);
    EXPECT_FALSE(fs::exists(dir / "十五节.qvtbx"));
}

TEST(LegacyCli, ListsBackupsOldestFirstAndRestoresOne) {
    ScratchFolder dir;
    // The December backup is saved before the March one, so an oldest-first list must come from
    // the times in the names and not from the order of saving; only the March one has 高一.
    for (const LocalTime& t : {LocalTime{2024, 12, 1, 0, 0, 0}, LocalTime{2024, 3, 5, 8, 7, 9}}) {
        SchoolModel m = testing::SchoolBuilder().grade(t.month == 3 ? "高一" : "初一", 1).build();
        ASSERT_TRUE(SaveProject(m, dir / BackupFileName(t)));
    }
    std::ofstream(dir / BackupFileName({2024, 6, 1, 0, 0, 0}));  // empty: left out, and said so
    const CliRun list = cli("backups --folder " + quoted(dir.path()));
    ASSERT_EQ(list.code, 0) << list.out;
    const auto march = list.out.find("2024年3月5日"), december = list.out.find("2024年12月1日");
    ASSERT_NE(march, std::string::npos) << list.out;
    ASSERT_NE(december, std::string::npos) << list.out;
    EXPECT_LT(march, december);
    // The empty file's path never appears as a line of the list.
    EXPECT_EQ(list.out.find((dir / "2024年6月1日0时0分0秒.qvtbx").string() + "\n"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("跳过无法打开的备份文件：2024年6月1日0时0分0秒.qvtbx（文件是空的，不是排课项目文件）"),
              std::string::npos)
        << list.out;
    EXPECT_EQ(cli("backups --folder " + quoted(dir / "没有")).code, 1);

    // The 高一 grade in the loaded project shows that the March backup was the one restored.
    const CliRun restored =
        cli("restore " + quoted(dir / "2024年3月5日8时7分9秒.qvtbx") + " -o " + quoted(dir / "恢复"));
    ASSERT_EQ(restored.code, 0) << restored.out;
    SchoolModel m;
    ASSERT_TRUE(LoadProject(m, dir / "恢复.qvtbx"));
    EXPECT_NE(m.FindGrade("高一"), nullptr);
    EXPECT_EQ(cli("restore " + quoted(dir / "没有.qvtbx") + " -o " + quoted(dir / "y")).code, 1);
}

}  // namespace
}  // namespace kestrin
