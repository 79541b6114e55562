// The project flows of the main window: file names, new, open, save, save
// as, exit and restore, with their backups, messages and the current path.
#include "editing/project_session.h"
#include "editing/entry_messages.h"

#include "editing/open_project.h"
#include "persist/legacy_folder_builder.h"
#include "persist/project_archive.h"
#include "persist/recent_tasks.h"
#include "support/fixed_clock.h"
#include "support/school_builder.h"
#include "support/scratch_folder.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kestrin {
namespace {

namespace fs = std::filesystem;
using testing::FixedClock;
using testing::SchoolBuilder;
using testing::ScratchFolder;
using testing::ScriptedFileChooser;
using testing::ScriptedPrompter;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts the entries directly inside the folder. A missing folder counts as 0, and the error_code
// keeps is_directory from throwing.
int FilesIn(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return 0;
    return static_cast<int>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

struct SessionFixture : ::testing::Test {
    ScratchFolder dir;
    ScriptedPrompter prompter;
    // A fixed clock, so every time the session reads is the same.
    FixedClock clock{LocalTime{2024, 3, 5, 8, 7, 9}};
    MemoryProfile profile;
    SchoolModel model;
    ScriptedFileChooser files;
    // Declared last, so the model, prompter, clock and profile it refers to are built first.
    // Backups go to dir/backups and recent tasks to pkrw.data, the file ReadRecentTasks reads
    // below.
    ProjectSession session{model, {prompter, clock, profile, dir / "backups", dir / "pkrw.data"}};

    fs::path backups() const { return dir / "backups"; }
    // A project file holding one grade of the given name.
    fs::path WriteProject(const std::string& name, const std::string& grade) {
        // Built and saved apart from the session's model, so opening the file is a real load.
        SchoolModel m = SchoolBuilder().grade(grade, 1).course(grade, "语文", 5).build();
        const fs::path file = dir / name;
        EXPECT_TRUE(SaveProject(m, file));
        return file;
    }
    void LoadSchool(const std::string& grade) {
        // Assigning the model directly, without the session, still counts as an unsaved change, as
        // the save and exit tests rely on.
        model = SchoolBuilder().grade(grade, 1).course(grade, "语文", 5).build();
    }
};

TEST_F(SessionFixture, ChosenNamesBecomeProjectFileNames) {
    // Four scripted turns: a bare name, an old .qvtb name, an empty name and a cancel.
    files.answer((dir / "abc").string()).answer((dir / "old.qvtb").string()).answer("").cancel();
    // A name without an extension gets .qvtbx appended.
    EXPECT_EQ(session.chooseFile(files, true), dir / "abc.qvtbx");
    // The old .qvtb extension is kept as given.
    EXPECT_EQ(session.chooseFile(files, true), dir / "old.qvtb");
    // An empty name yields nullopt and the kNoFileNameMessage warning.
    EXPECT_EQ(session.chooseFile(files, true), std::nullopt);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{kNoFileNameMessage});
    EXPECT_EQ(session.chooseFile(files, true), std::nullopt);
    // Cancelling also yields nullopt but adds no message, so the log still holds one entry.
    EXPECT_EQ(prompter.log.size(), 1u);
}

TEST_F(SessionFixture, NewOffersToSaveUnsavedChangesBeforeAskingForTheName) {
    const fs::path first = WriteProject("first.qvtbx", "初一");
    // Opening sets the current path. The grade added next makes the model differ from the file.
    ASSERT_EQ(session.openNamedProject(first, files), FlowResult::Done);
    ASSERT_TRUE(model.AddGrade("初二", 1).ok());  // an unsaved change
    prompter.answerSave(SaveChoice::Save);
    files.answer((dir / "second").string());

    // New asks about the change first. The Save answer writes first.qvtbx and leaves one backup,
    // and then the chooser's answer gives the new project's path.
    ASSERT_EQ(session.newProject(files), FlowResult::Done);

    // The new project starts with no grades and 7 periods a day.
    EXPECT_TRUE(model.grades.empty());
    EXPECT_EQ(model.info.periodsPerDay, 7);
    EXPECT_EQ(session.currentProjectPath(), dir / "second.qvtbx");
    SchoolModel reread;
    ASSERT_TRUE(LoadProject(reread, first));
    EXPECT_TRUE(reread.FindGrade("初二"));
    EXPECT_EQ(FilesIn(backups()), 1);
    EXPECT_EQ(prompter.log.front().kind, "save");
    EXPECT_EQ(prompter.log.front().text, kSaveChangesQuestion);
}

TEST_F(SessionFixture, ANewProjectIsWrittenOnceItHasAGradeAndNeverOverAnExistingFile) {
    files.answer((dir / "fresh").string());
    ASSERT_EQ(session.newProject(files), FlowResult::Done);
    // With no grade the new project is not written, and the call returns Cancelled.
    EXPECT_EQ(session.saveNewProject(), FlowResult::Cancelled);  // no grade yet
    EXPECT_FALSE(fs::exists(dir / "fresh.qvtbx"));

    ASSERT_TRUE(model.AddGrade("初一", 2).ok());
    // Once a grade exists, the call writes the file and puts its absolute path at the head of the
    // recent files.
    ASSERT_EQ(session.saveNewProject(), FlowResult::Done);
    SchoolModel reread;
    ASSERT_TRUE(LoadProject(reread, dir / "fresh.qvtbx"));
    EXPECT_TRUE(reread.FindGrade("初一"));
    EXPECT_EQ(session.recentFiles().front(), fs::absolute(dir / "fresh.qvtbx").string());

    ASSERT_TRUE(model.AddGrade("初二", 1).ok());  // on disk now: only the user's own save writes it again
    // With the file on disk, the call refuses again, leaves the file without 初二 and asks nothing.
    EXPECT_EQ(session.saveNewProject(), FlowResult::Cancelled);
    SchoolModel again;
    ASSERT_TRUE(LoadProject(again, dir / "fresh.qvtbx"));
    EXPECT_FALSE(again.FindGrade("初二"));
    EXPECT_TRUE(prompter.log.empty());
}

TEST_F(SessionFixture, AFailedOpenLeavesNoCurrentPathSoTheBadFileIsNeverOverwritten) {
    const fs::path good = WriteProject("good.qvtbx", "初一");
    const fs::path bad = dir / "bad.qvtbx";
    std::ofstream(bad, std::ios::binary) << "not a project";
    // A good project is open first, so the later failure must clear its path rather than keep it.
    ASSERT_EQ(session.openNamedProject(good, files), FlowResult::Done);

    files.answer(bad.string());
    // The unreadable file fails to load, and the current path is cleared. rfind at position 0
    // checks that the message starts with kOpenFailedMessage.
    EXPECT_EQ(session.openProject(files), FlowResult::Failed);
    EXPECT_TRUE(session.currentProjectPath().empty());
    EXPECT_EQ(prompter.texts().back().rfind(kOpenFailedMessage, 0), 0u);

    // Whatever the next command saves silently, it is not the unreadable file.
    ASSERT_TRUE(model.AddGrade("初三", 1).ok());
    files.answer((dir / "next").string());
    // The result is not checked; only the bad file's bytes matter here.
    session.newProject(files);
    EXPECT_EQ(Bytes(bad), "not a project");
}

TEST_F(SessionFixture, OpenRefusesMissingFilesAndUnknownNames) {
    // A missing chosen file, an unknown extension and a missing recent task each fail with their
    // own message, in this order.
    files.answer((dir / "missing.qvtbx").string());
    EXPECT_EQ(session.openProject(files), FlowResult::Failed);
    EXPECT_EQ(session.openNamedProject(dir / "school.txt", files), FlowResult::Failed);
    // The recent task named gone is reported with .qvtbx appended.
    EXPECT_EQ(session.openRecentTask((dir / "gone").string(), files), FlowResult::Failed);
    const std::vector<std::string> expected = {
        kMissingFileMessage, "不可识别的文件格式，请选择后缀名为qvtb的文件",
        "要打开的文件：" + (dir / "gone.qvtbx").string() + "不存在，可能该文件已经被移除，请检查"};
    EXPECT_EQ(prompter.texts(), expected);
}

TEST_F(SessionFixture, OpenBacksUpAndSavesTheCurrentProjectThenLoadsTheChosenOne) {
    const fs::path current = WriteProject("current.qvtbx", "初一");
    const fs::path other = WriteProject("other.qvtbx", "高一");
    ASSERT_EQ(session.openNamedProject(current, files), FlowResult::Done);
    ASSERT_TRUE(model.AddGrade("初二", 1).ok());
    // Save answers the unsaved-changes question, and the chooser then gives the file to open.
    prompter.answerSave(SaveChoice::Save);
    files.answer(other.string());

    // Open backs up once, writes the change into current.qvtbx and loads other. Its absolute path
    // then heads both the recent files and the recent tasks file.
    ASSERT_EQ(session.openProject(files), FlowResult::Done);

    EXPECT_TRUE(model.FindGrade("高一"));
    EXPECT_EQ(session.currentProjectPath(), other);
    SchoolModel reread;
    ASSERT_TRUE(LoadProject(reread, current));
    EXPECT_TRUE(reread.FindGrade("初二"));
    EXPECT_EQ(FilesIn(backups()), 1);
    EXPECT_EQ(session.recentFiles().front(), fs::absolute(other).string());
    EXPECT_EQ(ReadRecentTasks(dir / "pkrw.data").front().path, fs::absolute(other).string());
}

TEST_F(SessionFixture, SaveAsksForANameOnceThenSavesInPlace) {
    // Without a grade, save returns Cancelled before the chooser is asked and tells the user with
    // entry_text::kNoGrade.
    EXPECT_EQ(session.save(files), FlowResult::Cancelled);  // no grade: nothing to save, and the user is told
    EXPECT_EQ(files.asked, 0);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{entry_text::kNoGrade});

