// The current project of the desktop program and the commands that change
// it: new, open (by file dialog, by name from the command line, a dropped
// file or a recent entry), save, save as, restore a backup and the backups
// and question on exit. The session knows whether the project holds changes
// that are not saved, and asks before any command would lose them. Messages and questions go through the Prompter,
// file names come from a ProjectFileChooser, so that every flow runs the
// same under a test script as in the window.
#pragma once

#include "common/clock.h"
#include "common/profile.h"
#include "common/prompter.h"
#include "editing/change_flags.h"
#include "editing/project_history.h"
#include "model/school_model.h"
#include "persist/backup.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrin {

inline constexpr const char* kNoFileNameMessage = "请输入文件名再继续执行新建文件操作";
inline constexpr const char* kMissingFileMessage = "你选择的文件不存在，请检查";
inline constexpr const char* kOpenFailedMessage = "打开文件失败";
inline constexpr const char* kSaveFailedMessage = "保存排课数据失败";
inline constexpr const char* kSaveChangesQuestion = "是否保存对当前项目的修改？";
inline constexpr int kMaxRecentFiles = 4;

// Asks the user for a project file name: nothing when the user cancels,
// else the name as typed (it may be empty).
class ProjectFileChooser {
public:
    virtual ~ProjectFileChooser() = default;
    virtual std::optional<std::string> chooseProjectFile(bool forSave) = 0;
};

struct SessionServices {
    Prompter& prompter;
    const Clock& clock;
    Profile& profile;
    std::filesystem::path defaultBackupFolder;
    std::filesystem::path recentTaskFile;  // "pkrw.data"
};

enum class FlowResult { Done, Cancelled, Failed };

// Told what each change of the project touched: every view and window
// refreshes from that.
class ProjectObserver {
public:
    virtual ~ProjectObserver() = default;
    virtual void projectChanged(const ChangeFlags& flags) = 0;
};

// Told of every project file the officer saved (保存, 另存为, the save on
// exit), once it is whole on disk.
class SaveListener {
public:
    virtual ~SaveListener() = default;
    virtual void projectSaved(const std::filesystem::path& file) = 0;
};

class ProjectSession {
public:
    ProjectSession(SchoolModel& model, SessionServices services);
    ProjectSession(const ProjectSession&) = delete;
    ProjectSession& operator=(const ProjectSession&) = delete;

    // The project's one history; every change goes through it.
    ProjectHistory& history() { return history_; }
    const ProjectHistory& history() const { return history_; }
    // Runs `edit` as one step of the history (see ProjectHistory::record).
    bool record(std::string name, SectionSet sections, const std::function<bool()>& edit) {
        return history_.record(model_, std::move(name), sections, edit);
    }
    // 编辑 → 撤销 / 重做: a refusal is told with its reason.
    bool undo();
    bool redo();
    // A change that starts a new history (自动排课, 清空课表): the reason is
    // what the history's first place says. The observers hear of everything.
    void startNewHistory(std::string reason);

    // Observers are told after every step, undo, redo and a replaced project.
    void addObserver(ProjectObserver& observer);
    void removeObserver(ProjectObserver& observer);
    void notify(const ChangeFlags& flags);
    // One listener at most; nullptr to stop.
    void setSaveListener(SaveListener* listener) { saveListener_ = listener; }

    SchoolModel& model() { return model_; }
    const SchoolModel& model() const { return model_; }
    Prompter& prompter() { return s_.prompter; }
    Profile& profile() { return s_.profile; }
    const SessionServices& services() const { return s_; }
    // The file the project is saved to; empty until one is created, opened or saved.
    const std::filesystem::path& currentProjectPath() const { return currentPath_; }
    bool hasGrades() const { return !model_.grades.empty(); }
    // Whether the history stands elsewhere than where the project was last
    // opened or saved, or saving now would write something else than then.
    // A project without grades has nothing to save.
    bool isModified() const;
    // One line saying that the class and teacher timetables clash (for the
    // status bar); empty while they agree.
    std::string clashLine() const;
    // After a project arrived (opened, restored or imported): when its class
    // and teacher timetables disagree the user is told once, naming the
    // first clashes.
    void warnOfClashes();

    // The file dialog's answer made into a project path: an empty name is
    // refused with a message, a name without ".qvtb"/".qvtbx" gets ".qvtbx".
    std::optional<std::filesystem::path> chooseFile(ProjectFileChooser& chooser, bool forSave);
    // The automatic backup before anything that may lose data.
    BackupResult backup();

    FlowResult newProject(ProjectFileChooser& chooser);
    FlowResult openProject(ProjectFileChooser& chooser);
    // The command line, a dropped file and the recent-file menu: opens the
    // file by name; the path becomes current only once it has loaded.
    FlowResult openNamedProject(const std::filesystem::path& file, ProjectFileChooser& chooser);
    // An entry of the file menu's recent files; a file that is gone leaves the list.
    FlowResult openRecentFile(const std::string& file, ProjectFileChooser& chooser);
    // An entry of the start window's recent-task list.
    FlowResult openRecentTask(std::string path, ProjectFileChooser& chooser);
    // Without a grade there is nothing to save: the user is told so.
    FlowResult save(ProjectFileChooser& chooser);
    // A project made by "新建" exists only as a name until its first grade is
    // entered; then it is written there (quietly, the wizard goes on).
    // Nothing happens for a project already on disk or without grades.
    FlowResult saveNewProject();
    FlowResult saveAs(ProjectFileChooser& chooser);
    // Before the program ends: a backup and, while the project holds unsaved
    // changes, the question whether to save them. False when the user
    // cancels (or a save fails): the program goes on.
    bool prepareExit(ProjectFileChooser& chooser);
    // Restores a backup in place of the project, after the question about
    // unsaved changes; the current path is cleared.
    FlowResult restore(const std::filesystem::path& backupFile, ProjectFileChooser& chooser);

    // The four most recent project files of the file menu, newest first.
    std::vector<std::string> recentFiles() const;

private:
    // Before the project is replaced: unsaved changes are saved, dropped or
    // the command is called off, as the user answers. True to go on.
    bool settleChanges(ProjectFileChooser& chooser);
    void markSaved();
    // The save flow after its backup: a first save asks for the file name.
    FlowResult saveBackedUp(ProjectFileChooser& chooser);
    // Opens the file into the emptied model; the path becomes current only on success.
    bool load(const std::filesystem::path& file);
    FlowResult saveTo(const std::filesystem::path& file);
    void remember(const std::filesystem::path& file);
    void forgetRecentFile(const std::string& file);
    void storeRecentFiles(const std::vector<std::string>& files);

    SchoolModel& model_;
    SessionServices s_;
    std::filesystem::path currentPath_;
    std::string savedBytes_;  // the project file as last opened or saved
    ProjectHistory history_;
    std::vector<ProjectObserver*> observers_;
    SaveListener* saveListener_ = nullptr;
};

}  // namespace kestrin
