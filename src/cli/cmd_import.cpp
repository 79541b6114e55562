// `kestrin-cli import DATA.xls -o FILE.qvtbx`: a school from a data workbook.
#include "cli/commands.h"

#include "cli/cli_prompter.h"
#include "cli/data_workbook_progress.h"
#include "cli/project_io.h"
#include "exchange/data_workbook.h"
#include "persist/project_archive.h"

#include <iostream>

namespace kestrin::cli {

// Reads the workbook into a fresh model through the data-workbook command, warns of clashes, then
// saves. Each failure sets exit code 1 and skips the success line.
void addImportCommand(CLI::App& app, CliOutcome& outcome) {
    auto* cmd = app.add_subcommand(
        "import", "从数据工作簿（.xls 或 .xlsx）读入学校的全部数据和课表，另存为项目文件；每条被拒绝的数据都给出提示");
    // Held in shared_ptrs so the values the parser fills in stay alive for the callback, which
    // runs after this function returns.
    auto workbook = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    auto progress = std::make_shared<bool>(false);
    cmd->add_option("WORKBOOK", *workbook, "数据工作簿 (.xls / .xlsx)")->required();
    cmd->add_option("-o,--output", *out, "要写入的项目文件（扩展名总是改为 .qvtbx）")->required();
    cmd->add_flag("--progress", *progress, "在标准错误输出上显示进度");
    cmd->callback([workbook, out, progress, &outcome] {
        SchoolModel model;
        CliPrompter prompter;
        bool read = false;
        // The last lambda records whether reading succeeded. read stays false unless that lambda
        // is called with true.
        RunDataWorkbookCommand(
            model, MakeImportDataWorkbookCommand(*workbook, prompter, nullptr, [&](bool r) { read = r; }), *progress);
        if (!read) {
            outcome.code = 1;
            return;
        }
        // Clashes only produce warnings; the model is saved either way.
        WarnOfClashes(model);
        const ArchiveResult saved = SaveProject(model, *out);
        if (!saved) {
            // An empty reason from SaveProject is reported as a workbook with no usable grade, and
            // that text replaces the reason.
            std::cerr << "保存项目失败：" << saved.path.string() << "\n"
                      << (saved.reason.empty() ? "工作簿中没有可用的年级，没有写入文件" : saved.reason) << "\n";
            outcome.code = 1;
            return;
        }
        std::cout << "已导入 " << model.grades.size() << " 个年级、" << model.classes.size() << " 个班级、"
                  << model.teachers.size() << " 位教师：" << saved.path.string() << "\n";
    });
}

}  // namespace kestrin::cli
