#include "persist/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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
}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return "无法创建文件 " + describe(target, errno);
    int err = 0;
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0) {
        // Keep the permissions a new file would get, not mkstemp's 0600.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(temp.c_str(), 0666 & ~mask);
        if (::rename(temp.c_str(), target.c_str()) != 0) err = errno;
    }
    if (err != 0) {
        ::unlink(temp.c_str());
        return "写入文件失败 " + describe(target, err);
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
