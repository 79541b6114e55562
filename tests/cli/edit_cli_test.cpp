// `kestrin-cli edit` from outside: the texts of a replayed script, the
// summary, what is saved and the exit codes.
#include "editing/open_project.h"
#include "persist/project_archive.h"
#include "support/run_command.h"
#include "support/school_builder.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kestrin {
namespace {

namespace fs = std::filesystem;

// Fixture: each test starts from a fresh scratch folder holding the small school below, saved as a
// project file that the command then edits.
class EditCliTest : public ::testing::Test {
protected:
    EditCliTest() {
        // Two first-grade classes, each with Chinese and Maths; 张伟 teaches Maths in both, so his
        // class-2 lesson at day 1, period 3 is what refuses a move of class 1's Maths to that slot
        // in later tests.
        SchoolModel m = testing::SchoolBuilder()
                            .calendar(5, 0, 4, 3, 0)
                            .grade("初一", 2)
                            .course("初一", "语文", 5)
                            .course("初一", "数学", 5)
                            .teach("初一(1)班", "语文", "王芳")
                            .teach("初一(1)班", "数学", "张伟")
                            .teach("初一(2)班", "语文", "赵强")
                            .teach("初一(2)班", "数学", "张伟")
                            .lesson("初一(1)班", 1, 1, "语文")
                            .lesson("初一(1)班", 1, 2, "数学")
                            .lesson("初一(2)班", 1, 3, "数学")
                            .build();
        // Every slot grade of every course entry in each class is set to kGradeGood before the
        // save, so the project file starts from uniform grades.
        for (auto& c : m.classes) c.forEachEntry([](CourseHours& e) { e.slotGrade.fill(kGradeGood); });
        // The file is saved once per test; tests that pass -o expect this file to stay as it is.
        project_ = dir_ / "school.qvtbx";
        SaveProject(m, project_);
    }

    // Backups go to the scratch folder, never to the user's own.
    testing::CommandRun edit(const std::string& script, const std::string& args = "") {
        // Binary mode writes the script's bytes unchanged, byte order mark and newlines included,
        // so line numbers and the BOM test see exactly what the test wrote.
        const fs::path file = dir_ / "script.txt";
        std::ofstream(file, std::ios::binary) << script;
        // XDG_DATA_HOME points into the scratch folder, so backups land under
        // dir_/kestrin/qvtb_backup. `args` goes after the script option.
        return testing::RunCommand("XDG_DATA_HOME=" + dir_.path().string() + " " + KESTRIN_CLI + " edit " +
                                   project_.string() + " --script " + file.string() + " " + args);
    }

    // A failed load is recorded as a test failure, but the model is still returned, so later
    // expectations run on whatever was read.
    SchoolModel load(const fs::path& file) {
        SchoolModel m;
        EXPECT_TRUE(LoadProject(m, file));
        return m;
    }

    testing::ScratchFolder dir_;
    fs::path project_;
};

// Trace: `click 1 1` then `click 1 4` moves Chinese. `click 1 2` then `click 1 3` is refused
// because 张伟 teaches class 2 then. Only the refusal prints a line, and the summary counts one
// undoable step.
TEST_F(EditCliTest, ReplaysClicksPrintsTheirTextsAndSavesToOut) {
    const fs::path out = dir_ / "out.qvtbx";
    const testing::CommandRun r = edit(
        "# move Chinese, then try Maths where its teacher is busy\n"
        "class 初一(1)班\n"
        "click 1 1\nclick 1 4   # to the empty fourth period\n"
        "click 1 2\nclick 1 3\n"
        "click 2 1\n",
        "-o " + out.string());
    // On failure, stderr is shown to explain a nonzero exit.
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "教师：张伟在星期：1第3节有课,不可调课\n"
              "冲突检测：没有检测到课表冲突\n"
              "已排3节，待排0节，撤销(1)\n"
              "已保存：" +
                  out.string() + "\n");
    const SchoolModel m = load(out);
    EXPECT_EQ(m.FindClass("初一(1)班")->timetable.at(1, 4), "王芳:语文");
    EXPECT_EQ(m.FindTeacher("王芳")->timetable.at(1, 4), "初一(1)班:语文");
    // With -o the edits go to `out`, and the project given on the command line keeps Chinese at
    // day 1, period 1.
    EXPECT_EQ(load(project_).FindClass("初一(1)班")->timetable.at(1, 1), "王芳:语文") << "FILE stays";
}

