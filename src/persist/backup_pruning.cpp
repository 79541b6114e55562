/*
 * Chooses which dated backups to delete and deletes them. A backup is kept if it is newer than
 * keepAllDays days, is the newest of its calendar day, or is among the keepAtLeast newest; every
 * other backup goes. PruneBackups passes only names that parse as backups and that open as
 * projects, so a broken file is never deleted here.
 */
#include "persist/backup_pruning.h"

#include "persist/backup.h"

#include <cstdint>
#include <optional>
#include <set>

namespace kestrin {

namespace {

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar
// (March-based years make the leap day the last day of a year).
std::int64_t daysSinceEpoch(int year, int month, int day) {
    // Jan and Feb count toward the previous year; the era is floored for negative years. Tracing
    // 1970-01-01 gives y 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, and 584388 +
    // 135080 - 719468 = 0.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::int64_t secondsOf(const LocalTime& t) {
    // Local wall time with no zone, used only to compare backups against now.
    return daysSinceEpoch(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

}  // namespace

std::vector<std::string> BackupsToPrune(const std::vector<std::string>& names, const LocalTime& now,
                                        const BackupKeeping& keeping) {
    std::vector<BackupEntry> backups;
    for (const std::string& name : names)
        if (BackupTimeOf(name)) backups.push_back({{}, name});
    SortBackupsByTime(backups);  // oldest first; a later "(n)" copy of a second is newer

    // The comparison below is strict, so a backup exactly keepAllDays days old no longer counts as
    // recent.
    const std::int64_t recentFrom = secondsOf(now) - std::int64_t{keeping.keepAllDays} * 86400;
    std::set<std::int64_t> daysKept;
    std::vector<std::string> pruned;
    int newer = 0;  // backups newer than the one looked at
    // Newest first, so the first backup seen for a day claims that day and newer counts the
    // backups already passed.
    for (auto b = backups.rbegin(); b != backups.rend(); ++b, ++newer) {
        const LocalTime t = *BackupTimeOf(b->name);
        const bool recent = secondsOf(t) > recentFrom;
        // The insert runs for recent backups too, so a recent one can be the kept newest of its
        // day.
        const bool lastOfItsDay = daysKept.insert(daysSinceEpoch(t.year, t.month, t.day)).second;
        const bool amongNewest = newer < keeping.keepAtLeast;
        if (!recent && !lastOfItsDay && !amongNewest) pruned.push_back(b->name);
    }
    return pruned;
}

int PruneBackups(const std::filesystem::path& folder, const LocalTime& now, const BackupKeeping& keeping) {
    std::vector<std::string> names;
    for (const BackupEntry& e : ListBackups(folder))
        if (BackupTimeOf(e.name) && CheckBackupOpens(e.file).ok()) names.push_back(e.name);
    int removed = 0;
    for (const std::string& name : BackupsToPrune(names, now, keeping)) {
        std::error_code ec;
        // A failed removal is ignored and not counted.
        if (std::filesystem::remove(folder / name, ec)) ++removed;
    }
    return removed;
}

}  // namespace kestrin
