// `kestrin-cli check FILE`: the conflict check, as the user runs it.
#include "cli/cli_prompter.h"
#include "cli/commands.h"
#include "cli/project_command.h"

#include "reports/conflict_check.h"
#include "reports/electives_check.h"

#include <iostream>

namespace kestrin::cli {

int ConflictExitCode(ConflictResult conflictResult) {
    return conflictResult == kNoConflicts ? 0 : conflictResult == kSyncFailed ? 3 : 4;
}

void addCheckCommand(CLI::App& app, CliOutcome& outcome) {
    AddProjectCommand(app, outcome, "check",
                      "冲突检测：核对班级课表与教师课表是否一致，并检查同步课程；有教学班时还检查选班排课"
                      "（学生同一节课只上一门、每项选课恰在一个教学班、人数在范围内、同一时段教师和教室不重复）。\n"
                      "退出码：0 没有冲突，3 只有同步课程没有成功，4 班级课表与教师课表冲突或选班排课有问题，"
                      "1 文件无法打开",
                      [](SchoolModel& model) {
                          CliPrompter prompter;
                          const ConflictReport report = CheckConflicts(model, true, &prompter);
                          int code = ConflictExitCode(report.result);
                          if (!model.electives.teachingClasses.empty()) {
                              const ElectivesCheck electives = CheckElectives(model);
                              for (const auto& p : electives.problems) std::cout << "选班排课：" << p << "\n";
                              if (!electives.ok()) code = 4;
                          }
                          return code;
                      });
}

}  // namespace kestrin::cli
