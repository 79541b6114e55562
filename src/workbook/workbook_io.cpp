/*
 * Loads a workbook by reading the whole file into memory and choosing the decoder from its leading
 * bytes, never from its extension. Any WorkbookError or allocation failure becomes a LoadResult
 * message instead of an exception. Saving encodes to bytes first, stages them in a temporary file
 * beside the target, and then renames that file over the target in a separate commit step. A
 * single save flushes its staged file before the rename. WorkbookBatch stages without flushing,
 * flushes each file system once at commit, and flushes file by file when that joint flush fails.
 * Staged files that a batch never commits are discarded by its destructor.
 */
#include "workbook/workbook_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>

#include "persist/atomic_file.h"
#include "persist/save_target.h"
#include "workbook/codecs.h"
#include "workbook/workbook_error.h"

#include "common/system_error_text.h"

namespace kestrin::spreadsheet {
namespace {

constexpr std::uint8_t kCompoundMagic[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// Larger files are not workbooks this program makes or reads.
constexpr std::uintmax_t kLargestFile = std::uintmax_t{1} << 30;

std::string failure(const std::string& reason) { return "无法读取工作簿：" + reason; }

std::string lowerExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    for (char& c : ext) {
        // Only ASCII letters are folded, so ".XLSX" and ".Xlsx" both give ".xlsx".
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return ext;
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
        // The compound-file signature is tested first; a buffer shorter than the signature fails
        // the size test before memcmp reads anything.
        if (bytes.size() >= sizeof kCompoundMagic &&
            std::memcmp(bytes.data(), kCompoundMagic, sizeof kCompoundMagic) == 0) {
            result.workbook = decodeXls(bytes);
        } else if (bytes.size() >= 4 && bytes[0] == 'P' && bytes[1] == 'K') {
            result.workbook = decodeXlsx(bytes);
        } else {
            // Anything else, an empty buffer included, is refused without trying either decoder.
            result.error = failure("文件不是 .xls 或 .xlsx 格式的工作簿");
        }
    } catch (const WorkbookError& e) {
        result.error = failure(e.what());
    } catch (const std::bad_alloc&) {
        // A failed allocation during decoding is reported like any other damage instead of
        // escaping to the caller.
        result.error = failure("内存不足");
    }
    return result;
}

LoadResult loadWorkbook(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code overload does not throw; a missing file, a directory or a permission error
    // all end here.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return {std::nullopt, failure("找不到文件或无法访问 " + path.string() + "：" + SystemErrorText(ec))};
    if (size > kLargestFile) return {std::nullopt, failure("文件过大")};
    std::ifstream in(path, std::ios::binary);
    // The buffer is sized from the earlier file_size; if the file shrank in between, read() falls
    // short and the load fails with the open message.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return {std::nullopt, failure("无法打开文件 " + path.string())};
    }
    // The bytes themselves, not the extension, decide which decoder runs.
    return readWorkbook(bytes);
}

std::vector<std::uint8_t> encodeWorkbook(const Workbook& workbook, FileFormat format) {
    // Any format other than Xls goes to the .xlsx encoder.
    return format == FileFormat::Xls ? encodeXls(workbook) : encodeXlsx(workbook);
}

SaveResult saveWorkbook(const Workbook& workbook, const std::filesystem::path& path) {
    // The workbook's own format decides the encoding; the path's extension is not consulted.
    return saveWorkbook(workbook, path, workbook.format());
}

namespace {

// Stages the workbook's bytes beside `path`, flushed to disk when asked.
SaveResult stageWorkbook(const Workbook& workbook, const std::filesystem::path& path, FileFormat format, bool flush,
                         StagedFile& staged) {
    std::vector<std::uint8_t> bytes;
    try {
        // Encoding finishes before anything is written, so a workbook that cannot be encoded
        // leaves no temporary file. Only WorkbookError is caught here; other exceptions propagate.
        bytes = encodeWorkbook(workbook, format);
    } catch (const WorkbookError& e) {
        return {std::string("无法保存工作簿：") + e.what()};
    }
    // The bytes are viewed as chars, without a copy, to fit StageFile's string_view parameter.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (const Result written = StageFile(path, text, flush, staged); !written)
        return {"无法保存工作簿：" + written.reason()};
    return {};
}

SaveResult commitWorkbook(const StagedFile& staged) {
    if (const Result renamed = CommitStagedFile(staged); !renamed) return {"无法保存工作簿：" + renamed.reason()};
    return {};
}

// Flushes the file system that holds the file: one flush for every file
// written there since the last one.
bool flushFileSystemOf(const std::filesystem::path& file) {
    // A read-only descriptor is enough, since syncfs acts on the whole file system behind it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
}

// Flushes every file system that holds one of the files, each once: a folder
// reached through a link may be on another disk.
template <class Files>
bool flushFileSystemsOf(const Files& files) {
    // Device numbers identify file systems, so staged files on the same device cost one flush
    // between them.
    std::set<dev_t> flushed;
    bool ok = true;
    for (const auto& file : files) {
        struct stat st {};
        // stat follows links, so the device is that of the folder the temporary file really lives
        // in. A failed stat marks the whole flush as failed, which makes commit() flush every file
        // on its own.
        if (::stat(file.staged.temporary.c_str(), &st) != 0)
            ok = false;
        else if (flushed.insert(st.st_dev).second)
            ok = flushFileSystemOf(file.staged.temporary) && ok;
    }
    return ok;
}

}  // namespace

SaveResult saveWorkbook(const Workbook& workbook, const std::filesystem::path& path, FileFormat format) {
    StagedFile staged;
    // flush is true, so the single file reaches the disk before the rename.
    if (SaveResult written = stageWorkbook(workbook, path, format, true, staged); !written) return written;
    return commitWorkbook(staged);
}

WorkbookBatch::~WorkbookBatch() {
    // Anything still pending was never renamed, so discarding it leaves every target as it was.
    for (const Pending& file : pending_) DiscardStagedFile(file.staged);
}

SaveResult WorkbookBatch::add(const Workbook& workbook, const std::filesystem::path& path, FileFormat format) {
    StagedFile staged;
    // flush is false; the flush is put off until commit().
    SaveResult written = stageWorkbook(workbook, path, format, false, staged);
    if (!written) return written;
    // Once for each folder of the batch, not for each of its many files.
    if (const std::filesystem::path folder = staged.target.parent_path(); tidied_.insert(folder).second)
        RemoveStaleTemporaryFiles(folder);
    // Only files that were staged successfully become pending; a failed add leaves nothing to
    // commit or discard.
    pending_.push_back({path, std::move(staged)});
    return written;
}

std::vector<std::pair<std::filesystem::path, SaveResult>> WorkbookBatch::commit() {
    std::vector<std::pair<std::filesystem::path, SaveResult>> results;
    // An empty batch returns an empty list and touches no file system.
    if (pending_.empty()) return results;
    // When the one flush fails, each file gets its own before it replaces anything.
    const bool flushed = flushFileSystemsOf(pending_);
    for (const Pending& file : pending_) {
        SaveResult result;
        // After a failed joint flush, a file whose own flush also fails is not renamed, and its
        // target stays as it was.
        if (!flushed) {
            if (const Result synced = FlushStagedFile(file.staged); !synced)
                result = {"无法保存工作簿：" + synced.reason()};
        }
        // result still holds success unless the fallback flush failed, and only that case skips
        // the rename.
        if (result) result = commitWorkbook(file.staged);
        results.emplace_back(file.path, std::move(result));
    }
    // After clearing, the destructor has nothing left to discard for the files handled here.
    pending_.clear();
    return results;
}

}  // namespace kestrin::spreadsheet