// Chinese is sent to pending slot 1. The first `place-pending` gets no answer and is shown as
// answered no, so nothing is placed. `answer yes` queues the answer for the next question, so the
// second `place-pending` places the lesson.
TEST_F(EditCliTest, QuestionsShowTheAnswerUsed) {
    const testing::CommandRun r =
        edit("class 初一(1)班\nclick 1 1\nclick pending 1\nplace-pending\nanswer yes\nplace-pending\nundo\n",
             "-o " + (dir_ / "out.qvtbx").string());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("放入的待排课质量有所下降，是否继续（回答：否）\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("是否继续（回答：是）\n成功放入待排课1节\n"), std::string::npos) << r.out;
    // Sending the lesson to pending is a step of its own; the undo takes back the placement only.
    EXPECT_NE(r.out.find("已排2节，待排1节，撤销(1)"), std::string::npos) << r.out;
}

// A move followed by its undo leaves the timetable as it was, so nothing is saved and no backup
// folder appears.
TEST_F(EditCliTest, NothingChangedSavesNothingAndAChangeReplacesFileAfterBackup) {
    const testing::CommandRun same = edit("class 初一(1)班\nclick 1 1\nclick 1 4\nundo\n");
    ASSERT_EQ(same.code, 0) << same.err;
    EXPECT_NE(same.out.find("课表没有改变，没有保存"), std::string::npos);
    const fs::path backups = dir_ / "kestrin" / "qvtb_backup";
    EXPECT_FALSE(fs::exists(backups));

    // Without -o, a real change overwrites the project itself after a backup is written to the
    // scratch data folder.
    const testing::CommandRun moved = edit("class 初一(1)班\nclick 1 1\nclick 1 4\n");
    ASSERT_EQ(moved.code, 0) << moved.err;
    EXPECT_EQ(load(project_).FindClass("初一(1)班")->timetable.at(1, 4), "王芳:语文");
    ASSERT_TRUE(fs::is_directory(backups));
    EXPECT_FALSE(fs::is_empty(backups));
}

// The swap prints nothing, whether done, undone or redone. The click on the same cell twice prints
// the failure line, so it is the first line of output, followed by the substitution's line. The
// fix pins Chinese at day 5, period 7 in both selected classes, and the four yes answers cover its
// questions.
TEST_F(EditCliTest, TeacherMovesSubstitutionAndFixedLessonsReplay) {
    const fs::path out = dir_ / "out.qvtbx";
    const testing::CommandRun r = edit(
        "teacher 王芳\n"
        "tclick 1 1\ntclick 1 2   # swaps with 张伟's Maths\n"
        "undo\n"
        "tclick 1 1\ntclick 1 2\n"
        "tclick 1 2\ntclick 1 2   # the same cell: no move\n"
        "substitute 初一(1)班 数学 赵强\n"
        "fix-classes 初一(1)班 初一(2)班\n"
        "answer yes\nanswer yes\nanswer yes\nanswer yes   # grade and period maximum, in both classes\n"
        "fix 5 7 语文\n",
        "-o " + out.string());
    ASSERT_EQ(r.code, 0) << r.err;
    // rfind with position 0 matches only at the start, so this checks a prefix.
    EXPECT_EQ(r.out.rfind("此次调课没有成功\n初一(1)班的课程：数学由教师：赵强代替原来的教师：张伟担任,代课成功\n", 0),
              0u)
        << r.out;
    // The total of 5 placed is the 3 timetable lessons plus the 2 fixed ones. The undo count is 1
    // after all these steps.
    EXPECT_NE(r.out.find("冲突检测：没有检测到课表冲突\n已排5节，待排0节，撤销(1)\n已保存：" + out.string()),
              std::string::npos)
        << r.out;
    const SchoolModel m = load(out);
    const SchoolClass& c = *m.FindClass("初一(1)班");
    EXPECT_EQ(c.timetable.at(1, 2), "王芳:语文");
    // Maths at day 1, period 1 of class 1 is the swapped lesson, now taught by 赵强 after the
    // substitution.
    EXPECT_EQ(c.timetable.at(1, 1), "赵强:数学");
    EXPECT_EQ(m.FindTeacher("赵强")->timetable.at(1, 1), "初一(1)班:数学");
    EXPECT_EQ(FindCourseHours(c, "数学")->teacher, "赵强");
    EXPECT_EQ(c.fixedLessons.at(5, 7), "王芳:语文");
    // Each class's fixed Chinese lesson is taught by that class's own Chinese teacher.
    EXPECT_EQ(m.FindClass("初一(2)班")->fixedLessons.at(5, 7), "赵强:语文");
    EXPECT_EQ(m.FindTeacher("赵强")->slotState.at(5, 7), kSlotFixed);
}

// Each bad script is followed by a valid move. Exit 1, an error naming the line, and empty stdout
// show that the whole script is checked before any line runs.
TEST_F(EditCliTest, BadScriptsAndFilesExitWithOneAndUsageWithTwo) {
    struct Case {
        const char* script;
        std::string err;
    };
    const Case cases[] = {
        {"class 初一(1)班\nfrobnicate\n", "第2行：未知的操作：frobnicate"},
        {"class 初三(9)班\n", "第1行：没有这个班级：初三(9)班"},
        {"class 初一(1)班\nclick 1\n", "第2行：写法应为 click D P 或 click pending N"},
        {"\n\nclick 8 1\n", "第3行：星期应为1到7的整数：8"},
        {"answer maybe\n", "第1行：写法应为 answer yes|no"},
        {"teacher 无名\n", "第1行：没有这个教师：无名"},
        {"substitute 初一(1)班 物理 赵强\n", "第1行：初一(1)班没有这门课程：物理"},
        {"fix-classes 初一(1)班 初九(1)班\n", "第1行：没有这个班级：初九(1)班"},
        {"fix 1 1\n", "第1行：写法应为 fix D P 课程"},
        {"fix 6 1 语文\n", "第1行：星期应为1到5的整数：6"},
        {"fix 1 8 语文\n", "第1行：节次应为1到7的整数：8"},
        {"fix 1 1 物理\n", "第1行：没有哪个班级开设课程：物理"},
        {"pin 6 1\n", "第1行：星期应为1到5的整数：6"},
    };
    const std::string before = load(project_).FindClass("初一(1)班")->timetable.at(1, 1);
    for (const Case& k : cases) {
        const testing::CommandRun r = edit(std::string(k.script) + "click 1 1\nclick 1 4\n");
        EXPECT_EQ(r.code, 1) << k.script;
        EXPECT_NE(r.err.find(k.err), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "nothing runs before the whole script is checked";
    }
    // None of the bad scripts moved Chinese, since each was rejected before its trailing move ran.
    EXPECT_EQ(load(project_).FindClass("初一(1)班")->timetable.at(1, 1), before);
    // A project file that does not exist gives exit 1.
    const testing::CommandRun missing =
        testing::RunCommand(std::string(KESTRIN_CLI) + " edit " + (dir_ / "none.qvtbx").string() + " < /dev/null");
    EXPECT_EQ(missing.code, 1);
    // With no project at all, the usage error exits with 2, apart from file and script errors.
    EXPECT_EQ(testing::RunCommand(std::string(KESTRIN_CLI) + " edit").code, 2);
    // A folder given as the script cannot be read, which exits with 1 and reports it.
    const testing::CommandRun folder = testing::RunCommand(std::string(KESTRIN_CLI) + " edit " + project_.string() +
                                                           " --script " + dir_.path().string());
    EXPECT_EQ(folder.code, 1);
    EXPECT_NE(folder.err.find("无法读取脚本"), std::string::npos) << folder.err;
}

TEST_F(EditCliTest, WhyTellsTheVerdictAndAByteOrderMarkIsRead) {
    // The script opens with a UTF-8 byte order mark, and the `class` line after it must still be
    // recognised.
    const testing::CommandRun r = edit(
        "\xEF\xBB\xBF"
        "class 初一(1)班\n"
        "click 1 2\n"
        "why 1 4\n"
        "why 1 3\n"
        "click 1 4\n"
        "pin 1 4\n",
        "--verify -o " + (dir_ / "out.qvtbx").string());
    ASSERT_EQ(r.code, 0) << r.err;
    // Only the two `why` lines come before the conflict-check line. `why` answers for the selected
    // Maths at day 1, period 2, and the move and pin that follow print nothing.
    EXPECT_EQ(r.out.substr(0, r.out.find("冲突检测")),
              "可调\n"
              "不可调：教师：张伟在星期：1第3节有课,不可调课\n");
    const SchoolModel m = load(dir_ / "out.qvtbx");
    EXPECT_EQ(m.FindClass("初一(1)班")->fixedLessons.at(1, 4), "张伟:数学");
}

// Each page's verb changes the project; undo takes it back to the bytes
// the command writes for the unchanged school, redo makes it again.
TEST_F(EditCliTest, EveryPageVerbIsUndoneAndRedone) {
    // Saved once through the command: a save lists the teachers in the
    // order the file's reader made, so the unchanged school is saved the same way.
    const std::string start = [&] {
        // Running the command on a script that changes nothing makes `start` use the command's own
        // encoding of the unchanged school.
        const fs::path out = dir_ / "unchanged.qvtbx";
        // Locking 王芳 twice returns the school to its start, and -o still writes a file to read
        // back.
        const testing::CommandRun r = edit("lock 王芳\nlock 王芳\n", "-o " + out.string());
        EXPECT_EQ(r.code, 0) << r.err;
        return EncodeProject(load(out));
    }();
    const char* verbs[] = {"lock 王芳",
                           "add-teacher 李明 数学组",
                           "exclude 王芳 赵强",
                           "double 语文 1 初一(1)班",
                           "block-class 初一(2)班 5 4",
                           "quality 2"};
    for (const char* verb : verbs) {
        const auto bytesAfter = [&](const std::string& script) {
            const fs::path out = dir_ / "out.qvtbx";
            // The old output is removed, so a missing file after the run means nothing was saved.
            // That case is read as the unchanged school.
            fs::remove(out);
            const testing::CommandRun r = edit(script, "-o " + out.string());
            EXPECT_EQ(r.code, 0) << verb << r.err;
            return fs::exists(out) ? EncodeProject(load(out)) : start;
        };
        // The verb alone has to change the saved bytes.
        const std::string changed = bytesAfter(std::string(verb) + "\n");
        EXPECT_NE(changed, start) << verb;
        // Undo after the verb gives back exactly the start bytes, and redo gives back exactly the
        // changed bytes.
        EXPECT_EQ(bytesAfter(std::string(verb) + "\nundo\n"), start) << verb;
        EXPECT_EQ(bytesAfter(std::string(verb) + "\nundo\nredo\n"), changed) << verb;
    }
}

}  // namespace
}  // namespace kestrin
