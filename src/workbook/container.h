// The two containers the workbook formats live in, read from and written to
// memory: the OLE2 compound file (.xls) and the zip package (.xlsx).
// Every reader stops at `limit` bytes per part and at the bytes a part claims.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin::spreadsheet {

// The named top-level stream of a compound file, or nothing when it has no
// such stream. Throws WorkbookError when the container itself is damaged.
std::optional<std::vector<std::uint8_t>> readCompoundStream(std::span<const std::uint8_t> file, std::string_view name,
                                                            std::size_t limit);
std::vector<std::uint8_t> writeCompoundFile(std::string_view streamName, std::span<const std::uint8_t> data);

class ZipReader {
public:
    // Throws WorkbookError when the bytes are not a readable zip package.
    ZipReader(std::span<const std::uint8_t> file, std::size_t partLimit);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // The part at a path such as "xl/workbook.xml", or nothing when absent.
    std::optional<std::string> read(std::string_view path);

private:
    std::optional<std::string> readQuietly(std::string_view path);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class ZipWriter {
public:
    ZipWriter();
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    void add(std::string_view path, std::string_view data);
    std::vector<std::uint8_t> finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kestrin::spreadsheet
