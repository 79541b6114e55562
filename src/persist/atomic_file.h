// The one way the program writes a file: the bytes go to a new temporary file
// in the same folder (created exclusively, so nothing planted at its name is
// ever followed or overwritten), are flushed to disk, and the file is then
// renamed over the target. The target keeps its permission bits; a failure
// says which file and why, and leaves the old file as it was.
#pragma once

#include "common/result.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace kestrin {

// The system calls the writer makes that can fail part-way; tests replace
// them to see what a full disk or a hostile folder leaves behind.
struct FileCalls {
    // The temporary name of the n-th attempt (n = 0, 1, ...): a name taken
    // by anything at all is skipped.
    std::filesystem::path (*temporaryName)(const std::filesystem::path& target, int attempt);
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    FileCalls();
};

Result WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           const FileCalls& calls = FileCalls());

// The whole content of a file, or a reason in `error`.
bool ReadWholeFile(const std::filesystem::path& path, std::string& content, std::string& error);

}  // namespace kestrin
