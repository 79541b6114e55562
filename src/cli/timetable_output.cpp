/*
 * Supplies the steps a timetable-rebuilding command takes around its work. MayReplaceTarget is
 * checked first, BackupBeforeReplacing runs before the model changes, and SaveTimetableResult
 * writes the result last; each returns false with its reason on stderr. StderrPrompter answers for
 * dialogs by printing each message and declining every question, so nothing waits for input.
 */
#include "cli/timetable_output.h"

#include "common/clock.h"
#include "persist/backup.h"
#include "persist/project_archive.h"
#include "persist/user_folders.h"

#include <iostream>

namespace kestrin::cli {

void StderrPrompter::inform(const std::string& text, const std::string&) { std::cerr << text << "\n"; }
bool StderrPrompter::askYesNo(const std::string& text, const std::string&) {
    std::cerr << text << "：否\n";
    return false;
}
bool StderrPrompter::askOkCancel(const std::string& text, const std::string&) {
    std::cerr << text << "：取消\n";
    return false;
}
std::optional<std::string> StderrPrompter::askText(const std::string& prompt) {
    std::cerr << prompt << "（命令行不能输入，已取消）\n";
    return std::nullopt;
}

bool MayReplaceTarget(const std::string& file, const std::string& out) {
    // With OUT given the target is never refused; otherwise it is refused only when the save would
    // replace another file.
    if (!out.empty() || !SaveReplacesAnotherFile(file)) return true;
    std::cerr << "结果将保存为 " << ProjectFileName(file).string()
              << "，该文件已存在且不是打开的项目，也没有它的备份，不覆盖它。请用 -o 指定结果文件\n";
    return false;
}

bool BackupBeforeReplacing(const SchoolModel& model, const std::string& out, Prompter& prompter) {
    if (!out.empty()) return true;
    if (model.grades.empty()) return true;  // nothing to back up; the save says why it writes nothing
    const SystemClock clock;
    const BackupResult backup = WriteBackup(model, clock, prompter, DefaultBackupFolder());
    if (backup.status == BackupStatus::Written) return true;
    // Only a failed save of the backup gets its own message; any other status gets just the
    // refusal line below.
    if (backup.status == BackupStatus::SaveFailed) std::cerr << BackupFailedMessage(backup) << "\n";
    std::cerr << "没有备份，不覆盖原文件。可用 -o 把结果写入另一个文件\n";
    return false;
}

bool SaveTimetableResult(const SchoolModel& model, const std::string& file, const std::string& out,
                         std::ostream& notice) {
    const ArchiveResult saved = SaveProject(model, out.empty() ? file : out);
    if (!saved) {
        std::cerr << "保存项目失败：" << saved.path.string() << "\n"
                  << (saved.reason.empty() ? "项目中没有年级，没有写入文件" : saved.reason) << "\n";
        return false;
    }
    notice << "已保存：" << saved.path.string() << "\n";
    return true;
}

}  // namespace kestrin::cli
