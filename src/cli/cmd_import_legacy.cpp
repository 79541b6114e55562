// `kestrin-cli import-legacy FOLDER -o OUT`: an old data folder as a project.
#include "cli/commands.h"

namespace kestrin::cli {

void addImportLegacyCommand(CLI::App&, CliOutcome&) {}

}  // namespace kestrin::cli
