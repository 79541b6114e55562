// `kestrin-cli backups` and `kestrin-cli restore`: automatic backups.
#include "cli/commands.h"

#include "editing/open_project.h"
#include "persist/backup.h"
#include "persist/project_archive.h"
#include "persist/user_folders.h"

#include <iostream>

namespace kestrin::cli {

void addBackupsCommand(CLI::App& app, CliOutcome& outcome) {
    auto* cmd = app.add_subcommand("backups", "列出备份文件夹中的备份文件（按备份时间从早到晚）");
    auto folder = std::make_shared<std::string>();
    cmd->add_option("--folder", *folder, "备份文件夹（默认为用户数据文件夹中的 qvtb_backup）");
    cmd->callback([folder, &outcome] {
        // An empty --folder falls back to the default backup folder of the user's data folder.
        const std::filesystem::path dir = folder->empty() ? DefaultBackupFolder() : std::filesystem::path(*folder);
        std::error_code ec;
        // The error_code overload makes an unreadable path count as missing instead of throwing.
        if (!std::filesystem::is_directory(dir, ec)) {
            std::cerr << "备份文件夹不存在：" << dir.string() << "\n";
            outcome.code = 1;
            return;
        }
        BackupListing listing = ListRestorableBackups(dir);
        // Sorted earliest first, as the command's help text promises.
        SortBackupsByTime(listing.backups);
        for (const BackupEntry& e : listing.backups) std::cout << e.file.string() << "\n";
        // Unreadable backups and an empty folder are only noted on stderr; the command sets
        // outcome.code only when the folder is missing.
        for (const UnreadableBackup& u : listing.unreadable) std::cerr << UnreadableBackupNote(u) << "\n";
        if (listing.backups.empty()) std::cerr << "没有备份文件：" << dir.string() << "\n";
    });
}

void addRestoreCommand(CLI::App& app, CliOutcome& outcome) {
    auto* cmd = app.add_subcommand("restore", "读取一个备份文件（读不出时按旧版数据文件夹读取）并另存为项目文件");
    auto backup = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    cmd->add_option("BACKUP", *backup, "备份文件")->required();
    cmd->add_option("-o,--output", *out, "要写入的项目文件（扩展名总是改为 .qvtbx）")->required();
    cmd->callback([backup, out, &outcome] {
        SchoolModel model;
        std::filesystem::path current;  // no project is open: nothing to save first
        // On failure, restored.reason says why the backup could not be read, both as a backup file
        // and as an older data folder.
        const RestoreResult restored = RestoreBackup(model, *backup, current);
        if (!restored) {
            std::cerr << "恢复备份失败：" << *backup << "\n" << restored.reason << "\n";
            outcome.code = 1;
            return;
        }
        // The path actually written is taken from saved.path, since the extension is always
        // changed to .qvtbx and may differ from the given one.
        const ArchiveResult saved = SaveProject(model, *out);
        if (!saved) {
            std::cerr << "保存项目失败：" << saved.path.string() << "\n"
                      << (saved.reason.empty() ? "备份中没有年级，没有写入文件" : saved.reason) << "\n";
            outcome.code = 1;
            return;
        }
        std::cout << "已恢复：" << saved.path.string() << "\n";
    });
}

}  // namespace kestrin::cli
