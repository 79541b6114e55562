/*
 * ProjectSession ties the model, the history and the project file together for new, open, save,
 * save-as, exit and restore. It also keeps the list of recent files. Whether the project is
 * modified depends on both the history's save point and a comparison of the encoded model with the
 * bytes from the last save. Most flows make a backup first, then let the user save, discard or
 * cancel, then act. Each flow that replaces the model starts a new history and tells the observers
 * about everything. The history's listener is routed to notify, so every step, undo and redo
 * reaches the observers as well.
 */
#include "editing/project_session.h"

#include "common/text_format.h"
#include "editing/entry_messages.h"
#include "editing/open_project.h"
#include "model/cell_text.h"
#include "persist/project_archive.h"
#include "persist/recent_tasks.h"
#include "reports/clash_warning.h"

#include <algorithm>

namespace kestrin {
namespace {

constexpr const char* kRecentFileSection = "Recent File List";

// The profile keys are File1, File2, and so on up to kMaxRecentFiles.
std::string recentFileKey(int n) { return "File" + std::to_string(n); }

bool fileExists(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload makes an unreadable path count as missing instead of throwing.
    return std::filesystem::is_regular_file(file, ec);
}

// A name that says neither ".qvtbx" nor ".qvtb" is a new project file name.
std::filesystem::path withProjectExtension(const std::string& name) {
    // Any name containing ".qvtb" is kept as it is, for example "a.qvtbx" or "a.qvtb". A name like
    // "term2" gets kProjectExtension appended.
    if (name.find(".qvtb") != std::string::npos) return name;
    return name + std::string(kProjectExtension);
}

}  // namespace

ProjectSession::ProjectSession(SchoolModel& model, SessionServices services) : model_(model), s_(std::move(services)) {
    history_.setListener([this](const ChangeFlags& flags) { notify(flags); });
}

bool ProjectSession::undo() { return UndoProjectStep(history_, model_, s_.prompter); }

bool ProjectSession::redo() { return RedoProjectStep(history_, model_, s_.prompter); }

void ProjectSession::startNewHistory(std::string reason) {
    history_.clear(std::move(reason));
    notify(ChangeFlags::everything());
}

void ProjectSession::addObserver(ProjectObserver& observer) { observers_.push_back(&observer); }

void ProjectSession::removeObserver(ProjectObserver& observer) { std::erase(observers_, &observer); }

void ProjectSession::notify(const ChangeFlags& flags) {
    // The loop runs over a copy, so an observer that removes itself during the call does not
    // disturb it. An observer removed during this pass is still told this change.
    const std::vector<ProjectObserver*> told = observers_;  // an observer may leave while told
    for (ProjectObserver* o : told) o->projectChanged(flags);
}

std::optional<std::filesystem::path> ProjectSession::chooseFile(ProjectFileChooser& chooser, bool forSave) {
    const std::optional<std::string> name = chooser.chooseProjectFile(forSave);
    if (!name) return std::nullopt;
    // nullopt means the chooser was cancelled and nothing is said. An empty name means it was
    // confirmed without a name, and the user is told.
    if (name->empty()) {
        s_.prompter.inform(kNoFileNameMessage, kAppTitle);
        return std::nullopt;
    }
    return withProjectExtension(*name);
}

BackupResult ProjectSession::backup() {
    BackupResult written = WriteBackup(model_, s_.clock, s_.prompter, BackupFolderOf(model_, s_.defaultBackupFolder));
    // A backup that could not be saved is reported; the command goes on.
    if (written.status == BackupStatus::SaveFailed) s_.prompter.inform(BackupFailedMessage(written), kReminderTitle);
    return written;
}

bool ProjectSession::isModified() const {
    // Without grades the project is never modified. With grades, being away from the save point or
    // having encoded bytes that differ from the saved ones is enough to count as modified.
    return hasGrades() && (!history_.atSavePoint() || EncodeProject(model_) != savedBytes_);
}

void ProjectSession::markSaved() {
    savedBytes_ = EncodeProject(model_);
    history_.markSaved();
}

bool ProjectSession::settleChanges(ProjectFileChooser& chooser) {
    if (!isModified()) return true;
    switch (s_.prompter.askSaveChanges(kSaveChangesQuestion, kAppTitle)) {
        // This goes through saveBackedUp rather than save, because every caller has already made a
        // backup. Only a finished save lets the command go on.
        case SaveChoice::Save: return saveBackedUp(chooser) == FlowResult::Done;  // the command made the backup
        case SaveChoice::Discard: return true;
        case SaveChoice::Cancel: return false;
    }
    // Any choice other than the three handled above cancels the command.
    return false;
}

std::string ProjectSession::clashLine() const { return WarnOfClashes(model_).line; }

void ProjectSession::warnOfClashes() {
    const ClashWarning warning = WarnOfClashes(model_);
    if (warning) s_.prompter.inform(warning.message, kReminderTitle);
}

FlowResult ProjectSession::newProject(ProjectFileChooser& chooser) {
    // The backup is made before the question, so it exists even if the user then cancels.
    backup();
    if (!settleChanges(chooser)) return FlowResult::Cancelled;
    const std::optional<std::filesystem::path> file = chooseFile(chooser, true);
    if (!file) return FlowResult::Cancelled;
    model_.clear();
    currentPath_ = *file;
    history_.clear("新建项目");
    // The new, empty project counts as saved until it is first edited.
    markSaved();
    notify(ChangeFlags::everything());
    return FlowResult::Done;
}

bool ProjectSession::load(const std::filesystem::path& file) {
    // Cleared first: an unreadable file must never become the target of the
    // next silent save, which would overwrite it with a half-loaded model.
    currentPath_.clear();
    const OpenResult opened = OpenProjectFile(model_, file);
    if (!opened) {
        // The path stays cleared, so the failed file is never saved over.
        history_.clear();  // the model was emptied: no step fits it any more
        notify(ChangeFlags::everything());
        std::string text = kOpenFailedMessage;
        if (!opened.reason.empty()) text += "\n" + opened.reason;
        s_.prompter.inform(text, kAppTitle);
        return false;
    }
    currentPath_ = file;
    remember(file);
    history_.clear("打开项目");
    markSaved();
    notify(ChangeFlags::everything());
    warnOfClashes();
    return true;
}

FlowResult ProjectSession::openProject(ProjectFileChooser& chooser) {
    const std::optional<std::filesystem::path> file = chooseFile(chooser, false);
    if (!file) return FlowResult::Cancelled;
    if (!fileExists(*file)) {
        s_.prompter.inform(kMissingFileMessage, kAppTitle);
        return FlowResult::Failed;
    }
    // A backup is made only when there is something to back up.
    if (hasGrades()) backup();
    if (!settleChanges(chooser)) return FlowResult::Cancelled;
    return load(*file) ? FlowResult::Done : FlowResult::Failed;
}

FlowResult ProjectSession::openNamedProject(const std::filesystem::path& file, ProjectFileChooser& chooser) {
    if (file.empty()) return FlowResult::Cancelled;
    // A name that fails the ".qvtb" test is refused before any backup or question.
    if (!ContainsAfterFirst(file.filename().string(), ".qvtb")) {
        s_.prompter.inform(kUnknownFormatMessage, kAppTitle);
        return FlowResult::Failed;
    }
    if (hasGrades()) backup();  // the open project is replaced: keep a copy
    if (!settleChanges(chooser)) return FlowResult::Cancelled;
    return load(file) ? FlowResult::Done : FlowResult::Failed;
}

FlowResult ProjectSession::openRecentFile(const std::string& file, ProjectFileChooser& chooser) {
    if (!fileExists(file)) {
        s_.prompter.inform(kMissingFileMessage, kAppTitle);
        // A recent file that no longer exists is dropped, so the list stops offering it.
        forgetRecentFile(file);
        return FlowResult::Failed;
    }
    return openNamedProject(file, chooser);
}

FlowResult ProjectSession::openRecentTask(std::string path, ProjectFileChooser& chooser) {
    // A path with no extension gets the project extension, and the message shows that full path.
    if (std::filesystem::path(path).extension().empty()) path += kProjectExtension;
    if (!fileExists(path)) {
        s_.prompter.inform(Format("要打开的文件：%s不存在，可能该文件已经被移除，请检查", path.c_str()), kAppTitle);
        return FlowResult::Failed;
    }
    return openNamedProject(path, chooser);
}

FlowResult ProjectSession::saveTo(const std::filesystem::path& file) {
    const ArchiveResult saved = SaveProject(model_, file);
    if (!saved) {
        std::string text = kSaveFailedMessage;
        if (!saved.reason.empty()) text += "\n" + saved.reason;
        s_.prompter.inform(text, kAppTitle);
        return FlowResult::Failed;
    }
    currentPath_ = saved.path;
    // The folder of the saved file is stored in the profile under kSavePath and kProjectFolder.
    s_.profile.setText(profile_keys::kSavePath, profile_keys::kProjectFolder, saved.path.parent_path().string());
    remember(saved.path);
    markSaved();
    if (saveListener_) saveListener_->projectSaved(saved.path);
    // The whole file name: the folder alone does not tell which project was written.
    s_.prompter.inform(Format("您的排课数据（包含课表）已经成功保存到以下文件中：%s", saved.path.string().c_str()),
                       kAppTitle);
    return FlowResult::Done;
}

FlowResult ProjectSession::save(ProjectFileChooser& chooser) {
    if (!hasGrades()) {
        s_.prompter.inform(entry_text::kNoGrade, kReminderTitle);
        return FlowResult::Cancelled;
    }
    backup();
    return saveBackedUp(chooser);
}

FlowResult ProjectSession::saveBackedUp(ProjectFileChooser& chooser) {
    std::filesystem::path file = currentPath_;
    // When the current path would replace another file, the user is asked first, and answering no
    // saves nothing. With no current path, the chooser picks the file instead.
    if (!file.empty() && SaveReplacesAnotherFile(file) &&
        !s_.prompter.askYesNo(Format("文件%s已经存在，它不是当前打开的项目。保存将覆盖它，是否覆盖？",
                                     ProjectFileName(file).string().c_str()),
                              kAppTitle))
        return FlowResult::Cancelled;
    if (file.empty()) {
        const std::optional<std::filesystem::path> chosen = chooseFile(chooser, true);
        if (!chosen) return FlowResult::Cancelled;
        file = *chosen;
    }
    return saveTo(file);
}

FlowResult ProjectSession::saveNewProject() {
    // This writes only when a path is set and no file exists there yet. It makes no backup, shows
    // no message on success, updates no profile folder and tells no save listener.
    if (!hasGrades() || currentPath_.empty() || fileExists(currentPath_)) return FlowResult::Cancelled;
    const ArchiveResult saved = SaveProject(model_, currentPath_);
    if (!saved) {
        std::string text = kSaveFailedMessage;
        if (!saved.reason.empty()) text += "\n" + saved.reason;
        s_.prompter.inform(text, kAppTitle);
        return FlowResult::Failed;
    }
    currentPath_ = saved.path;
    remember(saved.path);
    markSaved();
    return FlowResult::Done;
}

FlowResult ProjectSession::saveAs(ProjectFileChooser& chooser) {
    const std::optional<std::filesystem::path> file = chooseFile(chooser, true);
    if (!file) return FlowResult::Cancelled;
    backup();
    // The file is chosen before the backup, so cancelling the chooser makes no backup.
    return saveTo(*file);
}

bool ProjectSession::prepareExit(ProjectFileChooser& chooser) {
    // Without grades the program exits without a backup or a question.
    if (!hasGrades()) return true;
    backup();
    return settleChanges(chooser);
}

FlowResult ProjectSession::restore(const std::filesystem::path& backupFile, ProjectFileChooser& chooser) {
    backup();  // the project in the window is replaced: keep a copy of it
    if (!settleChanges(chooser)) return FlowResult::Cancelled;
    // The changes are settled: the restore itself saves nothing over the project file.
    std::filesystem::path noSilentSave;
    // The empty path gives the restore no project file to save over.
    const RestoreResult restored = RestoreBackup(model_, backupFile, noSilentSave);
    currentPath_.clear();
    history_.clear("恢复备份");
    // The path, the history and the observers are reset in both outcomes of the restore.
    notify(ChangeFlags::everything());
    if (!restored) {
        std::string text = kOpenFailedMessage;
        if (!restored.reason.empty()) text += "\n" + restored.reason;
        s_.prompter.inform(text, kAppTitle);
    } else {
        warnOfClashes();
    }
    return restored.ok ? FlowResult::Done : FlowResult::Failed;
}

void ProjectSession::remember(const std::filesystem::path& file) {
    // The absolute path makes the same file, reached through different relative paths, count as
    // one entry.
    const std::filesystem::path absolute = std::filesystem::absolute(file);
    AddRecentTask(s_.recentTaskFile, {absolute.string(), absolute.parent_path().string()});
    std::vector<std::string> files = recentFiles();
    files.erase(std::remove(files.begin(), files.end(), absolute.string()), files.end());
    // The file moves to the front without duplicates. For example, [B, A, C] with A remembered
    // becomes [A, B, C].
    files.insert(files.begin(), absolute.string());
    storeRecentFiles(files);
}

std::vector<std::string> ProjectSession::recentFiles() const {
    std::vector<std::string> files;
    for (int n = 1; n <= kMaxRecentFiles; ++n) {
        std::string file = s_.profile.text(kRecentFileSection, recentFileKey(n));
        // Empty keys are skipped, so gaps in the profile close up in the returned list.
        if (!file.empty()) files.push_back(std::move(file));
    }
    return files;
}

void ProjectSession::storeRecentFiles(const std::vector<std::string>& files) {
    for (int n = 1; n <= kMaxRecentFiles; ++n)
        s_.profile.setText(kRecentFileSection, recentFileKey(n),
                           n <= static_cast<int>(files.size()) ? files[n - 1] : std::string());
}

void ProjectSession::forgetRecentFile(const std::string& file) {
    std::vector<std::string> files = recentFiles();
    files.erase(std::remove(files.begin(), files.end(), file), files.end());
    storeRecentFiles(files);
}

}  // namespace kestrin
