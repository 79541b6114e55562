// `kestrin-cli dump FILE`: the whole model as JSON on stdout.
#include "cli/commands.h"
#include "cli/project_command.h"

#include "persist/model_json.h"

#include <iostream>

namespace kestrin::cli {

void addDumpCommand(CLI::App& app, CliOutcome& outcome) {
    AddProjectCommand(app, outcome, "dump", "以 JSON 格式输出项目的全部数据（格式见 docs/dump-format.md）",
                      [](SchoolModel& model) {
                          std::cout << ModelToJson(model).dump(1) << "\n";
                          return 0;
                      });
}

}  // namespace kestrin::cli
