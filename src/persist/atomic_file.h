// Writing a file without ever destroying the previous one: the bytes go to a
// temporary file in the same folder, which is flushed to disk and then
// renamed over the target.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kestrin {

// Empty on success; otherwise the reason the file could not be written (the
// old file, if any, is then unchanged).
std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The whole content of a file, or a reason in `error`.
bool ReadWholeFile(const std::filesystem::path& path, std::string& content, std::string& error);

}  // namespace kestrin
