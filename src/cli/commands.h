// The subcommands of kestrin-cli. Each lives in its own file and registers
// itself on the application; its callback leaves the process exit code in
// `outcome` (0 success, 1 the operation failed or was refused).
#pragma once

#include "reports/conflict_check.h"

#include <CLI/CLI.hpp>

namespace kestrin::cli {

struct CliOutcome {
    int code = 0;
};

void addInfoCommand(CLI::App& app, CliOutcome& outcome);
void addDumpCommand(CLI::App& app, CliOutcome& outcome);
void addConvertCommand(CLI::App& app, CliOutcome& outcome);
void addSheetCommand(CLI::App& app, CliOutcome& outcome);
void addCheckCommand(CLI::App& app, CliOutcome& outcome);
void addWhyCommand(CLI::App& app, CliOutcome& outcome);
void addQualityCommand(CLI::App& app, CliOutcome& outcome);
void addStatsCommand(CLI::App& app, CliOutcome& outcome);
void addImportLegacyCommand(CLI::App& app, CliOutcome& outcome);
void addBackupsCommand(CLI::App& app, CliOutcome& outcome);
void addRestoreCommand(CLI::App& app, CliOutcome& outcome);
void addTimetablesCommand(CLI::App& app, CliOutcome& outcome);
void addScheduleCommand(CLI::App& app, CliOutcome& outcome);
void addClearCommand(CLI::App& app, CliOutcome& outcome);
void addEditCommand(CLI::App& app, CliOutcome& outcome);

// The exit code of a conflict check result: 0 clean, 3 only synchronised
// courses failed, 4 clashes.
int ConflictExitCode(ConflictResult conflictResult);
void addExportCommand(CLI::App& app, CliOutcome& outcome);
void addImportCommand(CLI::App& app, CliOutcome& outcome);
void addGenerateCommand(CLI::App& app, CliOutcome& outcome);
void addCompleteCommand(CLI::App& app, CliOutcome& outcome);
void addAccessCodesCommand(CLI::App& app, CliOutcome& outcome);
// Built when the publishing libraries are installed (KESTRIN_WITH_CLOUD).
void addPublishCommand(CLI::App& app, CliOutcome& outcome);
void addQrcodeCommand(CLI::App& app, CliOutcome& outcome);
void addCodeSlipsCommand(CLI::App& app, CliOutcome& outcome);
void addElectivesCommand(CLI::App& app, CliOutcome& outcome);

}  // namespace kestrin::cli
