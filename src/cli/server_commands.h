// The commands on the school's server beside publishing: copies of the
// project (upload, download) and the update check. Built with the
// publishing libraries (KESTRIN_WITH_CLOUD).
#pragma once

#include "cli/commands.h"

namespace kestrin::cli {

void addUploadCommand(CLI::App& app, CliOutcome& outcome);
void addDownloadCommand(CLI::App& app, CliOutcome& outcome);
void addCheckUpdateCommand(CLI::App& app, CliOutcome& outcome);

}  // namespace kestrin::cli
