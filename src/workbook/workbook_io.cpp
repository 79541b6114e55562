#include "workbook/workbook_io.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "persist/atomic_file.h"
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

SaveResult saveWorkbook(const Workbook& workbook, const std::filesystem::path& path, FileFormat format) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = encodeWorkbook(workbook, format);
    } catch (const WorkbookError& e) {
        return {std::string("无法保存工作簿：") + e.what()};
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (const Result written = WriteFileAtomically(path, text); !written) return {"无法保存工作簿：" + written.reason()};
    return {};
}

}  // namespace kestrin::spreadsheet
