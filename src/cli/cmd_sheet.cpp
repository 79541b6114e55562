// `kestrin-cli sheet FILE [--json]`: a quick look into a workbook.
#include "cli/commands.h"

#include <iostream>

namespace kestrin::cli {

void addSheetCommand(CLI::App& app, CliOutcome& outcome) {
    auto* cmd = app.add_subcommand("sheet", "显示工作簿的内容（尚未完成）");
    auto file = std::make_shared<std::string>();
    cmd->add_option("FILE", *file, "工作簿文件 (.xls / .xlsx)")->required();
    cmd->callback([&outcome] {
        std::cerr << "尚不支持读取工作簿\n";
        outcome.code = 1;
    });
}

}  // namespace kestrin::cli
