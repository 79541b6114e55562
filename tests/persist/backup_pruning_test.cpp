// The keeping rule of automatic backups: every backup of the last 7 days,
// the last one of each earlier day, and never fewer than the 20 newest.
#include "persist/backup_pruning.h"

#include "persist/backup.h"
#include "persist/project_archive.h"
#include "support/fixed_clock.h"
#include "support/school_builder.h"
#include "support/scratch_folder.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace kestrin {
namespace {

namespace fs = std::filesystem;

constexpr LocalTime kNow{2024, 3, 20, 12, 0, 0};

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST(BackupPruning, KeepsTheLastWeekAndOnePerEarlierDay) {
    struct Row {
        const char* name;
        bool kept;
    };
    // With only the 3 newest protected by their number, each row shows one rule.
    const Row rows[] = {
        {"2024年3月20日11时0分0秒.qvtbx", true},     // this morning
        {"2024年3月14日9时0分0秒.qvtbx", true},      // six days ago
        {"2024年3月13日12时0分1秒.qvtbx", true},     // one second short of seven days
        {"2024年3月13日12时0分0秒.qvtbx", false},    // seven days: no longer recent, not its day's last
        {"2024年3月10日18时0分0秒(2).qvtbx", true},  // the day's last: a later copy of the same second
        {"2024年3月10日18时0分0秒.qvtbx", false},
        {"2024年3月10日8时0分0秒.qvtbx", false},
        {"2024年3月1日20时0分0秒.qvtbx", true},
        {"2024年3月1日7时0分0秒.qvtbx", false},
        {"2024年2月29日10时0分0秒.qvtbx", true},  // a leap day is a day of its own
        {"2023年12月31日23时0分0秒.qvtbx", true},
        {"2023年12月31日22时59分59秒.qvtbx", false},
        {"学校.qvtbx", true},  // not a backup name: never touched
    };
    std::vector<std::string> names, expected;
    for (const Row& row : rows) {
        names.push_back(row.name);
        if (!row.kept) expected.push_back(row.name);
    }
    std::reverse(names.begin(), names.end());  // the folder's order does not matter
    EXPECT_EQ(Sorted(BackupsToPrune(names, kNow, {7, 3})), Sorted(expected));
}

TEST(BackupPruning, NeverLeavesFewerThanTheTwentyNewest) {
    // 25 backups of one old day: the 20 newest stay although one would do.
    std::vector<std::string> names;
    for (int minute = 0; minute < 25; ++minute) names.push_back(BackupFileName({2024, 1, 5, 10, minute, 0}));
    const std::vector<std::string> expected(names.begin(), names.begin() + 5);
    EXPECT_EQ(Sorted(BackupsToPrune(names, kNow)), Sorted(expected));
    names.erase(names.begin(), names.begin() + 5);
    EXPECT_TRUE(BackupsToPrune(names, kNow).empty());
}

TEST(BackupPruning, WritingABackupPrunesItsFolder) {
    testing::ScratchFolder dir;
    const fs::path folder = dir / "qvtb_backup";
    fs::create_directories(folder);
    const SchoolModel school = testing::SchoolBuilder().grade("初一", 1).course("初一", "语文", 5).build();
    for (int minute = 0; minute < 30; ++minute)
        std::ofstream(folder / BackupFileName({2024, 1, 5, 10, minute, 0}), std::ios::binary) << EncodeProject(school);
    std::ofstream(folder / "学校.qvtbx") << "a project of the user";

    testing::ScriptedPrompter prompter;
    ASSERT_EQ(WriteBackup(school, testing::FixedClock(kNow), prompter, folder).status, BackupStatus::Written);

    std::vector<BackupEntry> left = ListBackups(folder);
    SortBackupsByTime(left);
    ASSERT_EQ(left.size(), 21u);  // the 20 newest backups and the user's project
    EXPECT_EQ(left.front().name, BackupFileName({2024, 1, 5, 10, 11, 0}));
    EXPECT_EQ(left[19].name, BackupFileName(kNow));
    EXPECT_EQ(left.back().name, "学校.qvtbx");
}

}  // namespace
}  // namespace kestrin
