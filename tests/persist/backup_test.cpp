// Automatic backups, their listing and restoring one, and the open flow that
// restoring shares with every open command.
#include "persist/legacy_folder_builder.h"
#include "support/scratch_folder.h"

#include "editing/open_project.h"
#include "persist/backup.h"
#include "persist/project_archive.h"
#include "persist/user_folders.h"
#include "support/fixed_clock.h"
#include "support/school_builder.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kestrin {
namespace {

namespace fs = std::filesystem;
using testing::FixedClock;
using testing::LegacyFolderBuilder;
using testing::SchoolBuilder;
using testing::ScratchFolder;
using testing::ScriptedPrompter;

// Month, day, hour, minute and second are all single digits, so names built from this time show
// whether fields get padded.
constexpr LocalTime kMorning{2024, 3, 5, 8, 7, 9};

// The grade name is the marker: tests load a model back and look the grade up to tell which
// project it came from.
SchoolModel OneGrade(const std::string& grade = "初一") {
    return SchoolBuilder().grade(grade, 2).course(grade, "语文", 5).build();
}

// Keeps the entries' order, so comparing the result with a vector also checks the sort.
std::vector<std::string> names(const std::vector<BackupEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.name);
    return out;
}

TEST(Backup, NamesFollowTheLocalTimeWithoutLeadingZeros) {
    EXPECT_EQ(BackupFileName(kMorning), "2024年3月5日8时7分9秒.qvtbx");
    EXPECT_EQ(BackupFileName({2025, 12, 31, 23, 59, 58}), "2025年12月31日23时59分58秒.qvtbx");
    // Parsing a name and formatting the result again must give back the same name.
    const auto back = BackupTimeOf("2024年3月5日8时7分9秒.qvtbx");
    ASSERT_TRUE(back);
    EXPECT_EQ(BackupFileName(*back), "2024年3月5日8时7分9秒.qvtbx");
    // A suffix from (2) upward marks another backup of the same second and still parses. The list
    // below rejects the empty string, a wrong or extra extension, a missing seconds field, a
    // leading dash, (1) and an unclosed bracket.
    EXPECT_TRUE(BackupTimeOf("2024年3月5日8时7分9秒(2).qvtbx"));
    for (const char* other :
         {"", "学校.qvtbx", "2024年3月5日8时7分9秒.qvtb", "2024年3月5日8时7分.qvtbx", "-2024年3月5日8时7分9秒.qvtbx",
          "2024年3月5日8时7分9秒.qvtbx.bak", "2024年3月5日8时7分9秒(1).qvtbx", "2024年3月5日8时7分9秒(2.qvtbx"})
        EXPECT_FALSE(BackupTimeOf(other)) << other;
}

TEST(Backup, AProjectWithoutGradesGetsNone) {
    ScratchFolder dir;
    ScriptedPrompter prompter;
    // An empty model has no grades, so nothing is written: the folder is not even created and no
    // message is shown.
    const BackupResult r = WriteBackup(SchoolModel(), FixedClock(kMorning), prompter, dir / "backups");
    EXPECT_EQ(r.status, BackupStatus::NotWritten);
    EXPECT_FALSE(fs::exists(dir / "backups"));
    EXPECT_TRUE(prompter.log.empty());
}

