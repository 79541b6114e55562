/*
 * Builds backup file names from a local moment, reads them back into a moment and a copy number,
 * and writes a project's backup under the first free name for its second. WriteBackup makes sure
 * the folder exists, encodes the model, and hands the bytes and a name generator to WriteNewFile.
 * Only when that succeeds does it thin out older backups. Listing, open-checking and time sorting
 * serve the restore list and the pruning code, which rely on the same name format as the writer.
 */
#include "persist/backup.h"

#include "persist/atomic_file.h"
#include "persist/backup_pruning.h"
#include "persist/project_archive.h"
#include "persist/user_folders.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>
#include <tuple>

namespace kestrin {

namespace {
// The six unit texts, in the same order as the fields in BackupFileName and parseBackupName; both
// walk this array, so reordering it changes every name written and read.
constexpr std::array<std::string_view, 6> kUnits = {"年", "月", "日", "时", "分", "秒"};

std::string folderMissingMessage(const std::filesystem::path& folder) {
    return "备份文件时发现文件路径:" + folder.string() +
           "不存在并新建文件路径失败，请到菜单：设置------更多设置中修改备份路径";
}
}  // namespace

std::string BackupFileName(const LocalTime& t) {
    const std::array<int, 6> parts = {t.year, t.month, t.day, t.hour, t.minute, t.second};
    std::string name;
    // Numbers carry no zero padding, so an hour of 8 and a minute of 7 give "8" and "7", each
    // followed by its unit.
    for (std::size_t i = 0; i < parts.size(); ++i) name += std::to_string(parts[i]) + std::string(kUnits[i]);
    return name + std::string(kProjectExtension);
}

namespace {
struct BackupStamp {
    LocalTime time;
    int copy = 1;  // 1 for the plain name, n for the "(n)" of a later backup in the same second
};

// Reads exactly six number-and-unit pairs, then an optional "(n)", then the extension and nothing
// more; any other text, including trailing characters, gives nothing.
std::optional<BackupStamp> parseBackupName(std::string_view name) {
    std::array<int, 6> parts{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // from_chars accepts a leading minus for int, so a '-' is refused here to keep negative
        // fields from matching.
        if (name.empty() || name.front() == '-') return std::nullopt;
        const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), parts[i]);
        if (ec != std::errc()) return std::nullopt;
        name.remove_prefix(static_cast<std::size_t>(end - name.data()));
        if (!name.starts_with(kUnits[i])) return std::nullopt;
        name.remove_prefix(kUnits[i].size());
    }
    int copy = 1;
    if (name.starts_with("(")) {
        const auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), copy);
        // The end check comes before *end so a name cut off after the digits is never read past.
        // "(1)" is refused because the plain name already stands for copy 1.
        if (ec != std::errc() || copy < 2 || end == name.data() + name.size() || *end != ')') return std::nullopt;
        name.remove_prefix(static_cast<std::size_t>(end + 1 - name.data()));
    }
    if (name != kProjectExtension) return std::nullopt;
    return BackupStamp{LocalTime{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]}, copy};
}

// Candidate names per second: n from 0 to 998, that is the plain name and "(2)" up to "(999)".
constexpr int kCopiesPerSecond = 999;

// The n-th name of a backup at the moment `t`: the plain name first, then the
// same with "(2)", "(3)", … before the extension for later backups of that
// second, so that no backup ever replaces another.
std::filesystem::path backupName(const std::filesystem::path& folder, const LocalTime& t, int n) {
    const std::string plain = BackupFileName(t);
    if (n == 0) return folder / plain;
    const std::string stem = plain.substr(0, plain.size() - kProjectExtension.size());
    // n + 1 makes the suffix match the copy number parseBackupName reads: n = 1 gives "(2)", n = 2
    // gives "(3)".
    return folder / (stem + "(" + std::to_string(n + 1) + ")" + std::string(kProjectExtension));
}
}  // namespace

