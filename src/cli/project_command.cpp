/*
 * Builds a subcommand around one project file. It adds the required FILE positional, and its
 * callback opens that file into a fresh SchoolModel. The callback then stores in outcome either
 * the action's return value or, when the file cannot be opened, 1, without calling the action.
 */
#include "cli/project_command.h"

#include "cli/project_io.h"

namespace kestrin::cli {

CLI::App* AddProjectCommand(CLI::App& app, CliOutcome& outcome, const std::string& name, const std::string& description,
                            ProjectAction action) {
    auto* cmd = app.add_subcommand(name, description);
    auto file = std::make_shared<std::string>();
    cmd->add_option("FILE", *file, "项目文件 (.qvtbx / .qvtb)")->required();
    cmd->callback([file, action = std::move(action), &outcome] {
        SchoolModel model;
        outcome.code = OpenProject(model, *file) ? action(model) : 1;
    });
    return cmd;
}

}  // namespace kestrin::cli
