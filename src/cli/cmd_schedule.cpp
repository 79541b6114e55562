// `kestrin-cli schedule FILE [-o OUT] [--seed N] [--quiet] [--strict-maxima]
// [--complete [--effort N] [--relax]]`: "自动排课" without the window: the
// input check, the backup, the clearing, the run with its progress lines,
// optionally the completion pass, a summary and the exit code.
#include "cli/commands.h"
#include "cli/completion_output.h"
#include "cli/project_io.h"
#include "cli/timetable_output.h"

#include "common/clock.h"
#include "common/help_folder.h"
#include "editing/scheduling_flow.h"
#include "model/cell_ops.h"
#include "reports/conflict_check.h"
#include "scheduler/block_lessons.h"
#include "scheduler/scheduling_run.h"
#include "scheduler/unplaced_lessons.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <vector>

namespace kestrin::cli {

namespace {

struct ScheduleArgs {
    std::string file;
    std::string out;
    // -1 means no seed was given. The option's range check admits only 0..4294967295, so a
    // negative value can only be this default.
    std::int64_t seed = -1;
    bool quiet = false;
    bool strictMaxima = false;
    bool complete = false;
    // Stays empty unless --quality-mode is given, in which case the project's stored mode is kept.
    std::optional<int> qualityMode;
    CompletionArgs completion;
};

// Progress lines in the order the window receives them.
class PrintedProgress final : public ProgressSink {
public:
    explicit PrintedProgress(bool quiet) : quiet_(quiet) {}
    // Drops every post under --quiet and any post without text. For example, position 42 with text
    // T prints [   42] T.
    void post(int position, std::optional<std::string> text) override {
        if (quiet_ || !text) return;
        std::printf("[%5d] %s\n", position, text->c_str());
    }

private:
    bool quiet_;
};

// Prints the per-class placed/required/pending table, then the missing count summed over classes,
// then one conflict line (clashes, failed sync or none) followed by its detail text.
void printSummary(const SchoolModel& m, const ConflictReport& report) {
    int missing = 0;
    std::printf("班级\t已排/应排\t待排\n");
    for (const SchoolClass& c : m.classes) {
        const LessonTally t = TallyLessons(c);
        missing += t.missing;
        std::printf("%s\t%d/%d\t%d\n", c.name.c_str(), t.placed, t.required, t.pending);
    }
    std::printf("既未排入也不在待排课区的课：%d节\n", missing);
    if (report.result == kClashes)
        std::printf("冲突检测：班级课表与教师课表冲突\n%s", report.clashes.c_str());
    else if (report.result == kSyncFailed)
        std::printf("冲突检测：同步课程没有成功\n%s", report.syncReport.c_str());
    else
        std::printf("冲突检测：没有检测到课表冲突\n");
}

// Opens the project, applies the optional quality mode and sectioning, prepares the run with its
// backup, schedules and optionally completes. Then it checks conflicts, prints the summary, saves
// and derives the exit code. Every failure before the save returns 1.
int runSchedule(const ScheduleArgs& a) {
    SchoolModel model;
    StderrPrompter prompter;
    // The target is checked first, so a refused target stops before the project is even read.
    if (!MayReplaceTarget(a.file, a.out) || !OpenProject(model, a.file)) return 1;
    if (a.qualityMode) model.options.qualityMode = ModeFromNumber<QualityMode>(*a.qualityMode);
    if (std::string sectioned; SectionIfNeeded(model, sectioned)) std::printf("选班排课：%s\n", sectioned.c_str());
    SchedulingSettings settings;
    // By default the run may ignore maxima when it is stuck; --strict-maxima turns that off.
    settings.ignoreMaximaWhenStuck = !a.strictMaxima;
    // The narrowing loses nothing because the range check keeps the seed within 32 bits.
    if (a.seed >= 0) settings.seed = static_cast<std::uint32_t>(a.seed);
    settings.helpBase = HelpFolder(RunningProgramFolder()).string();
    std::vector<std::string> blockProblems;
    // The backup is passed as a callback, so PrepareSchedulingRun decides when to write it.
    // Block-lesson problems are printed only after preparation succeeds.
    if (!PrepareSchedulingRun(
            model, prompter, settings.helpBase, [&] { return BackupBeforeReplacing(model, a.out, prompter); },
            &blockProblems))
        return 1;
    for (const auto& p : blockProblems) std::printf("选班排课：%s\n", p.c_str());

    const SystemClock clock;
    PrintedProgress progress(a.quiet);
    SchedulingRun run(model, prompter, clock, settings);
    const SchedulingOutcome outcome = RunScheduling(run, progress);
    std::printf("%s\n", outcome.conflictResult == kClashes ? kRunClashText : "恭喜你排课结束，可以开始调课了");
    // Completion runs only when it was asked for and some lesson is still unplaced.
    if (a.complete && UnplacedLessons(model) > 0) {
        CompletionArgs completion = a.completion;
        // A given --seed overrides the completion seed; otherwise the completion options keep
        // their own.
        completion.seed = a.seed >= 0 ? a.seed : completion.seed;
        RunCompletionAndPrint(model, completion, a.quiet);
    }
    // The conflict check runs fresh after any completion pass, so the summary and exit code
    // reflect the final timetable rather than outcome.conflictResult.
    const ConflictReport report = CheckConflicts(model, false, nullptr);
    printSummary(model, report);
    // A failed save returns 1 even when scheduling succeeded.
    if (!SaveTimetableResult(model, a.file, a.out)) return 1;
    return ScheduleExitCode(report.result, UnplacedLessons(model));
}

}  // namespace

// The options fill a shared ScheduleArgs. AddCompletionOptions writes into args->completion, which
// is used only with --complete.
void addScheduleCommand(CLI::App& app, CliOutcome& outcome) {
    auto args = std::make_shared<ScheduleArgs>();
    auto* cmd = app.add_subcommand(
        "schedule",
        "自动排课：检查数据、清空课表（保留固定课）、排课，并输出进度、各班排课情况和冲突检测结果。\n"
        "不给 -o 时覆盖原文件，覆盖前先写自动备份。\n"
        "给 --complete 时排课后接着智能补排（见 complete 命令）。\n"
        "有学生选科数据时先分班（还没有教学班时），再把走班时段作为固定课排入该年级各班和教学班教师的课表。\n"
        "退出码：0 全部排入且没有冲突，5 没有冲突但仍有待排课，3 只有同步课程没有成功，4 课表冲突，"
        "1 数据检查未通过或文件无法读写");
    cmd->add_option("FILE", args->file, "项目文件 (.qvtbx / .qvtb)")->required();
    cmd->add_option("-o,--output", args->out, "结果写入此文件，原文件不变");
    cmd->add_option("--seed", args->seed, "随机数种子（代替当前时间的秒数，相同数据和种子得到相同课表）")
        ->check(CLI::Range(static_cast<std::int64_t>(0), static_cast<std::int64_t>(4294967295LL)));
    cmd->add_flag("--quiet", args->quiet, "不输出进度");
    cmd->add_flag("--strict-maxima", args->strictMaxima,
                  "不勾选“课程排不下去时允许忽略最大排课次数限制”：待排课自动放入时也遵守最大排课次数");
    cmd->add_option("--quality-mode", args->qualityMode,
                    "先把项目的排课质量改为 0 尽量排满课表、1 正常排课、2 高精度排课（只用“适合”的节次），随结果保存")
        ->check(CLI::Range(0, 2));
    cmd->add_flag("--complete", args->complete, "排课后接着智能补排：在遵守全部排课条件的前提下排入待排课");
    AddCompletionOptions(*cmd, args->completion);
    cmd->callback([args, &outcome] { outcome.code = runSchedule(*args); });
}

}  // namespace kestrin::cli
