// Automatic backups: before anything that may lose data, the whole project
// is written to the backup folder under a name made of the local date and
// time ("2024年3月5日8时7分9秒.qvtbx"). A later backup within the same second
// gets "(2)", "(3)", … before the extension: no backup replaces another.
#pragma once

#include "common/clock.h"
#include "common/prompter.h"
#include "model/school_model.h"
#include "persist/atomic_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kestrin {

enum class BackupStatus : int { NotWritten = 0, Written = 1, SaveFailed = -1 };

struct BackupResult {
    BackupStatus status = BackupStatus::NotWritten;
    std::filesystem::path file;  // the backup written (or attempted)
    std::string reason;          // why saving failed
};

// The backup file name for a moment, without leading zeros.
std::string BackupFileName(const LocalTime& t);
// The moment a backup file name (with or without its "(n)") stands for;
// nothing for other names.
std::optional<LocalTime> BackupTimeOf(std::string_view fileName);

// The folder backups of this project go to: its own folder text when that
// names an existing folder here, else the default backup folder given.
std::filesystem::path BackupFolderOf(const SchoolModel& model, const std::filesystem::path& defaultFolder);

// Writes the backup of a project that has grades (a project without grades
// gets none). A folder that is missing is created; when that fails the user
// is told, nothing is written and the calling command goes on.
// The backup is written whole under a temporary name first and given its
// name only then (`calls` lets tests stop it at any step).
BackupResult WriteBackup(const SchoolModel& model, const Clock& clock, Prompter& prompter,
                         const std::filesystem::path& defaultFolder, const FileCalls& calls = FileCalls());

// What the user reads when a backup could not be saved: the file and why.
std::string BackupFailedMessage(const BackupResult& failed);

struct BackupEntry {
    std::filesystem::path file;
    std::string name;  // the file name as the user sees it
};
// The backup files (".qvtbx") of a folder, in the order the folder lists them.
std::vector<BackupEntry> ListBackups(const std::filesystem::path& folder);
// Whether a backup file opens as a project, or why not (a backup killed by an
// older version of the program may be empty).
Result CheckBackupOpens(const std::filesystem::path& file);

struct UnreadableBackup {
    BackupEntry entry;
    std::string reason;
};
// The backups a user can restore, and apart from them the files with a
// backup's extension that do not open as projects.
struct BackupListing {
    std::vector<BackupEntry> backups;
    std::vector<UnreadableBackup> unreadable;
};
BackupListing ListRestorableBackups(const std::filesystem::path& folder);
// The line that tells the user a file was left out of the list.
std::string UnreadableBackupNote(const UnreadableBackup& file);

// Oldest first, by the moment in the name; other names after them by name.
void SortBackupsByTime(std::vector<BackupEntry>& entries);

}  // namespace kestrin
