// Where the help pages that ship with the program are: beside the installed
// program (<prefix>/share/kestrin/help for <prefix>/bin/kestrin), else the
// source tree's docs/help, read in place from a build folder.
#pragma once

#include <filesystem>

namespace kestrin {

std::filesystem::path HelpFolder(const std::filesystem::path& programFolder);

// The folder of the running program (from /proc/self/exe; empty when unknown).
std::filesystem::path RunningProgramFolder();

}  // namespace kestrin
