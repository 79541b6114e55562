/*
 * Turns the report rows into a two-column list whose second cell is always empty, then passes it
 * to ExportList with the sheet name, both headers and the three user messages. Returns the written
 * path, or nothing when ExportList yields no result.
 */
#include "reports/quality_export.h"

namespace kestrin {

std::optional<std::filesystem::path> ExportQualityReport(const std::vector<std::string>& rows,
                                                         const std::filesystem::path& file, Prompter& prompter) {
    ListRows table;
    for (const std::string& row : rows) table.push_back({row, ""});
    const ListExportTexts texts{"没有可以导出的课表数据", "创建课表质量表格失败，请联系管理员修复",
                                "已经成功导出到以下路径：%s"};
    const auto result = ExportList("课表质量", {"名称", "统计结果"}, table, file, texts, prompter);
    if (!result) return std::nullopt;
    return result->path;
}

}  // namespace kestrin
