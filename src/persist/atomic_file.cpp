#include "persist/atomic_file.h"

#include "persist/save_target.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrin {

namespace {
std::string describe(const std::filesystem::path& path, int err) {
    return path.string() + "：" + std::strerror(err);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
// A new file beside the target under a temporary name nothing else has:
// O_EXCL refuses a name already taken, a symbolic link included. Its mode is
// what the user's file-creation mask gives a new file.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& temp) {
    std::random_device random;
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::uint64_t bits = (std::uint64_t{random()} << 32) | random();
        temp = folder / TemporaryFileName(target.filename().string(), bits);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}
}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& requested, std::string_view bytes) {
    int linkError = 0;
    const std::filesystem::path target = FollowLinks(requested, linkError);
    if (linkError != 0) return "写入文件失败 " + describe(requested, linkError);
    if (IsReadOnlyFile(target)) return "写入文件失败 " + requested.string() + "：文件是只读的，没有替换";
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    RemoveStaleTemporaryFiles(folder);
    std::filesystem::path temp;
    const int fd = createTemporary(target, temp);
    if (fd < 0) return "无法创建文件 " + describe(requested, errno);
    int err = 0;
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return "写入文件失败 " + describe(requested, err);
    }
    return {};
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& content, std::string& error) {
    // Opened without waiting, so that a pipe or a device given as a file
    // name is refused instead of blocking the read for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "无法打开文件 " + describe(path, errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "无法打开文件 " + path.string() + "：不是普通文件";
        return false;
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        error = "无法打开文件 " + describe(path, errno);
        ::close(fd);
        return false;
    }
    content.clear();
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) content.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        error = "读取文件失败 " + describe(path, EIO);
        return false;
    }
    return true;
}

}  // namespace kestrin
