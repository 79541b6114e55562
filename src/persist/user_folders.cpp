/*
 * Finds the program's own data folder from XDG_DATA_HOME and HOME and derives the backup, template
 * and recent-task paths from it. EffectiveFolder decides whether a folder text stored in a project
 * is usable here.
 */
#include "persist/user_folders.h"

#include <cstdlib>
#include <system_error>

namespace kestrin {

namespace {
// An unset variable gives an empty view, which UserDataFolderFrom treats as absent.
std::string_view env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string_view(v) : std::string_view();
}
}  // namespace

std::filesystem::path UserDataFolderFrom(std::string_view xdgDataHome, std::string_view home) {
    const std::filesystem::path xdg(xdgDataHome);
    // A relative XDG_DATA_HOME is ignored; e.g. an empty one with HOME "/home/a" gives
    // "/home/a/.local/share/kestrin".
    if (!xdgDataHome.empty() && xdg.is_absolute()) return xdg / "kestrin";
    if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / "kestrin";
    return std::filesystem::path("kestrin");
}

std::filesystem::path UserDataFolder() { return UserDataFolderFrom(env("XDG_DATA_HOME"), env("HOME")); }

std::filesystem::path DefaultBackupFolder() { return UserDataFolder() / "qvtb_backup"; }
std::filesystem::path DefaultTemplateFolder() { return UserDataFolder() / "templates"; }
std::filesystem::path RecentTaskFile() { return UserDataFolder() / "pkrw.data"; }

std::filesystem::path EffectiveFolder(std::string_view stored, const std::filesystem::path& fallback) {
    const std::filesystem::path p(stored);
    std::error_code ec;
    // E.g. "D:\qvtb_backup\" is not absolute here and gives the fallback; a failed directory check
    // also does.
    if (!stored.empty() && p.is_absolute() && std::filesystem::is_directory(p, ec)) return p;
    return fallback;
}

}  // namespace kestrin
