// `kestrin-cli check FILE`: the conflict check.
#include "cli/commands.h"

namespace kestrin::cli {

void addCheckCommand(CLI::App&, CliOutcome&) {}

}  // namespace kestrin::cli
