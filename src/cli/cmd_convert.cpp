// `kestrin-cli convert IN OUT`: read a project and save it again.
#include "cli/commands.h"
#include "cli/project_command.h"
#include "cli/project_io.h"

#include "persist/project_archive.h"

#include <iostream>

namespace kestrin::cli {

void addConvertCommand(CLI::App& app, CliOutcome& outcome) {
    // OUT is registered on the subcommand that AddProjectCommand returns. The shared string lets
    // the lambda read the value parsed later.
    auto out = std::make_shared<std::string>();
    auto* cmd = AddProjectCommand(
        app, outcome, "convert", "读取项目文件并另存为 .qvtbx（输出文件名的扩展名总是改为 .qvtbx）",
        [out](SchoolModel& model) {
            // Clashes are only warned about; they do not stop the conversion.
            WarnOfClashes(model);
            const ArchiveResult saved = SaveProject(model, *out);
            if (!saved) {
                std::cerr << "保存项目失败：" << saved.path.string() << "\n"
                          << (saved.reason.empty() ? "项目中没有年级，没有写入文件" : saved.reason) << "\n";
                return 1;
            }
            std::cout << "已保存：" << saved.path.string() << "\n";
            return 0;
        });
    cmd->add_option("OUT", *out, "要写入的项目文件")->required();
}

}  // namespace kestrin::cli