TEST(Backup, IsWrittenIntoTheFolderItCreatesAndNoneReplacesAnother) {
    ScratchFolder dir;
    ScriptedPrompter prompter;
    const fs::path folder = dir / "data" / "qvtb_backup";
    const std::vector<std::string> grades = {"初一", "高一", "高二"};
    const std::vector<std::string> expected = {"2024年3月5日8时7分9秒.qvtbx", "2024年3月5日8时7分9秒(2).qvtbx",
                                               "2024年3月5日8时7分9秒(3).qvtbx"};
    // All three backups use the same clock second. The first takes the plain name and the next two
    // get (2) and (3). The later loop loads each file and finds its own grade, which proves none
    // was overwritten.
    for (std::size_t i = 0; i < grades.size(); ++i) {
        const BackupResult r = WriteBackup(OneGrade(grades[i]), FixedClock(kMorning), prompter, folder);
        ASSERT_EQ(r.status, BackupStatus::Written) << r.reason;
        EXPECT_EQ(r.file, folder / expected[i]) << "backups within one second";
    }
    std::vector<BackupEntry> entries = ListBackups(folder);
    SortBackupsByTime(entries);
    // After sorting, the plain name comes before its numbered copies.
    EXPECT_EQ(names(entries), expected);
    for (std::size_t i = 0; i < grades.size(); ++i) {
        SchoolModel m;
        ASSERT_TRUE(LoadProject(m, folder / expected[i]));
        EXPECT_NE(m.FindGrade(grades[i]), nullptr) << expected[i];
    }
    EXPECT_TRUE(prompter.log.empty());
}

TEST(Backup, AFolderThatCannotBeCreatedIsReportedAndNothingIsWritten) {
    ScratchFolder dir;
    std::ofstream(dir / "a-file") << "x";
    // The backup folder would sit under a regular file, so creating it has to fail.
    const fs::path folder = dir / "a-file" / "qvtb_backup";
    ScriptedPrompter prompter;
    const BackupResult r = WriteBackup(OneGrade(), FixedClock(kMorning), prompter, folder);
    EXPECT_EQ(r.status, BackupStatus::NotWritten);
    ASSERT_EQ(prompter.log.size(), 1u);
    // Exactly one reminder is shown, with the folder path embedded in the fixed message and the
    // reminder title above it.
    EXPECT_EQ(prompter.log[0].text, "备份文件时发现文件路径:" + folder.string() +
                                        "不存在并新建文件路径失败，请到菜单：设置------更多设置中修改备份路径");
    EXPECT_EQ(prompter.log[0].title, kReminderTitle);
}

TEST(Backup, TheProjectsOwnFolderIsUsedOnlyWhenItExistsHere) {
    ScratchFolder dir;
    fs::create_directories(dir / "own");
    struct Case {
        std::string stored;
        fs::path expected;
    };
    // The stored folder is used only when it is absolute and exists. A Windows-style path, an
    // empty text, a relative name and an absent folder all fall back to the folder passed in.
    const Case cases[] = {
        {(dir / "own").string(), dir / "own"},
        {"D:\\qvtb_backup\\", dir / "default"},
        {"", dir / "default"},
        {"own", dir / "default"},  // relative: would depend on the working folder
        {(dir / "missing").string(), dir / "default"},
    };
    for (const Case& k : cases) {
        SchoolModel m = OneGrade();
        m.backupFolder = k.stored;
        ScriptedPrompter prompter;
        const BackupResult r = WriteBackup(m, FixedClock(kMorning), prompter, dir / "default");
        ASSERT_EQ(r.status, BackupStatus::Written) << k.stored;
        EXPECT_EQ(r.file.parent_path(), k.expected) << k.stored;
        SchoolModel saved;
        ASSERT_TRUE(LoadProject(saved, r.file));
        // Falling back does not rewrite the model's setting; the backup carries the stored text
        // unchanged.
        EXPECT_EQ(saved.backupFolder, k.stored) << "the project keeps its own text";
    }
}

