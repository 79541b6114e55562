// The recent-task list of the start window, kept in "pkrw.data" in the
// user's data folder: at most 20 records of 384 bytes, a project path
// (256-byte GBK field) and a folder text (128-byte field). The newest
// project comes first.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kestrin {

inline constexpr std::size_t kMaxRecentTasks = 20;

struct RecentTask {
    std::string path;
    std::string folder;
    bool operator==(const RecentTask&) const = default;
};

// The list in the file; a missing file gives an empty list. Reading stops at
// the first record with an empty path or folder, and after 20 records.
std::vector<RecentTask> ReadRecentTasks(const std::filesystem::path& file);
// Writes the list in order until 20 records are written or a record with an
// empty path or folder is reached. Empty on success, else the reason.
std::string WriteRecentTasks(const std::filesystem::path& file, const std::vector<RecentTask>& tasks);

// Puts the project at the top of the list: a project already listed moves
// up, a new one pushes the oldest out beyond 20. A path or folder too long
// for its field is not entered (a cut path would name another file). Empty
// on success, else the reason.
std::string AddRecentTask(const std::filesystem::path& file, const RecentTask& task);

}  // namespace kestrin
