// `kestrin-cli check FILE`: the conflict check, as the user runs it.
#include "cli/cli_prompter.h"
#include "cli/commands.h"
#include "cli/project_command.h"

#include "reports/conflict_check.h"
#include "reports/invariant_check.h"

#include <iostream>

namespace kestrin::cli {

int ConflictExitCode(ConflictResult conflictResult) {
    return conflictResult == kNoConflicts ? 0 : conflictResult == kSyncFailed ? 3 : 4;
}

void addCheckCommand(CLI::App& app, CliOutcome& outcome) {
    AddProjectCommand(app, outcome, "check",
                      "冲突检测：核对班级课表与教师课表是否一致，并检查同步课程；再做课表完整性检查"
                      "（每门课的课表与待排课节数等于周课时，多出和缺少都列出；不排课节次上没有课；固定课在课表中）。\n"
                      "退出码：0 没有问题，3 只有同步课程没有成功，4 班级课表与教师课表冲突，"
                      "5 只有完整性问题，1 文件无法打开",
                      [](SchoolModel& model) {
                          CliPrompter prompter;
                          const ConflictReport report = CheckConflicts(model, true, &prompter);
                          const std::vector<std::string> findings = CheckInvariants(model);
                          for (const std::string& line : findings) std::cout << "完整性检查：" << line << "\n";
                          const int code = ConflictExitCode(report.result);
                          return code == 0 && !findings.empty() ? 5 : code;
                      });
}

}  // namespace kestrin::cli
