/*
 * Reads, writes and updates the recent-task list as fixed 384-byte records, each holding a GBK
 * project path and folder text. AddRecentTask reads the file, reorders the list in memory and
 * writes it back in full, so it always goes through ReadRecentTasks and WriteRecentTasks in that
 * order.
 */
#include "persist/recent_tasks.h"

#include "persist/atomic_file.h"
#include "persist/legacy_records.h"

#include <algorithm>
#include <system_error>

namespace kestrin {

namespace {
// 384 = 256 + 128: the path field starts at offset 0, the folder field at offset 256.
constexpr std::size_t kRecordSize = 384;
constexpr std::size_t kPathSize = 256;
constexpr std::size_t kFolderSize = 128;

bool complete(const RecentTask& t) { return !t.path.empty() && !t.folder.empty(); }
}  // namespace

std::vector<RecentTask> ReadRecentTasks(const std::filesystem::path& file) {
    std::vector<RecentTask> tasks;
    const auto records = LegacyFile::Open(file, kRecordSize);
    if (!records) return tasks;
    TextCodec codec;
    for (std::size_t i = 0; i < records->size() && tasks.size() < kMaxRecentTasks; ++i) {
        const LegacyRecord r = records->record(i, codec);
        RecentTask task{r.text(0, kPathSize), r.text(kPathSize, kFolderSize)};
        // The first incomplete record ends the list; records after it are never read.
        if (!complete(task)) break;
        tasks.push_back(std::move(task));
    }
    return tasks;
}

std::string WriteRecentTasks(const std::filesystem::path& file, const std::vector<RecentTask>& tasks) {
    TextCodec codec;
    LegacyRecordWriter w(kRecordSize, codec);
    // The loop stops at the first incomplete task, so tasks after it are not written either.
    for (std::size_t i = 0; i < tasks.size() && i < kMaxRecentTasks && complete(tasks[i]); ++i)
        w.next().text(0, kPathSize, tasks[i].path).text(kPathSize, kFolderSize, tasks[i].folder);
    std::error_code ec;
    // An error creating the folder is not reported here; only the write's reason is returned.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return WriteFileAtomically(file, w.bytes()).reason();
}

std::string AddRecentTask(const std::filesystem::path& file, const RecentTask& task) {
    TextCodec codec;
    if (!complete(task)) return "项目路径和文件夹都不能为空";
    // Checks the GBK-encoded length against the field, since a cut path would name another file.
    if (!GbkFitting(codec, task.path, kPathSize) || !GbkFitting(codec, task.folder, kFolderSize))
        return "项目路径太长，不能记入最近任务：" + task.path;
    std::vector<RecentTask> tasks = ReadRecentTasks(file);
    // Matching is by path only, so an entry for the same path with another folder is replaced and
    // the new folder kept.
    std::erase_if(tasks, [&](const RecentTask& t) { return t.path == task.path; });
    tasks.insert(tasks.begin(), task);
    if (tasks.size() > kMaxRecentTasks) tasks.resize(kMaxRecentTasks);
    return WriteRecentTasks(file, tasks);
}

}  // namespace kestrin
