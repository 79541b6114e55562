// Where the program keeps its own files: the user's data folder
// ($XDG_DATA_HOME/kestrin, normally ~/.local/share/kestrin) with the backups
// in "qvtb_backup", the templates in "templates" and the recent-task list.
#pragma once

#include <filesystem>
#include <string_view>

namespace kestrin {

// The data folder for the given environment values (either may be empty):
// an absolute XDG_DATA_HOME wins, else HOME/.local/share; with neither, a
// folder "kestrin" below the working folder.
std::filesystem::path UserDataFolderFrom(std::string_view xdgDataHome, std::string_view home);
// The data folder of this process's environment.
std::filesystem::path UserDataFolder();

std::filesystem::path DefaultBackupFolder();
std::filesystem::path DefaultTemplateFolder();
std::filesystem::path RecentTaskFile();

// A folder text kept in a project (often written on another machine, such as
// "D:\qvtb_backup\") is used only when it names an existing absolute folder
// here; otherwise the fallback is. The project keeps its text unchanged.
std::filesystem::path EffectiveFolder(std::string_view stored, const std::filesystem::path& fallback);

}  // namespace kestrin
