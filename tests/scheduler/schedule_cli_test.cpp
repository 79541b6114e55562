// `kestrin-cli schedule` and `kestrin-cli clear` from outside.
#include "editing/open_project.h"
#include "persist/project_archive.h"
#include "support/run_command.h"
#include "support/school_builder.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kestrin {
namespace {

namespace fs = std::filesystem;

// The file is read in binary so that later comparisons are byte-exact.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ScheduleCliTest : public ::testing::Test {
protected:
    // Backups go to the scratch folder, never to the user's own.
    testing::CommandRun cli(const std::string& args) {
        // The environment prefix points the data folder at the scratch directory, so backups land
        // under its kestrin/qvtb_backup.
        return testing::RunCommand("XDG_DATA_HOME=" + dir_.path().string() + " " + KESTRIN_CLI + " " + args);
    }
    // A copy of the sample is used so that no test writes to the shared sample file.
    fs::path copyDemo() {
        const fs::path p = dir_.path() / "demo.qvtbx";
        fs::copy_file(fs::path(KESTRIN_SAMPLES) / "demo.qvtbx", p);
        return p;
    }
    testing::ScratchFolder dir_;
};

// Two runs with seed 5 write to different outputs and must produce identical bytes. The first
// prints progress up to the final [10000] line; the second, with --quiet, prints none. With -o
// given, the input stays untouched and no backup folder is created.
TEST_F(ScheduleCliTest, SameSeedGivesByteIdenticalFilesAndLeavesTheInputAlone) {
    const fs::path in = copyDemo();
    const std::string before = slurp(in);
    const fs::path a = dir_.path() / "a.qvtbx", b = dir_.path() / "b.qvtbx";
    const testing::CommandRun first = cli("schedule " + in.string() + " -o " + a.string() + " --seed 5");
    ASSERT_EQ(first.code, 0) << first.out << first.err;
    EXPECT_NE(first.out.find("[10000] 排课结束"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("恭喜你排课结束，可以开始调课了"), std::string::npos);
    EXPECT_NE(first.out.find("既未排入也不在待排课区的课：0节"), std::string::npos) << first.out;
    const testing::CommandRun second = cli("schedule " + in.string() + " -o " + b.string() + " --seed 5 --quiet");
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(second.out.find("[10000]"), std::string::npos) << "--quiet prints no progress";
    EXPECT_EQ(slurp(a), slurp(b));
    EXPECT_EQ(slurp(in), before);
    EXPECT_FALSE(fs::exists(dir_.path() / "kestrin" / "qvtb_backup")) << "no backup when FILE stays";
}

// Without -o the input is overwritten only after a backup is written. Clearing it afterwards must
// leave as many filled timetable cells as there are fixed lessons across all classes.
TEST_F(ScheduleCliTest, WithoutOutputTheFileIsReplacedAfterABackup) {
    const fs::path in = copyDemo();
    const std::string before = slurp(in);
    const testing::CommandRun r = cli("schedule " + in.string() + " --seed 9 --quiet");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(slurp(in), before);
    const fs::path backups = dir_.path() / "kestrin" / "qvtb_backup";
    ASSERT_TRUE(fs::is_directory(backups));
    EXPECT_FALSE(fs::is_empty(backups));

    const testing::CommandRun cleared = cli("clear " + in.string());
    ASSERT_EQ(cleared.code, 0) << cleared.err;
    EXPECT_NE(cleared.out.find("课表清空完毕"), std::string::npos);
    SchoolModel m;
    ASSERT_TRUE(LoadProject(m, in));
    int lessons = 0, fixed = 0;
    for (const SchoolClass& c : m.classes) {
        lessons += c.timetable.countFilled();
        fixed += c.fixedLessons.countFilled();
    }
    EXPECT_EQ(lessons, fixed) << "only fixed lessons stay";
}

// A main course with 2.5 weekly hours makes schedule exit with code 1 and report on stderr. The
// file stays byte-identical.
TEST_F(ScheduleCliTest, RefusedInputExitsWithOneAndTheMessageOnStderr) {
    SchoolModel m = testing::SchoolBuilder()
                        .grade("初一", 1)
                        .entry("初一(1)班", "语文", 2.5)
                        .teach("初一(1)班", "语文", "王芳")
                        .build();
    const fs::path file = dir_.path() / "bad.qvtbx";
    ASSERT_TRUE(SaveProject(m, file));
    const std::string before = slurp(file);
    const testing::CommandRun r = cli("schedule " + file.string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("课程周课时（2.5）不规范"), std::string::npos) << r.err;
    EXPECT_EQ(slurp(file), before);
}

// Exit codes of schedule and complete: 0 every lesson placed and clean, 5
// clean but lessons pending, 1 refused. A planted school (a complete
// timetable is known) is completed to zero; a tight one keeps lessons
// pending under the strict rules and reaches zero only by relaxing.
TEST_F(ScheduleCliTest, ExitCodesTellPendingLessonsApartAndTheCompletionReachesZeroOnAPlantedSchool) {
    const fs::path tight = dir_.path() / "tight.qvtbx", planted = dir_.path() / "planted.qvtbx";
    // Both files use the same generator settings and seed; only --planted differs.
    ASSERT_EQ(cli("generate --grades 1 --classes-per-grade 6 --load 0.95 --seed 1 -o " + tight.string()).code, 0);
    const testing::CommandRun made =
        cli("generate --grades 1 --classes-per-grade 6 --load 0.95 --seed 1 --planted -o " + planted.string());
    ASSERT_EQ(made.code, 0) << made.err;
    EXPECT_NE(made.out.find("没有待排课的完整课表"), std::string::npos);

    const fs::path run = dir_.path() / "run.qvtbx", done = dir_.path() / "done.qvtbx";
    struct Case {
        std::string args;
        int code;  // -1: 0 or 5, as far as relaxing reaches
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"schedule " + tight.string() + " -o " + run.string() + " --seed 1 --quiet", 5, {}},
        {"complete " + run.string() + " -o " + done.string() + " --seed 1 --quiet",
         5,
         {"补排结束：放入", "待排课：补排前", "未能排入 班级："}},
        {"complete " + run.string() + " -o " + done.string() + " --seed 1 --quiet --relax",
         -1,
         {"放宽条件排入", "待排课：补排前"}},
        {"schedule " + planted.string() + " -o " + done.string() + " --seed 1 --quiet --complete", 0, {"补排后0节"}},
        {"complete " + (dir_.path() / "missing.qvtbx").string(), 1, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args);
        const testing::CommandRun r = cli(k.args);
        // A code of −1 accepts either 0 or 5.
        if (k.code >= 0)
            EXPECT_EQ(r.code, k.code) << r.out << r.err;
        else
            EXPECT_TRUE(r.code == 0 || r.code == 5) << r.out << r.err;
        for (const std::string& text : k.says) EXPECT_NE(r.out.find(text), std::string::npos) << r.out;
    }
    // done.qvtbx was last written by the planted run with --complete, because the final case fails
    // on a missing file without writing anything.
    EXPECT_EQ(cli("check " + done.string()).code, 0);
}

}  // namespace
}  // namespace kestrin
