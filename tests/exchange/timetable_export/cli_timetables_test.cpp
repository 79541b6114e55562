// `kestrin-cli timetables`: the demo school written in full, and the start
// checks ending the command with exit 1.
#include "editing/open_project.h"
#include "exchange/template_default.h"
#include "export_fixture.h"
#include "persist/project_archive.h"
#include "support/run_command.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

namespace kestrin::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets its own scratch folder; XDG_DATA_HOME points into it, so backups and the default
// template the command creates land in dir/data rather than the user's data folder, as the last
// check of the demo test relies on.
class TimetablesCommand : public ::testing::Test {
protected:
    // The user's data folder (backups, default templates) stays in the scratch folder.
    CommandRun run(const std::string& args) {
        // Paths are wrapped in single quotes because the command line goes through a shell and the
        // folder names may contain spaces.
        return RunCommand("XDG_DATA_HOME='" + (dir / "data").string() + "' " + KESTRIN_CLI + " timetables " + args);
    }
    // Saves the model into the scratch folder and returns its path already quoted for the command
    // line.
    std::string saved(const SchoolModel& m) {
        const fs::path file = dir / "school.qvtbx";
        EXPECT_TRUE(SaveProject(m, file));
        return "'" + file.string() + "'";
    }
    ScratchFolder dir;
};

TEST_F(TimetablesCommand, DemoSchoolWritesAFilePerTeacherClassAndRoom) {
    SchoolModel demo;
    ASSERT_TRUE(LoadProject(demo, KESTRIN_SAMPLES "/demo.qvtbx"));
    const CommandRun r = run(std::string(KESTRIN_SAMPLES) + "/demo.qvtbx -o '" + (dir / "out").string() + "' --yes");
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("课表保存结束"), std::string::npos);
    for (const Teacher& t : demo.teachers) {
        // A teacher with an empty group is filed under 未分组.
        const std::string group = t.group.empty() ? "未分组" : t.group;
        EXPECT_TRUE(fs::is_regular_file(dir / "out" / "教师课表" / group / (t.name + "课表.xls"))) << t.name;
    }
    for (const SchoolClass& c : demo.classes)
        EXPECT_TRUE(fs::is_regular_file(dir / "out" / "班级课表" / c.gradeName / (c.name + "课表.xls"))) << c.name;
    for (const PublicRoom& room : demo.rooms)
        EXPECT_TRUE(fs::is_regular_file(dir / "out" / "公共教室课表" / (room.name + "课表.xls"))) << room.name;
    EXPECT_TRUE(fs::is_regular_file(dir / "out" / "学校总课表.xls"));
    EXPECT_TRUE(fs::is_regular_file(dir / "data" / "kestrin" / "templates" / "课表模版.xls"));
}

TEST_F(TimetablesCommand, StartChecksAndTemplateProblemsExitWithOne) {
    SchoolModel pending = ExportSchool();
    // One pending entry in 初一(2)班 makes the start check count 1 class with 1 pending lesson, shown
    // as 初一(2)班(1).
    pending.FindClass("初一(2)班")->pending[1] = "王芳:语文";
    const std::string project = saved(pending);
    const std::string out = " -o '" + (dir / "out").string() + "'";

    // Without --yes the pending question is not accepted, so the run ends with exit 1 before any
    // class folder exists.
    CommandRun r = run(project + out);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("有1个班级待排课中还有课:初一(2)班(1);"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "out" / "班级课表"));

    // Choosing the folder that holds the CLI binary is refused even with --yes.
    r = run(project + " -o '" + fs::path(KESTRIN_CLI).parent_path().string() + "' --yes");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("课表不能保存到排课软件所在目录"), std::string::npos) << r.out;

    spreadsheet::Workbook noMonday = spreadsheet::BuildDefaultTemplate(pending.info);
    // Clearing cell (2,2) removes the Monday heading, since row 2 of the default template holds
    // the day names starting at column 2.
    noMonday.sheet(0)->clearValue(2, 2);
    ASSERT_TRUE(spreadsheet::saveWorkbook(noMonday, dir / "t.xls").ok());
    r = run(project + out + " --yes --template '" + (dir / "t.xls").string() + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("课表模版中没有找到星期：星期一"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(dir / "out" / "班级课表"));

    // With --yes the pending lessons are accepted, and mode 2 writes the classes into the single
    // workbook 班级课表.xls instead of per-class files.
    r = run(project + out + " --yes --mode 2");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(fs::is_regular_file(dir / "out" / "班级课表.xls"));
}

}  // namespace
}  // namespace kestrin::testing