    LoadSchool("初一");
    files.answer((dir / "school").string());
    // The first save asks for a name and adds .qvtbx. The second writes in place without asking.
    ASSERT_EQ(session.save(files), FlowResult::Done);
    ASSERT_EQ(session.save(files), FlowResult::Done);

    EXPECT_EQ(files.asked, 1);
    EXPECT_EQ(session.currentProjectPath(), dir / "school.qvtbx");
    EXPECT_TRUE(fs::exists(dir / "school.qvtbx"));
    EXPECT_EQ(prompter.texts().back(),
              "您的排课数据（包含课表）已经成功保存到以下文件中：" + (dir / "school.qvtbx").string());
    // The saved file's folder is kept in the profile under SavePath and TxtPath.
    EXPECT_EQ(profile.text("SavePath", "TxtPath"), dir.path().string());
}

// A project opened from an old ".qvtb" name is saved as ".qvtbx": a file of
// that name that is another project is replaced only when the user agrees.
TEST_F(SessionFixture, SavingAnOldNameAsksBeforeReplacingAnotherProject) {
    // An old-style folder project is written next to a different .qvtbx project that has the name
    // the old one will be saved under.
    testing::LegacyFolderBuilder(dir / "old").school("一中", 5, 7).grade("初一", 1).course("初一", "语文", 5).write();
    const fs::path other = WriteProject("old.qvtbx", "高三");
    const std::string otherBytes = Bytes(other);
    // Opening dir/old.qvtb loads the folder project. The log is cleared so that only the save's
    // prompts are inspected.
    ASSERT_EQ(session.openNamedProject(dir / "old.qvtb", files), FlowResult::Done);
    prompter.log.clear();

    // No yes answer is queued. The save asks a yes/no question naming other's path, comes back
    // Cancelled and leaves that file's bytes intact.
    EXPECT_EQ(session.save(files), FlowResult::Cancelled);
    ASSERT_FALSE(prompter.log.empty());
    EXPECT_EQ(prompter.log.back().kind, "yesno");
    EXPECT_NE(prompter.log.back().text.find(other.string()), std::string::npos) << prompter.log.back().text;
    EXPECT_EQ(Bytes(other), otherBytes);

    prompter.answer(true);
    // With yes queued, the other project is replaced and becomes the current path.
    ASSERT_EQ(session.save(files), FlowResult::Done);
    EXPECT_NE(Bytes(other), otherBytes);
    EXPECT_EQ(session.currentProjectPath(), other);
    const std::size_t questions = prompter.log.size();
    ASSERT_EQ(session.save(files), FlowResult::Done);
    // The first prompt of the next save in place is the inform with the success message.
    EXPECT_EQ(prompter.log[questions].kind, "inform") << "saving in place asks nothing";
}

