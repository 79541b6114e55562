// A subcommand that opens one project file (FILE) and acts on it. The action
// returns the exit code; a project that cannot be opened ends with 1 and its
// reason on stderr. Further options may be added to the returned command.
#pragma once

#include "cli/commands.h"
#include "model/school_model.h"

#include <functional>
#include <memory>
#include <string>

namespace kestrin::cli {

using ProjectAction = std::function<int(SchoolModel&)>;

CLI::App* AddProjectCommand(CLI::App& app, CliOutcome& outcome, const std::string& name, const std::string& description,
                            ProjectAction action);

}  // namespace kestrin::cli
