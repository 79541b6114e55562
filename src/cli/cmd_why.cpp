// `kestrin-cli why FILE CLASS COURSE`: where a lesson may go, and why not.
#include "cli/commands.h"

namespace kestrin::cli {

void addWhyCommand(CLI::App&, CliOutcome&) {}

}  // namespace kestrin::cli
