// Automatic backups are written before every command that may lose data, so
// a day of work leaves dozens of them. After each backup the folder is
// pruned: every backup of the last 7 days is kept, and one per day (the
// day's last) before that; the 20 newest backups are always kept. Files
// whose names are not backup names, or that do not open as projects, are
// never touched.
#pragma once

#include "common/clock.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kestrin {

struct BackupKeeping {
    int keepAllDays = 7;   // every backup younger than this many days stays
    int keepAtLeast = 20;  // the newest backups that always stay
};

// The backup names of the list that the rule removes at the moment `now`.
std::vector<std::string> BackupsToPrune(const std::vector<std::string>& names, const LocalTime& now,
                                        const BackupKeeping& keeping = {});
// Removes those backups from the folder; returns how many were removed. A
// file that does not open as a project is no backup for the rule: it is
// neither counted among those kept nor removed.
int PruneBackups(const std::filesystem::path& folder, const LocalTime& now, const BackupKeeping& keeping = {});

}  // namespace kestrin
