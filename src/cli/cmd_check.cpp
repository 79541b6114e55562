// `kestrin-cli check FILE`: the conflict check, as the user runs it, then
// the check that every name in the project leads to a record that exists.
#include "cli/cli_prompter.h"
#include "cli/commands.h"
#include "cli/project_command.h"

#include "reports/conflict_check.h"
#include "reports/electives_check.h"
#include "reports/invariant_check.h"
#include "reports/reference_check.h"

#include <iostream>

namespace kestrin::cli {

namespace {

// Exit code for the case where the conflict check and the electives check found nothing but the
// reference check did; it is the 5 listed in the command's help text.
constexpr int kDanglingReferences = 5;

// Prints the reference findings under their own heading; true when there are none.
bool ReportReferences(const SchoolModel& model) {
    // Each finding is one ready-made line; this function only adds the heading and the
    // indentation.
    const std::vector<std::string> findings = CheckReferences(model);
    if (findings.empty()) return true;
    std::cout << "引用检查：共" << findings.size() << "处数据引用了不存在或有歧义的记录\n";
    for (const std::string& f : findings) std::cout << "  " << f << "\n";
    return false;
}

}  // namespace

// kNoConflicts maps to 0 and kSyncFailed to 3; every other result, such as kClashes, maps to 4.
int ConflictExitCode(ConflictResult conflictResult) {
    return conflictResult == kNoConflicts ? 0 : conflictResult == kSyncFailed ? 3 : 4;
}

void addCheckCommand(CLI::App& app, CliOutcome& outcome) {
    AddProjectCommand(app, outcome, "check",
                      "冲突检测：核对班级课表与教师课表是否一致，并检查同步课程；再做课表完整性检查并逐行列出问题"
                      "（某门课课表与待排课合计多于周课时、不排课节次上有课、固定课不在课表中）；再检查数据引用：年级、班级、课程、"
                      "教师、公共教室的名称都存在，公共教室的绑定没有歧义，连堂次数不超过周课时；有教学班时还检查选班排课"
                      "（学生同一节课只上一门、每项选课恰在一个教学班、人数在范围内、同一时段教师和教室不重复）。\n"
                      "退出码：0 没有问题，3 只有同步课程没有成功，4 班级课表与教师课表冲突或选班排课有问题，"
                      "5 没有冲突但有引用问题，1 文件无法打开（完整性问题只列出，不改变退出码）",
                      [](SchoolModel& model) {
                          CliPrompter prompter;
                          // A terminal prompter is passed so the conflict check can ask the user
                          // while it runs.
                          const ConflictReport report = CheckConflicts(model, true, &prompter);
                          // Integrity findings are only printed; they never affect the exit code.
                          for (const std::string& line : CheckInvariants(model, nullptr, false))
                              std::cout << "完整性检查：" << line << "\n";
                          // The reference findings are printed before the exit code is decided, so
                          // they appear even when another code wins.
                          const bool referencesSound = ReportReferences(model);
                          int code = ConflictExitCode(report.result);
                          if (!model.electives.teachingClasses.empty()) {
                              const ElectivesCheck electives = CheckElectives(model);
                              for (const auto& p : electives.problems) std::cout << "选班排课：" << p << "\n";
                              // Electives problems force 4, which replaces a 0 or a 3 from the
                              // conflict check.
                              if (!electives.ok()) code = 4;
                          }
                          // Reference problems give 5 only when everything else passed. For
                          // example, a failed sync (3) with dangling references still exits 3.
                          return code == 0 && !referencesSound ? kDanglingReferences : code;
                      });
}

}  // namespace kestrin::cli
