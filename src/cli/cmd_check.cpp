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
                      "冲突检测：核对班级课表与教师课表是否一致，并检查同步课程；再做课表完整性检查并逐行列出问题"
                      "（某门课课表与待排课合计多于周课时、不排课节次上有课、固定课不在课表中）。\n"
                      "退出码：0 没有冲突，3 只有同步课程没有成功，4 班级课表与教师课表冲突，1 文件无法打开"
                      "（完整性问题只列出，不改变退出码）",
                      [](SchoolModel& model) {
                          CliPrompter prompter;
                          const ConflictReport report = CheckConflicts(model, true, &prompter);
                          for (const std::string& line : CheckInvariants(model, nullptr, false))
                              std::cout << "完整性检查：" << line << "\n";
                          return ConflictExitCode(report.result);
                      });
}

}  // namespace kestrin::cli
