// The recent-task list in "pkrw.data".
#include "support/scratch_folder.h"

#include "persist/legacy_records.h"
#include "persist/recent_tasks.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kestrin {
namespace {

using testing::ScratchFolder;

// Builds n distinct tasks that differ only by the index in the path. A second call yields equal
// tasks, so expectations can index a fresh call.
std::vector<RecentTask> numbered(int n) {
    std::vector<RecentTask> tasks;
    for (int i = 0; i < n; ++i) tasks.push_back({"/学校/项目" + std::to_string(i) + ".qvtbx", "/学校"});
    return tasks;
}

std::string rawRecords(const std::vector<RecentTask>& tasks) {
    TextCodec codec;
    // Each record is 384 bytes: a 256-byte path field at offset 0, then a 128-byte folder field at
    // offset 256.
    LegacyRecordWriter w(384, codec);
    for (const auto& t : tasks) w.next().text(0, 256, t.path).text(256, 128, t.folder);
    return w.bytes();
}

TEST(RecentTasks, ReadingStopsAfterTwentyOrAtAnEmptyRecord) {
    ScratchFolder dir;
    EXPECT_TRUE(ReadRecentTasks(dir / "pkrw.data").empty()) << "a missing file is an empty list";

    std::ofstream(dir / "full.data", std::ios::binary) << rawRecords(numbered(25));
    const auto full = ReadRecentTasks(dir / "full.data");
    ASSERT_EQ(full.size(), 20u);
    EXPECT_EQ(full[19], numbered(20)[19]);

    std::vector<RecentTask> gap = numbered(5);
    // The third record's empty folder ends the list, so only the two records before it are read,
    // despite the 100 junk bytes after the records.
    gap[2].folder = "";
    std::ofstream(dir / "gap.data", std::ios::binary) << rawRecords(gap) + std::string(100, 'x');
    EXPECT_EQ(ReadRecentTasks(dir / "gap.data").size(), 2u);
}

TEST(RecentTasks, AProjectGoesToTheTopAndTheListKeepsTwenty) {
    ScratchFolder dir;
    const auto file = dir / "data" / "pkrw.data";
    // An empty string means success. Twenty-two adds push the first two out, leaving index 21
    // first and index 2 last.
    for (const RecentTask& t : numbered(22)) ASSERT_EQ(AddRecentTask(file, t), "");
    auto list = ReadRecentTasks(file);
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list.front(), numbered(22)[21]);
    EXPECT_EQ(list.back(), numbered(22)[2]);

    // Re-adding index 10 moves it up rather than copying it, so the size stays 20 and index 2
    // stays last.
    ASSERT_EQ(AddRecentTask(file, numbered(22)[10]), "");
    list = ReadRecentTasks(file);
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list.front(), numbered(22)[10]) << "a listed project moves up";
    EXPECT_EQ(std::count(list.begin(), list.end(), numbered(22)[10]), 1);
    EXPECT_EQ(list.back(), numbered(22)[2]);
}

TEST(RecentTasks, AreStoredAsGbkAndAPathTooLongIsNotEntered) {
    ScratchFolder dir;
    const auto file = dir / "pkrw.data";
    ASSERT_EQ(AddRecentTask(file, {"/学校.qvtbx", "/"}), "");
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 384u);
    // The twelve bytes are the slash, two GBK characters of two bytes each, ".qvtbx" and a zero
    // terminator.
    EXPECT_EQ(bytes.substr(0, 12), std::string("/\xd1\xa7\xd0\xa3.qvtbx\0", 12));

    // 128 Chinese characters take 256 bytes: no room for the terminator.
    const std::string longPath = "/" + [] {
        std::string s;
        for (int i = 0; i < 128; ++i) s += "校";
        return s;
    }();
    EXPECT_NE(AddRecentTask(file, {longPath, "/"}), "");
    EXPECT_NE(AddRecentTask(file, {"", "/"}), "");
    // After both refusals, the file still holds only the first task.
    EXPECT_EQ(ReadRecentTasks(file).size(), 1u);
}

}  // namespace
}  // namespace kestrin