TEST_F(SessionFixture, SaveAsReportsTheFileAndAFailureSaysSo) {
    LoadSchool("初一");
    // The second name points into a folder that does not exist, so writing there fails.
    files.answer((dir / "copy").string()).answer((dir / "no-such-folder" / "x").string());
    ASSERT_EQ(session.saveAs(files), FlowResult::Done);
    EXPECT_EQ(prompter.texts().back(),
              "您的排课数据（包含课表）已经成功保存到以下文件中：" + (dir / "copy.qvtbx").string());

    EXPECT_EQ(session.saveAs(files), FlowResult::Failed);
    EXPECT_EQ(prompter.texts().back().rfind(kSaveFailedMessage, 0), 0u);
    // A failed save as keeps the path of the last successful one.
    EXPECT_EQ(session.currentProjectPath(), dir / "copy.qvtbx");
}

TEST_F(SessionFixture, ExitAsksOnlyWhileThereAreUnsavedChanges) {
    // With nothing loaded, exit asks nothing and makes no backup.
    EXPECT_TRUE(session.prepareExit(files));
    EXPECT_TRUE(prompter.log.empty());
    EXPECT_EQ(FilesIn(backups()), 0);

    LoadSchool("初一");
    // No answer is queued for the save question, and prepareExit returns false.
    EXPECT_FALSE(session.prepareExit(files)) << "取消 keeps the program running";
    prompter.answerSave(SaveChoice::Save);
    files.answer((dir / "kept").string());
    // Answering Save asks the chooser for a name, writes kept.qvtbx and leaves at least one
    // backup.
    EXPECT_TRUE(session.prepareExit(files));
    ASSERT_EQ(prompter.log.front().kind, "save");
    EXPECT_EQ(prompter.log.front().text, kSaveChangesQuestion);
    EXPECT_TRUE(fs::exists(dir / "kept.qvtbx"));
    EXPECT_GE(FilesIn(backups()), 1);

    // Right after the save there is nothing to lose: no question.
    prompter.log.clear();
    EXPECT_TRUE(session.prepareExit(files));
    EXPECT_TRUE(prompter.log.empty());
    // The save cleared the modified state.
    EXPECT_FALSE(session.isModified());

    ASSERT_TRUE(model.AddGrade("初二", 1).ok());
    prompter.answerSave(SaveChoice::Discard);
    // Discard lets exit go ahead without touching the file.
    EXPECT_TRUE(session.prepareExit(files));
    SchoolModel reread;
    ASSERT_TRUE(LoadProject(reread, dir / "kept.qvtbx"));
    EXPECT_FALSE(reread.FindGrade("初二")) << "不保存 leaves the file as it was";
}

