// Where a save lands and what it tidies on the way: a symbolic link at the
// target is followed to the file it names (the link stays a link), a
// read-only file is left alone, and the temporary files of saves that were
// killed before they finished are removed once they are a minute old.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kestrin {

// A temporary file that has not changed for this long belongs to no save in
// progress: a save writes its file in one go and renames it at once.
inline constexpr std::chrono::seconds kStaleTemporaryAge{60};

// The file a save into `target` replaces: `target` itself, or the file that a
// symbolic link there names, through a chain of links (which need not exist
// yet). On failure `error` holds the reason as an errno value (ELOOP for a
// loop of links); otherwise 0.
std::filesystem::path FollowLinks(const std::filesystem::path& target, int& error);

// Whether the existing file at `path` is read-only: nobody may write it, or
// this process may not. A missing file is not read-only.
bool IsReadOnlyFile(const std::filesystem::path& path);

// The temporary name beside a target named `targetName`, with 64 random bits:
// ".<targetName>.<16 hex digits>.kestrin-tmp".
std::string TemporaryFileName(std::string_view targetName, std::uint64_t random);
// Whether a file name is one TemporaryFileName gives.
bool IsTemporaryFileName(std::string_view name);

// Removes from `folder` the regular files of this user that carry a temporary
// name and have not changed for `age`. Anything else, links included, stays;
// a folder that cannot be read is left as it is.
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder, std::chrono::seconds age = kStaleTemporaryAge);

}  // namespace kestrin
