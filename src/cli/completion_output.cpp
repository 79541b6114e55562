/*
 * Connects the command line to the completion pass. AddCompletionOptions binds the pass's options
 * to a CompletionArgs, which must outlive parsing because the options write into it.
 * RunCompletionAndPrint copies those fields into CompletionSettings, runs CompleteTimetable and
 * prints its progress, its summary and any proof line. UnplacedLessons and ScheduleExitCode then
 * turn the resulting model and a conflict check into the exit code.
 */
#include "cli/completion_output.h"

#include "cli/commands.h"
#include "model/cell_ops.h"
#include "reports/conflict_check.h"
#include "scheduler/unplaced_lessons.h"

#include <cstdio>

namespace kestrin::cli {

void AddCompletionOptions(CLI::App& cmd, CompletionArgs& args) {
    cmd.add_option("--effort", args.effort, "补排最多做多少次规则检查（越大越可能排入更多，用时也越长）")
        ->capture_default_str()
        ->check(CLI::Range(static_cast<std::int64_t>(0), static_cast<std::int64_t>(1) << 40));
    cmd.add_flag("--relax", args.relax,
                 "补排后仍有待排课时，按需逐节放宽条件，由轻到重：质量最差的节次，不要求分散排课，"
                 "与同一门课相邻（多出连堂），超过课程最大排课次数一节，超过课程或教师最大排课次数更多，"
                 "最后只保留硬性条件；列出每一节放宽的课和它违反的每一条条件，并给出至少要放宽几节");
    cmd.add_option(
           "--floor-seconds", args.floorSeconds,
           "计算最少待排节数的时间上限（秒）：先解线性松弛得出下界，剩余时间不少于3秒时再分支定界证明最优；0 不计算")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 3600.0));
    cmd.add_option("--hard-floor-seconds", args.hardFloorSeconds,
                   "仍有待排课时，计算只保留硬性条件（教师和班级同一时间只在一处、不排课的节次、互斥教师、"
                   "公共教室容量）时最少待排节数的时间上限（秒）；0 不计算")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 3600.0));
    cmd.add_option("--proof-seconds", args.proofSeconds,
                   "输出补排结果之后，再用至多这么多秒证明还只是下界的最少待排节数，最后输出一行证明结果；0 不证明")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 3600.0));
}

CompletionResult RunCompletionAndPrint(SchoolModel& model, const CompletionArgs& a, bool quiet) {
    CompletionSettings s;
    // The 64-bit seed is narrowed to 32 bits, so for example a seed of 4294967301 runs as 5.
    s.seed = static_cast<std::uint32_t>(a.seed);
    s.effort = a.effort;
    s.relax = a.relax;
    s.floorSeconds = a.floorSeconds;
    s.hardFloorSeconds = a.hardFloorSeconds;
    const CompletionResult r = CompleteTimetable(model, s, [quiet](int percent, const std::string& text) {
        if (!quiet) std::printf("[补排 %3d%%] %s\n", percent, text.c_str());
    });
    for (const std::string& line : CompletionSummary(r)) std::printf("%s\n", line.c_str());
    // Flushed before the proof, which may run for up to proofSeconds, so the summary shows first.
    std::fflush(stdout);
    if (const std::string proof = ProveAfterResult(r, a.proofSeconds); !proof.empty())
        std::printf("%s\n", proof.c_str());
    return r;
}

int UnplacedLessons(const SchoolModel& model) {
    int n = 0;
    for (const SchoolClass& c : model.classes) {
        const LessonTally t = TallyLessons(c);
        n += t.pending + t.missing;
    }
    return n;
}

int ScheduleExitCode(ConflictResult conflictResult, int unplacedLessons) {
    // A conflict code wins over the unplaced count, so clashes with lessons still pending give 4,
    // not 5.
    if (conflictResult != kNoConflicts) return ConflictExitCode(conflictResult);
    return unplacedLessons > 0 ? 5 : 0;
}

}  // namespace kestrin::cli