// Every command that replaces the project asks about unsaved changes: 保存
// writes them first, 不保存 drops them, 取消 leaves everything as it was.
TEST_F(SessionFixture, ReplacingAModifiedProjectAsksWhetherToSaveIt) {
    // Flows that replace the project. Each case pairs one flow with an answer to the save
    // question.
    enum class Flow { Open, Recent, RecentTask, New, Restore };
    struct Case {
        Flow flow;
        SaveChoice answer;
    };
    const Case cases[] = {
        {Flow::Open, SaveChoice::Save},   {Flow::Open, SaveChoice::Discard},      {Flow::Open, SaveChoice::Cancel},
        {Flow::Recent, SaveChoice::Save}, {Flow::RecentTask, SaveChoice::Cancel}, {Flow::New, SaveChoice::Discard},
        {Flow::New, SaveChoice::Cancel},  {Flow::Restore, SaveChoice::Save},      {Flow::Restore, SaveChoice::Cancel}};
    const fs::path other = WriteProject("other.qvtbx", "高一");
    for (const Case& c : cases) {
        // The trace label's tens digit is the flow in enum order, and the units digit is the
        // answer's value.
        SCOPED_TRACE(static_cast<int>(c.flow) * 10 + static_cast<int>(c.answer));
        // Rewritten each round, so a change saved by an earlier case does not carry over.
        const fs::path current = WriteProject("current.qvtbx", "初一");
        // A cancelled case leaves the model modified, so Discard is queued to let the next open go
        // through.
        if (session.isModified()) prompter.answerSave(SaveChoice::Discard);  // left by a cancelled case
        ASSERT_EQ(session.openNamedProject(current, files), FlowResult::Done);
        // Opening asks nothing while nothing changed.
        ASSERT_EQ(session.openNamedProject(current, files), FlowResult::Done);
        ASSERT_FALSE(session.isModified());
        // Adding 初二 is the unsaved change that every flow must ask about.
        ASSERT_TRUE(model.AddGrade("初二", 1).ok());
        ASSERT_TRUE(session.isModified());
        prompter.log.clear();
        prompter.answerSave(c.answer);

        FlowResult result = FlowResult::Failed;
        switch (c.flow) {
            case Flow::Open:
                files.answer(other.string());
                result = session.openProject(files);
                break;
            case Flow::Recent: result = session.openRecentFile(other.string(), files); break;
            case Flow::RecentTask: result = session.openRecentTask(other.string(), files); break;
            case Flow::New:
                files.answer((dir / "fresh").string());
                result = session.newProject(files);
                break;
            case Flow::Restore: result = session.restore(other, files); break;
        }

        // Whatever the flow, the first prompt is the save question.
        ASSERT_EQ(prompter.log.front().kind, "save");
        EXPECT_EQ(prompter.log.front().text, kSaveChangesQuestion);
        SchoolModel reread;
        ASSERT_TRUE(LoadProject(reread, current));
        // Only Save writes 初二 into current.qvtbx.
        EXPECT_EQ(reread.FindGrade("初二") != nullptr, c.answer == SaveChoice::Save);
        // Cancel leaves the change, the model and the path as they were. Save and Discard go on
        // and replace the model.
        if (c.answer == SaveChoice::Cancel) {
            EXPECT_EQ(result, FlowResult::Cancelled);
            EXPECT_TRUE(model.FindGrade("初二"));
            EXPECT_EQ(session.currentProjectPath(), current);
        } else {
            EXPECT_EQ(result, FlowResult::Done);
            EXPECT_FALSE(model.FindGrade("初二"));
        }
    }
}

