// Writing the quality report to a workbook (sheet "课表质量").
#pragma once

#include "reports/list_export.h"

namespace kestrin {

// Writes the rows under the headers "名称" and "统计结果" and tells the user
// how it went. Returns the file written, or nothing.
std::optional<std::filesystem::path> ExportQualityReport(const std::vector<std::string>& rows,
                                                         const std::filesystem::path& file, Prompter& prompter);

}  // namespace kestrin
