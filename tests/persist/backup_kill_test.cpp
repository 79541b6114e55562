// A backup killed at any moment: what a kill leaves in the backup folder,
// and how the listing and the pruning treat what older versions left there.
#include "persist/atomic_file.h"
#include "persist/backup.h"
#include "persist/backup_pruning.h"
#include "persist/project_archive.h"
#include "persist/save_target.h"

#include "support/fixed_clock.h"
#include "support/school_builder.h"
#include "support/scratch_folder.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>

namespace kestrin {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

constexpr LocalTime kNow{2024, 3, 5, 8, 7, 9};
constexpr int kKilled = 9;

// The point of the write at which the child process dies, as SIGKILL would
// stop it: no destructor, no clean-up. Set before each forked write.
WriteStep killAt = WriteStep::TemporaryCreated;
void dieAtTheChosenStep(WriteStep step) {
    if (step == killAt) ::_exit(kKilled);
}
// Dies half-way through writing the bytes.
ssize_t dieHalfWritten(int fd, const void* data, std::size_t size) {
    if (::write(fd, data, size / 2) < 0) ::_exit(1);
    ::_exit(kKilled);
}

SchoolModel School() { return testing::SchoolBuilder().grade("初一", 3).course("初一", "语文", 5).build(); }

void writeBackupAndDie(const fs::path& folder, const FileCalls& calls) {
    testing::ScriptedPrompter prompter;
    WriteBackup(School(), testing::FixedClock(kNow), prompter, folder, calls);
    ::_exit(0);  // not reached when the kill came
}

std::size_t countFiles(const fs::path& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
    return n;
}

TEST(BackupKilled, LeavesNoBackupOrAWholeOneAtEveryStep) {
    const std::string whole = EncodeProject(School());
    struct Case {
        const char* moment;
        WriteStep step;
        bool halfWritten;
        bool backupExpected;
    };
    const Case cases[] = {
        {"temporary file created", WriteStep::TemporaryCreated, false, false},
        {"half the bytes written", WriteStep::TemporaryCreated, true, false},
        {"bytes written, not flushed", WriteStep::BytesWritten, false, false},
        {"flushed, not yet named", WriteStep::Flushed, false, false},
        {"named, temporary still there", WriteStep::Named, false, true},
        {"temporary removed", WriteStep::TemporaryRemoved, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.moment);
        ScratchFolder dir;
        const fs::path folder = dir / "qvtb_backup";
        fs::create_directories(folder);
        killAt = k.halfWritten ? WriteStep::TemporaryRemoved : k.step;
        FileCalls calls;
        calls.reached = dieAtTheChosenStep;
        if (k.halfWritten) calls.write = dieHalfWritten;
        EXPECT_EXIT(writeBackupAndDie(folder, calls), ::testing::ExitedWithCode(kKilled), "");

        const std::vector<BackupEntry> backups = ListBackups(folder);
        ASSERT_EQ(backups.size(), k.backupExpected ? 1u : 0u);
        for (const BackupEntry& b : backups) {
            std::ifstream in(b.file, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            EXPECT_EQ(bytes, whole) << b.name;
            EXPECT_TRUE(CheckBackupOpens(b.file).ok());
        }
        // What the kill left beside it is a temporary file that a later save
        // into the folder removes.
        RemoveStaleTemporaryFiles(folder, std::chrono::seconds(0));
        EXPECT_EQ(countFiles(folder), backups.size());
    }
}

TEST(BackupKilled, EmptyFilesOfOlderVersionsAreNeitherListedNorCountedNorRemoved) {
    ScratchFolder dir;
    const fs::path folder = dir / "qvtb_backup";
    fs::create_directories(folder);
    const std::string project = EncodeProject(School());
    // 25 empty files a minute apart, the newest names of the folder, and
    // three whole backups on older days.
    std::vector<std::string> empty;
    for (int minute = 0; minute < 25; ++minute) {
        empty.push_back(BackupFileName({2024, 1, 20, 10, minute, 0}));
        std::ofstream(folder / empty.back());
    }
    const std::vector<std::string> whole = {BackupFileName({2024, 1, 5, 9, 0, 0}),
                                            BackupFileName({2024, 1, 5, 10, 0, 0}),
                                            BackupFileName({2024, 1, 6, 10, 0, 0})};
    for (const std::string& name : whole) std::ofstream(folder / name, std::ios::binary) << project;

    BackupListing listing = ListRestorableBackups(folder);
    SortBackupsByTime(listing.backups);
    ASSERT_EQ(listing.backups.size(), 3u);
    EXPECT_EQ(listing.backups.front().name, whole.front());
    ASSERT_EQ(listing.unreadable.size(), empty.size());
    EXPECT_EQ(UnreadableBackupNote(listing.unreadable.front()),
              "跳过无法打开的备份文件：" + listing.unreadable.front().entry.name + "（文件是空的，不是排课项目文件）");

    // Counted, the empty files would push the old whole backups out of the
    // newest twenty; they are no backups, so all three whole ones stay.
    EXPECT_EQ(PruneBackups(folder, {2024, 3, 1, 0, 0, 0}), 0);
    EXPECT_EQ(countFiles(folder), whole.size() + empty.size());
}

}  // namespace
}  // namespace kestrin
