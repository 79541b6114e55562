// `kestrin-cli backups` and `kestrin-cli restore`: automatic backups.
#include "cli/commands.h"

namespace kestrin::cli {

void addBackupsCommand(CLI::App&, CliOutcome&) {}
void addRestoreCommand(CLI::App&, CliOutcome&) {}

}  // namespace kestrin::cli