TEST_F(SessionFixture, AProjectThatOpensWithClashesSaysSoOnce) {
    SchoolModel clashing = SchoolBuilder()
                               .grade("初一", 1)
                               .course("初一", "语文", 5)
                               .teach("初一(1)班", "语文", "王芳")
                               .lesson("初一(1)班", 1, 1, "语文")
                               .build();
    // Clearing the teacher's cell makes the class week and the teacher week disagree at day 1,
    // period 1.
    clashing.FindTeacher("王芳")->timetable.clear(1, 1);  // the teacher's week lost the lesson
    const fs::path file = dir / "clash.qvtbx";
    ASSERT_TRUE(SaveProject(clashing, file));
    const fs::path clean = WriteProject("clean.qvtbx", "高一");

    // Opening logs exactly one inform, holding the clash count and the class cell where the clash
    // is.
    ASSERT_EQ(session.openNamedProject(file, files), FlowResult::Done);
    ASSERT_EQ(prompter.log.size(), 1u);
    EXPECT_EQ(prompter.log.front().kind, "inform");
    EXPECT_NE(prompter.log.front().text.find("1处冲突"), std::string::npos) << prompter.log.front().text;
    EXPECT_NE(prompter.log.front().text.find("班级：初一(1)班  星期1第1节"), std::string::npos)
        << prompter.log.front().text;
    // clashLine stays non-empty while the clash remains.
    EXPECT_FALSE(session.clashLine().empty());

    // Putting the lesson back into the teacher's week mends the clash, and clashLine turns empty
    // without reopening.
    model.FindTeacher("王芳")->timetable.put(1, 1, "初一(1)班:语文");  // mended
    EXPECT_TRUE(session.clashLine().empty());
    prompter.log.clear();
    // The mend counts as an unsaved change, so Discard is queued for the save question. The clean
    // file then adds no clash message.
    prompter.answerSave(SaveChoice::Discard);
    ASSERT_EQ(session.openNamedProject(clean, files), FlowResult::Done);
    ASSERT_EQ(prompter.log.size(), 1u) << "a clean project opens quietly";
    EXPECT_EQ(prompter.log.front().kind, "save");
}

TEST_F(SessionFixture, RestoringABackupClearsTheCurrentPath) {
    const fs::path current = WriteProject("current.qvtbx", "初一");
    const fs::path backup = WriteProject("backup.qvtbx", "高三");
    ASSERT_EQ(session.openNamedProject(current, files), FlowResult::Done);
    // Restoring loads the backup but leaves no current path.
    ASSERT_EQ(session.restore(backup, files), FlowResult::Done);
    EXPECT_TRUE(model.FindGrade("高三"));
    EXPECT_TRUE(session.currentProjectPath().empty());
}

TEST_F(SessionFixture, RecentFilesKeepTheNewestFourAndForgetMissingOnes) {
    std::vector<fs::path> projects;
    // Five projects are opened in turn, and then the third is reopened.
    for (const char* name : {"a.qvtbx", "b.qvtbx", "c.qvtbx", "d.qvtbx", "e.qvtbx"}) {
        projects.push_back(WriteProject(name, "初一"));
        ASSERT_EQ(session.openNamedProject(projects.back(), files), FlowResult::Done);
    }
    ASSERT_EQ(session.openNamedProject(projects[2], files), FlowResult::Done);
    // Four are kept, newest first. Reopening c moved it to the front, and a, the oldest, was
    // dropped.
    std::vector<std::string> expected = {projects[2], projects[4], projects[3], projects[1]};
    EXPECT_EQ(session.recentFiles(), expected);

    fs::remove(projects[4]);
    // Opening a recent file that no longer exists fails and removes it from the list.
    EXPECT_EQ(session.openRecentFile(projects[4], files), FlowResult::Failed);
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(session.recentFiles(), expected);
}

}  // namespace
}  // namespace kestrin
