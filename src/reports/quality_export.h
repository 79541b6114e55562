// Writing the quality report to a workbook (sheet "课表质量").
#pragma once

#include "common/prompter.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kestrin {

// The name a report is written under: ".xls" is appended when the file name
// says neither ".xls" nor ".xlsx". A name ending in ".xlsx" gets .xlsx
// content, any other .xls content.
std::filesystem::path ReportFileName(const std::filesystem::path& requested);

// Writes the rows under the headers "名称" and "统计结果" and tells the user
// how it went. Returns the file written, or nothing.
std::optional<std::filesystem::path> ExportQualityReport(const std::vector<std::string>& rows,
                                                         const std::filesystem::path& file, Prompter& prompter);

}  // namespace kestrin
