/*
 * Finds the shipped help pages, preferring the installed share folder beside the program's bin
 * folder, and reads the running program's folder from /proc.
 */
#include "common/help_folder.h"

namespace kestrin {

std::filesystem::path HelpFolder(const std::filesystem::path& programFolder) {
    // A program folder of "/usr/bin" gives "/usr/share/kestrin/help".
    const std::filesystem::path installed = programFolder.parent_path() / "share" / "kestrin" / "help";
    std::error_code ec;
    // An empty program folder skips the check; the error_code form turns a failed check into false
    // rather than a throw.
    if (!programFolder.empty() && std::filesystem::is_directory(installed, ec)) return installed;
    return KESTRIN_SOURCE_HELP_DIR;
}

std::filesystem::path RunningProgramFolder() {
    std::error_code ec;
    // On Linux, /proc/self/exe links to the running executable; a failed read gives an empty path.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : program.parent_path();
}

}  // namespace kestrin
