// The two codecs behind workbook_io.h. Both throw WorkbookError.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "workbook/workbook.h"

namespace kestrin::spreadsheet {

Workbook decodeXls(std::span<const std::uint8_t> file);
std::vector<std::uint8_t> encodeXls(const Workbook& workbook);

Workbook decodeXlsx(std::span<const std::uint8_t> file);
std::vector<std::uint8_t> encodeXlsx(const Workbook& workbook);

// Adds a sheet read from a file. A name that is invalid or taken gives way to
// "Sheet<number>"; more sheets than any real workbook holds end the read.
Sheet* addLoadedSheet(Workbook& workbook, std::string_view wanted, int number);
inline constexpr int kMaxLoadedSheets = 4096;
// Merged blocks of one sheet read from a file; more are passed over (each new
// block is checked against all before it).
inline constexpr std::size_t kMaxMergesRead = 16384;

}  // namespace kestrin::spreadsheet
