#include "workbook/workbook_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "workbook/codecs.h"
#include "workbook/workbook_error.h"

namespace kestrin::spreadsheet {
namespace {

constexpr std::uint8_t kCompoundMagic[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// Larger files are not workbooks this program makes or reads.
constexpr std::uintmax_t kLargestFile = std::uintmax_t{1} << 30;

std::string failure(const std::string& reason) { return "无法读取工作簿：" + reason; }

std::string lowerExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    for (char& c : ext) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return ext;
}

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<FileFormat> formatFromExtension(const std::filesystem::path& path) {
    const std::string ext = lowerExtension(path);
    if (ext == ".xls") return FileFormat::Xls;
    if (ext == ".xlsx") return FileFormat::Xlsx;
    return std::nullopt;
}

LoadResult readWorkbook(std::span<const std::uint8_t> bytes) {
    LoadResult result;
    try {
        if (bytes.size() >= sizeof kCompoundMagic && std::memcmp(bytes.data(), kCompoundMagic, sizeof kCompoundMagic) == 0) {
            result.workbook = decodeXls(bytes);
        } else if (bytes.size() >= 4 && bytes[0] == 'P' && bytes[1] == 'K') {
            result.workbook = decodeXlsx(bytes);
        } else {
            result.error = failure("文件不是 .xls 或 .xlsx 格式的工作簿");
        }
    } catch (const WorkbookError& e) {
        result.error = failure(e.what());
    } catch (const std::bad_alloc&) {
        result.error = failure("内存不足");
    }
    return result;
}

LoadResult loadWorkbook(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return {std::nullopt, failure("找不到文件或无法访问 " + path.string())};
    if (size > kLargestFile) return {std::nullopt, failure("文件过大")};
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return {std::nullopt, failure("无法打开文件 " + path.string())};
    }
    return readWorkbook(bytes);
}

std::vector<std::uint8_t> encodeWorkbook(const Workbook& workbook, FileFormat format) {
    return format == FileFormat::Xls ? encodeXls(workbook) : encodeXlsx(workbook);
}

SaveResult saveWorkbook(const Workbook& workbook, const std::filesystem::path& path) {
    return saveWorkbook(workbook, path, workbook.format());
}

namespace {

std::filesystem::path temporaryOf(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".kestrin-tmp";
    return temp;
}

// Writes the workbook's bytes to the temporary file beside `path`, flushed
// to disk when asked; the temporary file is gone again after a failure.
SaveResult writeTemporary(const Workbook& workbook, const std::filesystem::path& path, FileFormat format,
                          bool flush) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = encodeWorkbook(workbook, format);
    } catch (const WorkbookError& e) {
        return {std::string("无法保存工作簿：") + e.what()};
    }
    const std::filesystem::path temp = temporaryOf(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return {"无法保存工作簿：无法在目标文件夹中写入 " + path.string() + "（" + std::strerror(errno) + "）"};
    const bool written = writeAll(fd, bytes) && (!flush || ::fsync(fd) == 0);
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        return {"无法保存工作簿：写入失败（" + std::string(std::strerror(savedErrno)) + "）"};
    }
    return {};
}

SaveResult replaceByTemporary(const std::filesystem::path& path) {
    const std::filesystem::path temp = temporaryOf(path);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        return {"无法保存工作簿：无法替换 " + path.string() + "（" + std::strerror(e) + "）"};
    }
    return {};
}

// Flushes the file system that holds the file: one flush for every file
// written there since the last one.
bool flushFileSystemOf(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

SaveResult saveWorkbook(const Workbook& workbook, const std::filesystem::path& path, FileFormat format) {
    if (SaveResult written = writeTemporary(workbook, path, format, true); !written) return written;
    return replaceByTemporary(path);
}

WorkbookBatch::~WorkbookBatch() {
    for (const std::filesystem::path& path : pending_) ::unlink(temporaryOf(path).c_str());
}

SaveResult WorkbookBatch::add(const Workbook& workbook, const std::filesystem::path& path, FileFormat format) {
    SaveResult written = writeTemporary(workbook, path, format, false);
    if (written) pending_.push_back(path);
    return written;
}

std::vector<std::pair<std::filesystem::path, SaveResult>> WorkbookBatch::commit() {
    std::vector<std::pair<std::filesystem::path, SaveResult>> results;
    if (pending_.empty()) return results;
    // When the one flush fails, each file gets its own before it replaces anything.
    const bool flushed = flushFileSystemOf(temporaryOf(pending_.front()));
    for (const std::filesystem::path& path : pending_) {
        const std::filesystem::path temp = temporaryOf(path);
        SaveResult result;
        if (!flushed) {
            const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 || ::fsync(fd) != 0) result = {"无法保存工作簿：写入失败（" + std::string(std::strerror(errno)) + "）"};
            if (fd >= 0) ::close(fd);
        }
        if (result) result = replaceByTemporary(path);
        else ::unlink(temp.c_str());
        results.emplace_back(path, std::move(result));
    }
    pending_.clear();
    return results;
}

}  // namespace kestrin::spreadsheet
