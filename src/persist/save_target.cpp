/*
 * Decides the file a save really replaces and tidies temporary files around it. FollowLinks walks
 * a chain of symbolic links by hand, IsReadOnlyFile tests permission bits and then this process's
 * access, and TemporaryFileName and IsTemporaryFileName share one name pattern so that
 * RemoveStaleTemporaryFiles finds only the files that saves create.
 */
#include "persist/save_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace kestrin {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 40;  // what the system allows when it follows links itself
constexpr std::string_view kTemporarySuffix = ".kestrin-tmp";
constexpr std::size_t kRandomDigits = 16;

bool isLowerHex(std::string_view text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

fs::path FollowLinks(const fs::path& target, int& error) {
    error = 0;
    fs::path file = target;
    // hop runs 0..40, so up to 41 paths are checked; a path still a link after that gives ELOOP.
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat st {};
        // A path that is missing or not a link ends the walk, so the final file need not exist.
        if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return file;
        std::error_code ec;
        const fs::path named = fs::read_symlink(file, ec);
        if (ec) {
            error = ec.value();
            return target;
        }
        // A relative link names a file relative to the link's own folder.
        file = named.is_absolute() ? named : file.parent_path() / named;
    }
    error = ELOOP;
    return target;
}

bool IsReadOnlyFile(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // The permission bits decide even for an administrator, whom the system
    // would let write anything.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    // AT_EACCESS tests the effective ids; ENOENT means the file went away after stat, and a
    // missing file is not read-only.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT;
}

// E.g. target "a.qvtbx" with random 255 gives ".a.qvtbx.00000000000000ff.kestrin-tmp"; %016llx
// pads to exactly 16 lowercase digits.
std::string TemporaryFileName(std::string_view targetName, std::uint64_t random) {
    char digits[kRandomDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(random));
    return "." + std::string(targetName) + "." + digits + std::string(kTemporarySuffix);
}

bool IsTemporaryFileName(std::string_view name) {
    // "." + at least one character of the target's name + "." + digits + suffix
    if (name.size() < 3 + kRandomDigits + kTemporarySuffix.size() || name.front() != '.' ||
        !name.ends_with(kTemporarySuffix))
        return false;
    name.remove_suffix(kTemporarySuffix.size());
    const std::string_view digits = name.substr(name.size() - kRandomDigits);
    // Only lowercase digits are accepted, as %llx writes them, and a dot must come right before
    // them.
    return isLowerHex(digits) && name[name.size() - kRandomDigits - 1] == '.';
}

void RemoveStaleTemporaryFiles(const fs::path& folder, std::chrono::seconds age) {
    std::error_code ec;
    // An empty folder means the working folder.
    fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, ec);
    if (ec) return;
    const std::time_t now = std::time(nullptr);
    // increment(ec) stops the loop on a read error instead of throwing.
    for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
        const fs::path& path = entries->path();
        if (!IsTemporaryFileName(path.filename().string())) continue;
        struct stat st {};
        // lstat does not follow links, so a link with a temporary name is never removed, nor is
        // another user's file.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        // Age counts from the last change; a failed unlink is ignored.
        if (now - st.st_mtime >= age.count()) ::unlink(path.c_str());
    }
}

}  // namespace kestrin
