#include "persist/atomic_file.h"

#include "common/system_error_text.h"
#include "persist/save_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

namespace kestrin {

namespace {

constexpr int kNameAttempts = 100;

std::string describe(const std::filesystem::path& path, int err) { return path.string() + "：" + SystemErrorText(err); }

std::filesystem::path folderOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : ".";
}

// ".<name>.<16 hex digits>.kestrin-tmp" beside the target: a name the next
// save into the folder recognises when a killed save left it behind.
std::filesystem::path uniqueTemporaryName(const std::filesystem::path& target, int /*attempt*/) {
    std::random_device random;
    const std::uint64_t bits = (std::uint64_t{random()} << 32) | random();
    return folderOf(target) / TemporaryFileName(target.filename().string(), bits);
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

void passStep(WriteStep) {}

struct TemporaryOutcome {
    int error = 0;            // errno of the failure, 0 when the file is written
    bool notCreated = false;  // the failure was creating the file
};

std::string temporaryFailure(const std::filesystem::path& path, const TemporaryOutcome& out) {
    return (out.notCreated ? "无法创建文件 " : "写入文件失败 ") + describe(path, out.error);
}

// Writes the bytes into a new temporary file beside `target`, flushed when
// asked; a file that failed is removed.
TemporaryOutcome writeTemporary(const std::filesystem::path& target, std::string_view bytes, bool flush,
                                mode_t keepMode, const FileCalls& calls, std::filesystem::path& temp) {
    const int fd = createExclusively(target, calls, temp);
    if (fd < 0) return {errno, true};
    calls.reached(WriteStep::TemporaryCreated);
    int err = 0;
    if (keepMode != 0 && ::fchmod(fd, keepMode) != 0) err = errno;
    if (err == 0 && !writeAll(fd, bytes, calls)) err = errno;
    if (err == 0) calls.reached(WriteStep::BytesWritten);
    if (err == 0 && flush && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0)
        ::unlink(temp.c_str());
    else if (flush)
        calls.reached(WriteStep::Flushed);
    return {err, false};
}

// Gives the file `from` the name `to` unless a file has that name: a hard
// link where the file system has them, a no-replace rename elsewhere. The
// errno of the failure (EEXIST for a taken name), else 0.
int nameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::link(from.c_str(), to.c_str()) == 0) return 0;
    const int err = errno;
    if (err != EPERM && err != EOPNOTSUPP && err != ENOSYS) return err;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    return errno;
}

// Makes the folder's new entries last through a power failure; a folder
// that cannot be flushed is no failure of the write.
void flushFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileCalls::FileCalls() : temporaryName(uniqueTemporaryName), write(::write), reached(passStep) {}

Result StageFile(const std::filesystem::path& requested, std::string_view bytes, bool flush, StagedFile& staged,
                 const FileCalls& calls) {
    int linkError = 0;
    const std::filesystem::path target = FollowLinks(requested, linkError);
    if (linkError != 0) return Result::Fail("写入文件失败 " + describe(requested, linkError));
    if (IsReadOnlyFile(target)) return Result::Fail("写入文件失败 " + requested.string() + "：文件是只读的，没有替换");
    staged.target = target;
    // An existing file keeps its permission bits.
    struct stat old {};
    const mode_t keepMode = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? old.st_mode & 07777 : 0;
    const TemporaryOutcome out = writeTemporary(target, bytes, flush, keepMode, calls, staged.temporary);
    if (out.error != 0) return Result::Fail(temporaryFailure(requested, out));
    return Result::Ok();
}

Result FlushStagedFile(const StagedFile& staged) {
    const int fd = ::open(staged.temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    int err = 0;
    if (fd < 0 || ::fsync(fd) != 0) err = errno;
    if (fd >= 0) ::close(fd);
    if (err == 0) return Result::Ok();
    ::unlink(staged.temporary.c_str());
    return Result::Fail("写入文件失败 " + describe(staged.target, err));
}

Result CommitStagedFile(const StagedFile& staged) {
    if (::rename(staged.temporary.c_str(), staged.target.c_str()) == 0) return Result::Ok();
    const int err = errno;
    ::unlink(staged.temporary.c_str());
    return Result::Fail("写入文件失败 " + describe(staged.target, err));
}

void DiscardStagedFile(const StagedFile& staged) { ::unlink(staged.temporary.c_str()); }

Result WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, const FileCalls& calls) {
    StagedFile staged;
    if (Result written = StageFile(target, bytes, true, staged, calls); !written) return written;
    RemoveStaleTemporaryFiles(folderOf(staged.target));
    return CommitStagedFile(staged);
}

Result WriteNewFile(const std::filesystem::path& folder, std::string_view bytes,
                    const std::function<std::filesystem::path(int)>& nameOf, int names, std::filesystem::path& written,
                    const FileCalls& calls) {
    written = nameOf(0);
    RemoveStaleTemporaryFiles(folder);
    std::filesystem::path temp;
    const TemporaryOutcome out = writeTemporary(written, bytes, true, 0, calls, temp);
    if (out.error != 0) return Result::Fail(temporaryFailure(written, out));
    int err = EEXIST;
    for (int n = 0; n < names && err == EEXIST; ++n) {
        written = nameOf(n);
        err = nameWithoutReplacing(temp, written);
    }
    if (err == 0) calls.reached(WriteStep::Named);
    ::unlink(temp.c_str());
    if (err != 0) return Result::Fail("写入文件失败 " + describe(written, err));
    calls.reached(WriteStep::TemporaryRemoved);
    flushFolder(folder);
    return Result::Ok();
}

Expected<std::string> ReadWholeFile(const std::filesystem::path& path) {
    // Opened without waiting, so that a pipe or a device given as a file
    // name is refused instead of blocking the read for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Result::Fail("无法打开文件 " + describe(path, errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Result::Fail("无法打开文件 " + path.string() + "：不是普通文件");
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        const int err = errno;
        ::close(fd);
        return Result::Fail("无法打开文件 " + describe(path, err));
    }
    std::string content;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) content.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return Result::Fail("读取文件失败 " + describe(path, EIO));
    return content;
}

}  // namespace kestrin
