// File and sheet names made from school data (groups, teachers, classes,
// rooms). Every name becomes one safe path component or one valid sheet
// name, so that no name can reach outside the folder the user chose.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kestrin::spreadsheet {

// One path component: separators, control characters and the characters
// other file systems refuse become "_", a name of dots only or an empty name
// becomes "_", a trailing dot or blank becomes "_", a device name other
// systems reserve (CON, NUL, COM1, …) gets "_" in front, and an over-long
// name is cut at a character boundary. Chinese text is kept as it is.
std::string SafePathComponent(std::string_view name);

// The path with ASCII letters in lower case: two names that differ only
// there are one file on the disks timetables travel on.
std::string CaseFoldedPath(const std::filesystem::path& path);

// A sheet name of at most 31 characters without : \ / ? * [ ] and without a
// quote at either end; an empty result becomes "_". A suffix (such as "(2)",
// plain characters only) is kept whole and the name cut before it.
std::string SafeSheetName(std::string_view name, std::string_view suffix = {});

// True when both name the same existing folder (links and "." resolved).
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace kestrin::spreadsheet