TEST(Backup, ListingShowsProjectFilesOnlyAndSortsThemByTime) {
    ScratchFolder dir;
    for (const char* name : {"2024年12月1日0时0分0秒.qvtbx", "2024年3月5日8时7分9秒.qvtbx", "学校.qvtbx",
                             "2024年3月5日8时7分10秒.qvtbx", "notes.txt", "2024年1月1日0时0分0秒.qvtb"})
        std::ofstream(dir / name) << "x";
    // A folder whose name ends in .qvtbx is not listed, and neither are .qvtb or .txt files, while
    // a .qvtbx project without a time in its name is.
    fs::create_directories(dir / "folder.qvtbx");
    std::vector<BackupEntry> entries = ListBackups(dir.path());
    EXPECT_EQ(entries.size(), 4u);
    SortBackupsByTime(entries);
    // Times compare as numbers, so 9秒 comes before 10秒 although as text it would sort after. A
    // name without a time goes last.
    EXPECT_EQ(names(entries), (std::vector<std::string>{"2024年3月5日8时7分9秒.qvtbx", "2024年3月5日8时7分10秒.qvtbx",
                                                        "2024年12月1日0时0分0秒.qvtbx", "学校.qvtbx"}));
    // A missing folder gives an empty list rather than an error.
    EXPECT_TRUE(ListBackups(dir / "missing").empty());
}

TEST(Backup, RestoringSavesTheCurrentProjectFirstAndForgetsItsPath) {
    ScratchFolder dir;
    ScriptedPrompter prompter;
    const BackupResult backup = WriteBackup(OneGrade("高一"), FixedClock(kMorning), prompter, dir / "backups");
    ASSERT_EQ(backup.status, BackupStatus::Written);

    SchoolModel m = OneGrade("初一");
    fs::path current = dir / "当前.qvtbx";
    // The current model is written to the current path before the backup replaces it. The path is
    // then cleared, so the restored project has no file of its own.
    const RestoreResult r = RestoreBackup(m, backup.file, current);
    ASSERT_TRUE(r) << r.reason;
    EXPECT_FALSE(r.fromDataFolder);
    EXPECT_TRUE(current.empty()) << "the next save asks for a name";
    EXPECT_NE(m.FindGrade("高一"), nullptr);
    EXPECT_EQ(m.FindGrade("初一"), nullptr);
    SchoolModel saved;
    ASSERT_TRUE(LoadProject(saved, dir / "当前.qvtbx")) << "the current project was saved first";
    EXPECT_NE(saved.FindGrade("初一"), nullptr);
}

TEST(Backup, RestoringChangesNothingWhenTheCurrentProjectCannotBeSaved) {
    ScratchFolder dir;
    ScriptedPrompter prompter;
    const BackupResult backup = WriteBackup(OneGrade("高一"), FixedClock(kMorning), prompter, dir / "backups");
    ASSERT_EQ(backup.status, BackupStatus::Written);
    SchoolModel m = OneGrade("初一");
    fs::path current = dir / "没有的文件夹" / "当前.qvtbx";
    const RestoreResult r = RestoreBackup(m, backup.file, current);
    EXPECT_FALSE(r);
    // rfind with position 0 can only match at the start, so this checks that the reason begins
    // with the fixed message. The ENOENT text from the failed save follows it.
    EXPECT_EQ(r.reason.rfind(kRestoreSaveFailedMessage, 0), 0u) << r.reason;
    EXPECT_NE(r.reason.find("文件或文件夹不存在"), std::string::npos) << r.reason;
    // On failure nothing moves: the path keeps its value and the model keeps its own grade.
    EXPECT_EQ(current, dir / "没有的文件夹" / "当前.qvtbx");
    EXPECT_NE(m.FindGrade("初一"), nullptr) << "the current project stays";
}

TEST(Backup, RestoringFallsBackToADataFolderAndFailsWithAReason) {
    ScratchFolder dir;
    const fs::path folder = dir / "old.qvtbx";
    LegacyFolderBuilder(folder).school("一中", 5, 7).grade("初三", 1).write();
    SchoolModel m = OneGrade();
    fs::path current;
    // The path is a legacy data folder rather than a file. Restoring reads it through the fallback
    // and reports that in fromDataFolder, even with an empty current path.
    const RestoreResult r = RestoreBackup(m, folder, current);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r.fromDataFolder);
    EXPECT_NE(m.FindGrade("初三"), nullptr);
    EXPECT_EQ(m.FindGrade("初一"), nullptr);

    std::ofstream(dir / "bad.qvtbx") << "not a project";
    const RestoreResult bad = RestoreBackup(m, dir / "bad.qvtbx", current);
    EXPECT_FALSE(bad);
    EXPECT_FALSE(bad.reason.empty());
    // A failed restore from an unreadable file still leaves the model with no grades, so its
    // earlier content is gone.
    EXPECT_TRUE(m.grades.empty());
}

