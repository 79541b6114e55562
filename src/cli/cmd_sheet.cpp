// `kestrin-cli sheet FILE [--json]`: a quick look into a workbook — every
// sheet's cells, merged blocks, widths, heights, hidden rows and columns and
// formats. With --json the shape matches the independent readers' dumps.
#include <iostream>
#include <memory>

#include "cli/commands.h"
#include "workbook/workbook_io.h"
#include "workbook/workbook_report.h"

namespace kestrin::cli {

void addSheetCommand(CLI::App& app, CliOutcome& outcome) {
    auto* cmd = app.add_subcommand("sheet", "显示工作簿（.xls / .xlsx）的内容");
    auto file = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    cmd->add_option("FILE", *file, "工作簿文件 (.xls / .xlsx)")->required();
    cmd->add_flag("--json", *json, "以 JSON 输出（与独立读取工具的格式相同）");
    cmd->callback([&outcome, file, json] {
        const auto loaded = spreadsheet::loadWorkbook(*file);
        if (!loaded) {
            std::cerr << loaded.error << "\n";
            outcome.code = 1;
            return;
        }
        if (*json) {
            std::cout << spreadsheet::describeWorkbook(*loaded.workbook, *file).dump(1) << "\n";
        } else {
            std::cout << spreadsheet::summarizeWorkbook(*loaded.workbook);
        }
        outcome.code = 0;
    });
}

}  // namespace kestrin::cli
