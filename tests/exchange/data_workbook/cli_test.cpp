// `kestrin-cli export` and `import` from outside: a project exported and
// imported again dumps the same, and failures exit with 1 and a reason.
#include "data_workbook_fixture.h"

#include "persist/project_archive.h"
#include "support/run_command.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kestrin {
namespace {

// The program path and the arguments form one command line. The result carries the exit code,
// stdout and stderr.
testing::CommandRun cli(const std::string& args) { return testing::RunCommand(std::string(KESTRIN_CLI) + " " + args); }

TEST(DataWorkbookCli, ExportThenImportDumpsTheSameSchool) {
    testing::ScratchFolder dir;
    const std::string project = (dir / "school.qvtbx").string();
    ASSERT_TRUE(SaveProject(testing::RichSchool(), project));

    // With --progress, the export's progress steps go to stderr, where the next check looks for
    // the 30% step.
    const auto exported = cli("export " + project + " -o " + (dir / "data.xls").string() + " --progress");
    ASSERT_EQ(exported.code, 0) << exported.err;
    EXPECT_NE(exported.err.find("[ 30%] 课程名单保存中,请稍等......"), std::string::npos) << exported.err;
    EXPECT_NE(exported.out.find("导出到excel结束"), std::string::npos);
    // Import is given "again" and writes again.qvtbx, which the second dump reads.
    const auto imported = cli("import " + (dir / "data.xls").string() + " -o " + (dir / "again").string());
    ASSERT_EQ(imported.code, 0) << imported.err;
    EXPECT_NE(imported.out.find("数据导入结束"), std::string::npos);

    const auto before = cli("dump " + project);
    const auto after = cli("dump " + (dir / "again.qvtbx").string());
    ASSERT_EQ(before.code, 0);
    ASSERT_EQ(after.code, 0) << after.err;
    // Only the fields a data workbook carries are compared. An empty difference text means the two
    // dumps agree.
    EXPECT_EQ(testing::Differences(testing::CarriedJson(nlohmann::ordered_json::parse(before.out)),
                                   testing::CarriedJson(nlohmann::ordered_json::parse(after.out))),
              "");
}

TEST(DataWorkbookCli, FailuresExitWithOneAndSayWhy) {
    testing::ScratchFolder dir;
    const std::string project = (dir / "school.qvtbx").string();
    ASSERT_TRUE(SaveProject(testing::RichSchool(), project));
    // A real file with the wrong extension, so the import fails on the extension alone.
    std::ofstream(dir / "list.csv") << "a,b\n";
    struct Case {
        std::string args;
        std::string says;
    };
    // The three cases are an export into a folder that does not exist, an import of a .csv, and an
    // import of a file that does not exist. Each must exit with 1 and print its reason.
    const Case cases[] = {
        {"export " + project + " -o " + (dir / "no-such-folder" / "d.xls").string(), "数据导出到excel失败"},
        {"import " + (dir / "list.csv").string() + " -o " + (dir / "x").string(), ".xls或.xlsx"},
        {"import " + (dir / "missing.xls").string() + " -o " + (dir / "x").string(), "无法读取工作簿"},
    };
    for (const Case& c : cases) {
        const auto r = cli(c.args);
        EXPECT_EQ(r.code, 1) << c.args;
        EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << r.out << r.err;
    }
    // A failed import leaves no project file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.qvtbx"));
}

}  // namespace
}  // namespace kestrin