TEST(OpenProjectFile, AnOldNameFallsBackToItsDataFolder) {
    ScratchFolder dir;
    LegacyFolderBuilder(dir / "学校").school("一中", 5, 7).grade("初一", 1).write();
    std::ofstream(dir / "学校.qvtb") << "not a project";
    std::ofstream(dir / "新.qvtbx") << "not a project";
    fs::create_directories(dir / "新");
    // Saved without an extension, the project is written as 好.qvtbx, which the last case opens.
    ASSERT_TRUE(SaveProject(OneGrade("高二"), dir / "好"));

    struct Case {
        fs::path file;
        bool ok, fromFolder;
        std::string grade;  // the grade the model holds after a success
    };
    // Only the old .qvtb name falls back to the folder of the same stem. 学校.qvtb is no project, so
    // the folder 学校 is read. 新.qvtbx has a folder 新 beside it but is refused.
    const Case cases[] = {
        {dir / "学校.qvtb", true, true, "初一"},  // not a project: the folder "学校"
        {dir / "没有.qvtb", false, false, ""},    // neither a file nor a folder
        {dir / "新.qvtbx", false, false, ""},     // only old names fall back
        {dir / "好.qvtbx", true, false, "高二"},
    };
    for (const Case& k : cases) {
        SchoolModel m = OneGrade("先前");
        const OpenResult r = OpenProjectFile(m, k.file);
        EXPECT_EQ(r.ok, k.ok) << k.file << ": " << r.reason;
        EXPECT_EQ(r.fromDataFolder, k.fromFolder) << k.file;
        // In every case, failed or not, the previous grade is cleared, so a failed open here
        // leaves an emptied model.
        EXPECT_EQ(m.FindGrade("先前"), nullptr) << k.file;
        if (k.ok)
            EXPECT_NE(m.FindGrade(k.grade), nullptr) << k.file;
        else
            EXPECT_FALSE(r.reason.empty()) << k.file;
    }
    // A name that is no project name at all is refused before anything changes.
    for (const char* name : {"学校", "好.xls"}) {
        SchoolModel m = OneGrade("先前");
        const OpenResult r = OpenProjectFile(m, dir / name);
        EXPECT_FALSE(r);
        // The reason is exactly the unknown-format message, with no path or system text added.
        EXPECT_EQ(r.reason, kUnknownFormatMessage);
        EXPECT_NE(m.FindGrade("先前"), nullptr);
    }
    // An old name maps to the folder of the same stem, while the current extension gives an empty
    // path.
    EXPECT_EQ(LegacyFolderOf(dir / "学校.qvtb"), dir / "学校");
    EXPECT_EQ(LegacyFolderOf(dir / "学校.qvtbx"), fs::path());
}

TEST(UserFolders, FollowTheDataHomeOfTheEnvironment) {
    // An absolute data home is used with kestrin appended. An empty or relative one falls back to
    // .local/share under the home folder. With both empty, the result is the relative path
    // kestrin.
    EXPECT_EQ(UserDataFolderFrom("/xdg", "/home/u"), fs::path("/xdg/kestrin"));
    EXPECT_EQ(UserDataFolderFrom("", "/home/u"), fs::path("/home/u/.local/share/kestrin"));
    EXPECT_EQ(UserDataFolderFrom("relative", "/home/u"), fs::path("/home/u/.local/share/kestrin"));
    EXPECT_EQ(UserDataFolderFrom("", ""), fs::path("kestrin"));
}

}  // namespace
}  // namespace kestrin
