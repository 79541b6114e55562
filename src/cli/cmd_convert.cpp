// `kestrin-cli convert IN OUT`: read a project and save it again.
#include "cli/commands.h"
#include "cli/project_io.h"

#include "persist/project_archive.h"

#include <iostream>

namespace kestrin::cli {

void addConvertCommand(CLI::App& app, CliOutcome& outcome) {
    auto* cmd = app.add_subcommand(
        "convert", "读取项目文件并另存为 .qvtbx（输出文件名的扩展名总是改为 .qvtbx）");
    auto in = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    cmd->add_option("IN", *in, "要读取的项目文件 (.qvtbx / .qvtb)")->required();
    cmd->add_option("OUT", *out, "要写入的项目文件")->required();
    cmd->callback([in, out, &outcome] {
        SchoolModel model;
        if (!OpenProject(model, *in)) {
            outcome.code = 1;
            return;
        }
        const ArchiveResult saved = SaveProject(model, *out);
        if (!saved) {
            std::cerr << "保存项目失败：" << saved.path.string() << "\n"
                      << (saved.reason.empty() ? "项目中没有年级，没有写入文件" : saved.reason) << "\n";
            outcome.code = 1;
            return;
        }
        std::cout << "已保存：" << saved.path.string() << "\n";
    });
}

}  // namespace kestrin::cli
