// `kestrin-cli check FILE`: the conflict check, as the user runs it.
#include "cli/cli_prompter.h"
#include "cli/commands.h"
#include "cli/project_io.h"

#include "reports/conflict_check.h"

namespace kestrin::cli {

void addCheckCommand(CLI::App& app, CliOutcome& outcome) {
    auto* cmd = app.add_subcommand(
        "check",
        "冲突检测：核对班级课表与教师课表是否一致，并检查同步课程。\n"
        "退出码：0 没有冲突，3 只有同步课程没有成功，4 班级课表与教师课表冲突，1 文件无法打开");
    auto file = std::make_shared<std::string>();
    cmd->add_option("FILE", *file, "项目文件 (.qvtbx / .qvtb)")->required();
    cmd->callback([file, &outcome] {
        SchoolModel model;
        if (!OpenProject(model, *file)) {
            outcome.code = 1;
            return;
        }
        CliPrompter prompter;
        const ConflictReport report = CheckConflicts(model, true, &prompter);
        outcome.code = report.result == kNoConflicts ? 0 : report.result == kSyncFailed ? 3 : 4;
    });
}

}  // namespace kestrin::cli
