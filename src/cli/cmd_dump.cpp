// `kestrin-cli dump FILE`: the whole model as JSON on stdout.
#include "cli/commands.h"
#include "cli/project_io.h"

#include "persist/model_json.h"

#include <iostream>

namespace kestrin::cli {

void addDumpCommand(CLI::App& app, CliOutcome& outcome) {
    auto* cmd = app.add_subcommand("dump", "以 JSON 格式输出项目的全部数据（格式见 docs/dump-format.md）");
    auto file = std::make_shared<std::string>();
    cmd->add_option("FILE", *file, "项目文件 (.qvtbx / .qvtb)")->required();
    cmd->callback([file, &outcome] {
        SchoolModel model;
        if (!OpenProject(model, *file)) {
            outcome.code = 1;
            return;
        }
        std::cout << ModelToJson(model).dump(1) << "\n";
    });
}

}  // namespace kestrin::cli
