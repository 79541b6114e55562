// `kestrin-cli complete FILE [-o OUT] [--seed N] [--effort N] [--relax]`:
// "智能补排" without the window: the pending lessons of a scheduled project
// are placed under every rule the scheduling run enforces, by moving other
// lessons where needed; the summary names the floor and why the rest stays.
#include "cli/commands.h"
#include "cli/completion_output.h"
#include "cli/project_io.h"
#include "cli/timetable_output.h"

#include "reports/conflict_check.h"

#include <cstdio>

namespace kestrin::cli {

namespace {

struct CompleteArgs {
    std::string file;
    std::string out;
    bool quiet = false;
    CompletionArgs completion;
};

int runComplete(const CompleteArgs& a) {
    SchoolModel model;
    StderrPrompter prompter;
    if (!OpenProject(model, a.file)) return 1;
    if (!BackupBeforeReplacing(model, a.out, prompter)) return 1;
    RunCompletionAndPrint(model, a.completion, a.quiet);
    const ConflictReport report = CheckConflicts(model, false, nullptr);
    if (report.result == kClashes) std::printf("冲突检测：班级课表与教师课表冲突\n%s", report.clashes.c_str());
    if (!SaveTimetableResult(model, a.file, a.out)) return 1;
    return ScheduleExitCode(report.result, UnplacedLessons(model));
}

}  // namespace

void addCompleteCommand(CLI::App& app, CliOutcome& outcome) {
    auto args = std::make_shared<CompleteArgs>();
    auto* cmd = app.add_subcommand(
        "complete",
        "智能补排：在遵守全部排课条件的前提下把待排课排入课表（必要时调动已排的课），给出证明的最少待排节数，"
        "并说明每节没有排入的课的原因。不给 -o 时覆盖原文件，覆盖前先写自动备份。\n"
        "退出码：0 全部排入且没有冲突，5 没有冲突但仍有待排课，3 只有同步课程没有成功，4 课表冲突，1 文件无法读写");
    cmd->add_option("FILE", args->file, "项目文件 (.qvtbx / .qvtb)")->required();
    cmd->add_option("-o,--output", args->out, "结果写入此文件，原文件不变");
    cmd->add_option("--seed", args->completion.seed, "随机数种子（相同文件和种子得到相同结果）")
        ->capture_default_str()
        ->check(CLI::Range(static_cast<std::int64_t>(0), static_cast<std::int64_t>(4294967295LL)));
    cmd->add_flag("--quiet", args->quiet, "不输出进度");
    AddCompletionOptions(*cmd, args->completion);
    cmd->callback([args, &outcome] { outcome.code = runComplete(*args); });
}

}  // namespace kestrin::cli
