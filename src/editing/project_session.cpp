#include "editing/project_session.h"

#include "common/text_format.h"
#include "editing/entry_messages.h"
#include "model/cell_text.h"
#include "editing/open_project.h"
#include "persist/project_archive.h"
#include "persist/recent_tasks.h"

#include <algorithm>

namespace kestrin {
namespace {

constexpr const char* kRecentFileSection = "Recent File List";

std::string recentFileKey(int n) { return "File" + std::to_string(n); }

bool fileExists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

// A name that says neither ".qvtbx" nor ".qvtb" is a new project file name.
std::filesystem::path withProjectExtension(const std::string& name) {
    if (name.find(".qvtb") != std::string::npos) return name;
    return name + std::string(kProjectExtension);
}

}  // namespace

std::optional<std::filesystem::path> ProjectSession::chooseFile(ProjectFileChooser& chooser, bool forSave) {
    const std::optional<std::string> name = chooser.chooseProjectFile(forSave);
    if (!name) return std::nullopt;
    if (name->empty()) {
        s_.prompter.inform(kNoFileNameMessage, kAppTitle);
        return std::nullopt;
    }
    return withProjectExtension(*name);
}

BackupResult ProjectSession::backup() {
    return WriteBackup(model_, s_.clock, s_.prompter, BackupFolderOf(model_, s_.defaultBackupFolder));
}

bool ProjectSession::silentSave() {
    if (currentPath_.empty()) return false;
    return SaveProject(model_, currentPath_).ok;
}

FlowResult ProjectSession::newProject(ProjectFileChooser& chooser) {
    backup();
    silentSave();
    const std::optional<std::filesystem::path> file = chooseFile(chooser, true);
    if (!file) return FlowResult::Cancelled;
    model_.clear();
    currentPath_ = *file;
    return FlowResult::Done;
}

bool ProjectSession::load(const std::filesystem::path& file) {
    // Cleared first: an unreadable file must never become the target of the
    // next silent save, which would overwrite it with a half-loaded model.
    currentPath_.clear();
    const OpenResult opened = OpenProjectFile(model_, file);
    if (!opened) {
        std::string text = kOpenFailedMessage;
        if (!opened.reason.empty()) text += "\n" + opened.reason;
        s_.prompter.inform(text, kAppTitle);
        return false;
    }
    currentPath_ = file;
    remember(file);
    return true;
}

FlowResult ProjectSession::openProject(ProjectFileChooser& chooser) {
    const std::optional<std::filesystem::path> file = chooseFile(chooser, false);
    if (!file) return FlowResult::Cancelled;
    if (!fileExists(*file)) {
        s_.prompter.inform(kMissingFileMessage, kAppTitle);
        return FlowResult::Failed;
    }
    if (hasGrades()) {
        backup();
        silentSave();
    }
    return load(*file) ? FlowResult::Done : FlowResult::Failed;
}

FlowResult ProjectSession::openNamedProject(const std::filesystem::path& file) {
    if (file.empty()) return FlowResult::Cancelled;
    if (!ContainsAfterFirst(file.filename().string(), ".qvtb")) {
        s_.prompter.inform(kUnknownFormatMessage, kAppTitle);
        return FlowResult::Failed;
    }
    if (hasGrades()) backup();  // the open project is replaced: keep a copy
    return load(file) ? FlowResult::Done : FlowResult::Failed;
}

FlowResult ProjectSession::openRecentFile(const std::string& file) {
    if (!fileExists(file)) {
        s_.prompter.inform(kMissingFileMessage, kAppTitle);
        forgetRecentFile(file);
        return FlowResult::Failed;
    }
    return openNamedProject(file);
}

FlowResult ProjectSession::openRecentTask(std::string path) {
    if (std::filesystem::path(path).extension().empty()) path += kProjectExtension;
    if (!fileExists(path)) {
        s_.prompter.inform(Format("要打开的文件：%s不存在，可能该文件已经被移除，请检查", path.c_str()), kAppTitle);
        return FlowResult::Failed;
    }
    return openNamedProject(path);
}

FlowResult ProjectSession::saveTo(const std::filesystem::path& file, bool reportFolder) {
    const ArchiveResult saved = SaveProject(model_, file);
    if (!saved) {
        std::string text = kSaveFailedMessage;
        if (!saved.reason.empty()) text += "\n" + saved.reason;
        s_.prompter.inform(text, kAppTitle);
        return FlowResult::Failed;
    }
    currentPath_ = saved.path;
    s_.profile.setText(profile_keys::kSavePath, profile_keys::kProjectFolder, saved.path.parent_path().string());
    remember(saved.path);
    if (reportFolder)
        s_.prompter.inform(Format("您的排课数据（包含课表）已经成功保存到以下文件夹中：%s",
                                  saved.path.parent_path().string().c_str()),
                           kAppTitle);
    else
        s_.prompter.inform(
            Format("您的排课数据（包含课表）已经成功保存到以下文件中：%s", saved.path.string().c_str()), kAppTitle);
    return FlowResult::Done;
}

FlowResult ProjectSession::save(ProjectFileChooser& chooser) {
    if (!hasGrades()) {
        s_.prompter.inform(entry_text::kNoGrade, kReminderTitle);
        return FlowResult::Cancelled;
    }
    backup();
    std::filesystem::path file = currentPath_;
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
    return saveTo(file, true);
}

FlowResult ProjectSession::saveNewProject() {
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
    return FlowResult::Done;
}

FlowResult ProjectSession::saveAs(ProjectFileChooser& chooser) {
    const std::optional<std::filesystem::path> file = chooseFile(chooser, true);
    if (!file) return FlowResult::Cancelled;
    backup();
    return saveTo(*file, false);
}

void ProjectSession::prepareExit(ProjectFileChooser& chooser) {
    if (!hasGrades()) return;
    backup();
    if (s_.prompter.askYesNo(kExitQuestion, kAppTitle)) save(chooser);
}

bool ProjectSession::restore(const std::filesystem::path& backupFile) {
    backup();  // the project in the window is replaced: keep a copy of it
    const RestoreResult restored = RestoreBackup(model_, backupFile, currentPath_);
    if (!restored) {
        std::string text = kOpenFailedMessage;
        if (!restored.reason.empty()) text += "\n" + restored.reason;
        s_.prompter.inform(text, kAppTitle);
    }
    return restored.ok;
}

void ProjectSession::remember(const std::filesystem::path& file) {
    const std::filesystem::path absolute = std::filesystem::absolute(file);
    AddRecentTask(s_.recentTaskFile, {absolute.string(), absolute.parent_path().string()});
    std::vector<std::string> files = recentFiles();
    files.erase(std::remove(files.begin(), files.end(), absolute.string()), files.end());
    files.insert(files.begin(), absolute.string());
    storeRecentFiles(files);
}

std::vector<std::string> ProjectSession::recentFiles() const {
    std::vector<std::string> files;
    for (int n = 1; n <= kMaxRecentFiles; ++n) {
        std::string file = s_.profile.text(kRecentFileSection, recentFileKey(n));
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
