#include "reports/quality_export.h"

#include "common/text_format.h"
#include "spreadsheet/workbook_io.h"

namespace kestrin {

namespace {
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

std::filesystem::path ReportFileName(const std::filesystem::path& requested) {
    const std::string name = requested.filename().string();
    if (name.find(".xls") != std::string::npos) return requested;  // ".xls" or ".xlsx"
    return requested.parent_path() / (name + ".xls");
}

std::optional<std::filesystem::path> ExportQualityReport(const std::vector<std::string>& rows,
                                                         const std::filesystem::path& file, Prompter& prompter) {
    if (rows.empty()) {
        prompter.inform("没有可以导出的课表数据", kReminderTitle);
        return std::nullopt;
    }
    const std::filesystem::path path = ReportFileName(file);
    using namespace spreadsheet;
    const FileFormat format = endsWith(path.filename().string(), ".xlsx") ? FileFormat::Xlsx : FileFormat::Xls;
    Workbook book(format);
    Sheet* sheet = book.addSheet("课表质量");
    if (!sheet) {
        prompter.inform("创建课表质量表格失败，请联系管理员修复", kReminderTitle);
        return std::nullopt;
    }
    sheet->setText(0, 0, "名称");
    sheet->setText(0, 1, "统计结果");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        sheet->setText(static_cast<int>(i + 1), 0, rows[i]);
        sheet->setText(static_cast<int>(i + 1), 1, "");
    }
    if (!saveWorkbook(book, path, format)) {
        prompter.inform("数据导出到excel失败，请确保该excel文件没有被打开，然后重试！", kReminderTitle);
        return std::nullopt;
    }
    prompter.inform(Format("已经成功导出到以下路径：%s", path.string().c_str()), kReminderTitle);
    return path;
}

}  // namespace kestrin
