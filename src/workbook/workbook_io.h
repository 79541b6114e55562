// Loading and saving workbooks. A load never crashes on a damaged file: it
// gives no workbook and a reason the user can read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "persist/atomic_file.h"
#include "workbook/workbook.h"

namespace kestrin::spreadsheet {

struct LoadResult {
    std::optional<Workbook> workbook;
    std::string error;  // "无法读取工作簿：…" when there is no workbook
    explicit operator bool() const { return workbook.has_value(); }
};

struct SaveResult {
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// ".xls" or ".xlsx" (any letter case).
std::optional<FileFormat> formatFromExtension(const std::filesystem::path& path);

// The file's own bytes decide between the two formats, so that a workbook
// whose extension does not match its content still opens.
LoadResult loadWorkbook(const std::filesystem::path& path);
LoadResult readWorkbook(std::span<const std::uint8_t> bytes);

// Saves in the workbook's format. The file is written beside the target and
// renamed over it, so a failed save leaves an existing file as it was.
[[nodiscard]] SaveResult saveWorkbook(const Workbook& workbook, const std::filesystem::path& path);
[[nodiscard]] SaveResult saveWorkbook(const Workbook& workbook, const std::filesystem::path& path, FileFormat format);
// Saves many workbooks with one flush to disk instead of one per file: each
// is written beside its target; commit() flushes them all at once and only
// then renames each over its target, so that no reader ever sees half a
// workbook. Files not committed are removed with the batch.
class WorkbookBatch {
public:
    WorkbookBatch() = default;
    ~WorkbookBatch();
    WorkbookBatch(const WorkbookBatch&) = delete;
    WorkbookBatch& operator=(const WorkbookBatch&) = delete;

    // Writes the workbook's file; it replaces the target at commit().
    [[nodiscard]] SaveResult add(const Workbook& workbook, const std::filesystem::path& path, FileFormat format);
    // Every file added since the last commit, with its result.
    std::vector<std::pair<std::filesystem::path, SaveResult>> commit();

private:
    std::vector<StagedFile> pending_;
};

// The file's bytes; throws WorkbookError when the content does not fit the format.
std::vector<std::uint8_t> encodeWorkbook(const Workbook& workbook, FileFormat format);

}  // namespace kestrin::spreadsheet
