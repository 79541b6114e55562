#include "persist/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrin {

namespace {

constexpr int kNameAttempts = 100;

std::string describe(const std::filesystem::path& path, int err) { return path.string() + "：" + std::strerror(err); }

// ".<name>.<random>" beside the target.
std::filesystem::path uniqueTemporaryName(const std::filesystem::path& target, int /*attempt*/) {
    std::random_device random;
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    return folder / ("." + target.filename().string() + "." + std::to_string(random()) + std::to_string(random()));
}

bool writeAll(int fd, std::string_view bytes, const FileCalls& calls) {
    while (!bytes.empty()) {
        const ssize_t n = calls.write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A new file that did not exist: O_EXCL refuses any name already taken, a
// symbolic link included. The mode is what the user's file-creation mask
// gives a new file.
int createExclusively(const std::filesystem::path& target, const FileCalls& calls, std::filesystem::path& temp) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temp = calls.temporaryName(target, attempt);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

FileCalls::FileCalls() : temporaryName(uniqueTemporaryName), write(::write) {}

Result WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, const FileCalls& calls) {
    std::filesystem::path temp;
    const int fd = createExclusively(target, calls, temp);
    if (fd < 0) return Result::Fail("无法创建文件 " + describe(target, errno));
    int err = 0;
    // An existing file keeps its permission bits.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0)
        err = errno;
    if (err == 0 && (!writeAll(fd, bytes, calls) || ::fsync(fd) != 0)) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return Result::Fail("写入文件失败 " + describe(target, err));
    }
    return Result::Ok();
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& content, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "无法打开文件 " + describe(path, errno);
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