std::optional<LocalTime> BackupTimeOf(std::string_view name) {
    const std::optional<BackupStamp> stamp = parseBackupName(name);
    if (!stamp) return std::nullopt;
    return stamp->time;
}

std::filesystem::path BackupFolderOf(const SchoolModel& model, const std::filesystem::path& defaultFolder) {
    return EffectiveFolder(model.backupFolder, defaultFolder);
}

BackupResult WriteBackup(const SchoolModel& model, const Clock& clock, Prompter& prompter,
                         const std::filesystem::path& defaultFolder, const FileCalls& calls) {
    BackupResult result;
    // Status stays NotWritten, and no folder is created.
    if (model.grades.empty()) return result;
    const std::filesystem::path folder = BackupFolderOf(model, defaultFolder);
    std::error_code ec;
    // The error_code overloads keep filesystem errors from throwing. Success is judged by checking
    // is_directory again rather than trusting what create_directories returns.
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (!std::filesystem::is_directory(folder, ec)) {
            prompter.inform(folderMissingMessage(folder), kReminderTitle);
            return result;
        }
    }
    // Read once, so every candidate name tried by the lambda below shares one moment.
    const LocalTime now = clock.now();
    // Written whole under a temporary name and only then given the backup's
    // name: a kill at any moment leaves no backup or a whole one.
    const Result saved = WriteNewFile(
        folder, EncodeProject(model), [&](int n) { return backupName(folder, now, n); }, kCopiesPerSecond, result.file,
        calls);
    if (!saved) {
        result.status = BackupStatus::SaveFailed;
        result.reason = saved.reason();
        return result;
    }
    result.status = BackupStatus::Written;
    // Pruning runs only after a successful write, and its count of removals is not used.
    PruneBackups(folder, now);  // older backups thinned out by the keeping rule
    return result;
}

std::string BackupFailedMessage(const BackupResult& failed) {
    return "备份失败：" + failed.file.string() + "\n" + failed.reason;
}

std::vector<BackupEntry> ListBackups(const std::filesystem::path& folder) {
    std::vector<BackupEntry> entries;
    std::error_code ec;
    // A listing error stops the loop quietly, and the entries found so far are returned.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // An entry whose type cannot be read counts as not a regular file and is skipped.
        if (!it->is_regular_file(typeError) || it->path().extension() != kProjectExtension) continue;
        entries.push_back({it->path(), it->path().filename().string()});
    }
    return entries;
}

Result CheckBackupOpens(const std::filesystem::path& file) {
    SchoolModel scratch;
    StoredSettings stored;
    // The file is read into a throwaway model and settings; an empty reason is taken as success.
    ArchiveResult read = ReadProjectFile(scratch, file, stored);
    return read.reason.empty() ? Result::Ok() : Result::Fail(std::move(read.reason));
}

BackupListing ListRestorableBackups(const std::filesystem::path& folder) {
    BackupListing listing;
    for (BackupEntry& e : ListBackups(folder)) {
        const Result opens = CheckBackupOpens(e.file);
        if (opens)
            listing.backups.push_back(std::move(e));
        else
            listing.unreadable.push_back({std::move(e), opens.reason()});
    }
    return listing;
}

std::string UnreadableBackupNote(const UnreadableBackup& file) {
    return "跳过无法打开的备份文件：" + file.entry.name + "（" + file.reason + "）";
}

void SortBackupsByTime(std::vector<BackupEntry>& entries) {
    auto key = [](const BackupEntry& e) {
        const std::optional<BackupStamp> t = parseBackupName(e.name);
        const LocalTime v = t ? t->time : LocalTime{};
        // Names that do not parse get true as the first key, so they sort after every parsed name.
        // Parsed names sort by time fields, then copy, then name; unparsed ones tie on all but the
        // name.
        return std::make_tuple(!t.has_value(), v.year, v.month, v.day, v.hour, v.minute, v.second, t ? t->copy : 0,
                               e.name);
    };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const BackupEntry& a, const BackupEntry& b) { return key(a) < key(b); });
}

}  // namespace kestrin
