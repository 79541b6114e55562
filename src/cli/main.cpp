// kestrin-cli: the school model, its project files and its workbooks without
// the desktop window. Exit codes: 0 success, 1 failed or refused, 2 usage.
#include "cli/commands.h"
#include "common/version.h"
#ifdef KESTRIN_WITH_CLOUD
#include "cli/server_commands.h"
#endif

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"砚川排课软件 (Kestrin) 命令行工具：查看、导出与转换排课项目文件。", "kestrin-cli"};
    // Exactly one subcommand must be given; none, or more than one, is a parse error that ends
    // with 2.
    app.require_subcommand(1);
    app.set_help_all_flag("--help-all", "显示所有子命令的帮助");
    app.set_version_flag("--version", std::string("kestrin-cli ") + kestrin::KestrinVersion(), "显示版本号并退出");

    // Stays 0 unless the chosen subcommand's callback sets it. The callbacks hold a reference to
    // it, so it must live until parse has returned.
    kestrin::cli::CliOutcome outcome;
    // Subcommands are registered in this order, which is also the order the help lists them in.
    kestrin::cli::addInfoCommand(app, outcome);
    kestrin::cli::addDumpCommand(app, outcome);
    kestrin::cli::addConvertCommand(app, outcome);
    kestrin::cli::addSheetCommand(app, outcome);
    kestrin::cli::addCheckCommand(app, outcome);
    kestrin::cli::addWhyCommand(app, outcome);
    kestrin::cli::addQualityCommand(app, outcome);
    kestrin::cli::addStatsCommand(app, outcome);
    kestrin::cli::addImportLegacyCommand(app, outcome);
    kestrin::cli::addBackupsCommand(app, outcome);
    kestrin::cli::addRestoreCommand(app, outcome);
    kestrin::cli::addTimetablesCommand(app, outcome);
    kestrin::cli::addScheduleCommand(app, outcome);
    kestrin::cli::addCompleteCommand(app, outcome);
    kestrin::cli::addClearCommand(app, outcome);
    kestrin::cli::addEditCommand(app, outcome);
    kestrin::cli::addExportCommand(app, outcome);
    kestrin::cli::addImportCommand(app, outcome);
    kestrin::cli::addGenerateCommand(app, outcome);
    kestrin::cli::addAccessCodesCommand(app, outcome);
#ifdef KESTRIN_WITH_CLOUD
    kestrin::cli::addPublishCommand(app, outcome);
    kestrin::cli::addQrcodeCommand(app, outcome);
    kestrin::cli::addCodeSlipsCommand(app, outcome);
    kestrin::cli::addUploadCommand(app, outcome);
    kestrin::cli::addDownloadCommand(app, outcome);
    kestrin::cli::addCheckUpdateCommand(app, outcome);
#endif
    kestrin::cli::addElectivesCommand(app, outcome);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // Any other parse error is printed by app.exit, but the process ends with 2 whatever code
        // that call returns.
        app.exit(e);
        return 2;
    }
    // The subcommand's callback runs inside parse, so outcome already holds its code here.
    return outcome.code;
}
