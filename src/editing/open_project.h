// Opening a project: a reader fills the model, then the steps every opened
// school goes through in one place: the default placement grades and maxima
// for its calendar with the stored ones put back over them, the placed
// lessons counted, and the silent conflict check. The desktop program, the
// command line and the backup restore all open through here.
#pragma once

#include "model/school_model.h"
#include "persist/project_archive.h"
#include "reports/conflict_check.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kestrin {

inline constexpr const char* kUnknownFormatMessage = "不可识别的文件格式，请选择后缀名为qvtb的文件";

// A project read and finished, with the silent conflict check of its timetables.
struct [[nodiscard]] ProjectLoad : ArchiveResult {
    ConflictResult conflictResult = kNoConflicts;
};

// Rebuilds the model from the bytes of a project file and finishes it. The
// model is emptied first; on failure it is left empty and the reason is given.
ProjectLoad DecodeProject(SchoolModel& model, std::string_view bytes, bool withRenames);
// Empties the model, reads the project file into it and finishes it.
ProjectLoad LoadProject(SchoolModel& model, const std::filesystem::path& file);
// Reads an old data folder (data, timetables, fixed lessons) into the emptied
// model and lays the default rules, with the grades set on a grade's course
// put over them in each class of the grade. Fails when the data cannot be
// read.
Result OpenLegacyFolder(SchoolModel& model, const std::filesystem::path& folder);
// The default grades and maxima of every class read from a data folder, with
// the grades set on a grade's course put over them in each class of the grade.
void LayLegacyDefaults(SchoolModel& model);

struct OpenResult {
    bool ok = false;
    bool fromDataFolder = false;  // the project came from an old data folder
    std::string reason;           // why it failed, for the user
    explicit operator bool() const { return ok; }
};

// The data folder an old project name stands for: the name without its
// ".qvtb" extension; nothing for any other name.
std::filesystem::path LegacyFolderOf(const std::filesystem::path& file);

// Empties the model and opens the project by name, as the open commands, the
// command line and a dropped file do: the project file first and, for an old
// ".qvtb" name that cannot be read as one, the data folder of the same name
// without ".qvtb". A name without ".qvtb" in it is refused before anything
// changes. After a failure of the readers the model holds what they had loaded.
OpenResult OpenProjectFile(SchoolModel& model, const std::filesystem::path& file);

struct RestoreResult {
    bool ok = false;
    bool fromDataFolder = false;
    std::string reason;
    explicit operator bool() const { return ok; }
};

inline constexpr const char* kRestoreSaveFailedMessage = "当前项目保存失败，没有恢复备份";

// Restores a backup in place of the current project: the current project is
// first saved silently to its path (when it has one; when that fails nothing
// changes and the reason is given), the model is emptied
// and the backup read (falling back to a data folder of the same name), and
// the current path is cleared so that the next save asks for a name.
RestoreResult RestoreBackup(SchoolModel& model, const std::filesystem::path& backup,
                            std::filesystem::path& currentProjectPath);

}  // namespace kestrin
