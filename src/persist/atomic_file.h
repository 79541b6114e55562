// The one way the program writes a file: the bytes go to a new temporary file
// in the same folder (created exclusively, so nothing planted at its name is
// ever followed or overwritten), are flushed to disk, and the file is then
// renamed over the target. The target keeps its permission bits; a failure
// says which file and why, and leaves the old file as it was. A symbolic link
// at the target is followed: the file it names gets the bytes and the link
// stays. A read-only file is never replaced (the write fails and says so).
#pragma once

#include "common/result.h"

#include <sys/types.h>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kestrin {

// The points a write passes; a kill between any two leaves either the old
// state or the new one, and at most a temporary file that a later save into
// the folder removes.
enum class WriteStep { TemporaryCreated, BytesWritten, Flushed, Named, TemporaryRemoved };

// The system calls the writer makes that can fail part-way; tests replace
// them to see what a full disk, a hostile folder or a kill leaves behind.
struct FileCalls {
    // The temporary name of the n-th attempt (n = 0, 1, ...): a name taken
    // by anything at all is skipped.
    std::filesystem::path (*temporaryName)(const std::filesystem::path& target, int attempt);
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    // Told each step as it is passed (nothing by default).
    void (*reached)(WriteStep step);
    FileCalls();
};

// Also removes from the folder the temporary files that saves killed before
// their rename left there a minute or more ago.
Result WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           const FileCalls& calls = FileCalls());

// The same write in two steps, for callers that write many files and flush
// them together: the bytes are staged in the temporary file beside the
// target (flushed to disk when asked), and only committing renames it over
// the target.
struct StagedFile {
    std::filesystem::path target;  // the file replaced, links followed
    std::filesystem::path temporary;
};
Result StageFile(const std::filesystem::path& target, std::string_view bytes, bool flush, StagedFile& staged,
                 const FileCalls& calls = FileCalls());
// Flushes a staged file to disk; on failure the staged file is removed.
Result FlushStagedFile(const StagedFile& staged);
// Renames the staged file over its target; on failure the staged file is removed.
Result CommitStagedFile(const StagedFile& staged);
void DiscardStagedFile(const StagedFile& staged);

// A file that must replace nothing: the bytes are written to a temporary
// file in `folder` and flushed, and only then given the first of the names
// `nameOf(0)`, `nameOf(1)`, ... (up to `names` of them) that no file has, by
// a link or a rename that never replaces a file. A kill at any moment leaves
// no file under those names or a whole one. `written` gets the name used.
Result WriteNewFile(const std::filesystem::path& folder, std::string_view bytes,
                    const std::function<std::filesystem::path(int)>& nameOf, int names, std::filesystem::path& written,
                    const FileCalls& calls = FileCalls());

// The whole content of a file, or why it cannot be read.
Expected<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace kestrin
