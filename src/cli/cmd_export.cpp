// `kestrin-cli export FILE -o DATA.xls`: the school's data workbook.
#include "cli/commands.h"

#include "cli/cli_prompter.h"
#include "cli/data_workbook_progress.h"
#include "cli/project_command.h"
#include "exchange/data_workbook.h"

#include <iostream>

namespace kestrin::cli {

void addExportCommand(CLI::App& app, CliOutcome& outcome) {
    auto out = std::make_shared<std::string>();
    // The flag lives in a shared_ptr so the lambda, which runs after parsing, reads the value
    // CLI11 set.
    auto progress = std::make_shared<bool>(false);
    auto* cmd = AddProjectCommand(
        app, outcome, "export",
        "把项目的全部数据（基本数据、排课条件、固定课、待排课和当前课表）导出到一个数据工作簿（.xls）",
        [out, progress](SchoolModel& model) {
            CliPrompter prompter;
            std::optional<std::filesystem::path> written;
            // The command is run with its progress output switched by --progress; the result comes
            // back only through the callback below.
            RunDataWorkbookCommand(
                model,
                MakeExportDataWorkbookCommand(*out, prompter, nullptr,
                                              [&](const std::optional<std::filesystem::path>& w) { written = w; }),
                *progress);
            if (!written) return 1;
            std::cout << "已导出数据工作簿：" << written->string() << "\n";
            return 0;
        });
    cmd->add_option("-o,--output", *out, "要写入的数据工作簿（名称不以 .xls 或 .xlsx 结尾时补上 .xls）")->required();
    cmd->add_flag("--progress", *progress, "在标准错误输出上显示进度");
}

}  // namespace kestrin::cli
