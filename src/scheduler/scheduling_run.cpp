/*
 * Drives a whole scheduling run in a fixed order: early and evening periods first, then the
 * day-time band with the special phases and the regular placement per class. After that come a
 * per-class pending retry and up to twenty school-wide pending rounds. The stop token is checked
 * between steps. Even after a stop, the run releases its marks, returns the stashes, builds
 * messages and checks conflicts. Progress positions run from 0 to about 5000 for placement, from
 * 5000 up to a cap of 9000 for post-processing, and end at kScheduleScale. SchedulingCommand runs
 * the same steps as a worker command.
 */
#include "scheduler/scheduling_run.h"

#include "common/text_format.h"
#include "model/cell_ops.h"
#include "reports/conflict_check.h"
#include "scheduler/double_periods.h"
#include "scheduler/group_phases.h"
#include "scheduler/odd_even.h"
#include "scheduler/pending_retry.h"
#include "scheduler/placement.h"
#include "scheduler/run_marks.h"
#include "scheduler/self_study.h"

#include <algorithm>

namespace kestrin {

namespace {

// Upper bound on pending rounds; the rounds also end when one of them places nothing.
constexpr int kMaxPendingRounds = 20;
// Caps class progress below the final scale, which the last post reaches.
constexpr int kClassPositionCap = 9000;
// Post-processing progress restarts here whatever position placement reached.
constexpr int kPostProcessingStart = 5000;

// Only the day-time band stays open; `placed` counts day-time lessons only.
void openDayTimeBand(SchoolModel& m) {
    const SchoolInfo& i = m.info;
    // For example, 10 periods with 2 evening ones give an evening band of 9..10. With 1 early
    // period, period 1 is reserved and placed is recounted over 2..8.
    const int eveningFirst = i.periodsPerDay - i.eveningPeriods + 1;
    for (SchoolClass& c : m.classes) {
        // With no early periods, the band 1..0 is empty and nothing is reserved.
        if (i.earlyPeriods <= kMaxPeriods) ReserveBand(c, 1, i.earlyPeriods);
        if (eveningFirst <= kMaxPeriods && i.periodsPerDay <= kMaxPeriods)
            ReserveBand(c, eveningFirst, i.periodsPerDay);
        RecountPlaced(c, i.earlyPeriods + 1, i.periodsPerDay - i.eveningPeriods);
    }
}

// The special lesson kinds, in their fixed order, each a stop point.
void runSpecialPhases(SchedulingRun& run) {
    using Phase = void (*)(SchedulingRun&);
    // ScheduleDoublePeriods runs three times in a row. RecomputeDailyLimits runs last, after all
    // special lessons stand.
    constexpr Phase phases[] = {ScheduleSyncGroups,    ScheduleMergedGroups,  ScheduleOddEvenDoubles,
                                ScheduleOddEvenPairs,  ScheduleDoublePeriods, ScheduleDoublePeriods,
                                ScheduleDoublePeriods, RecomputeDailyLimits};
    for (const Phase phase : phases) {
        if (run.stopRequested()) return;
        phase(run);
    }
}

// Walks the classes with the per-class progress line; stops between classes.
template <typename Each>
void forEachClassWithProgress(SchedulingRun& run, int& position, int step, Each each) {
    const int n = static_cast<int>(run.model.classes.size());
    int k = 0;
    for (SchoolClass& c : run.model.classes) {
        if (run.stopRequested()) return;
        // Keeps the position at or below the cap, however many classes there are.
        position = std::min(position + step, kClassPositionCap);
        each(c, ++k, n);
    }
}

// Pending rounds until one places nothing (at most twenty); the course and
// teacher maxima give way when the user allows it.
void runPendingRounds(SchedulingRun& run, ProgressSink& progress, int position) {
    progress.post(position, "正在对待排课进行自动放入......");
    RuleContext context;
    context.relaxMaxima = run.settings.ignoreMaximaWhenStuck;
    // Each round can free room for lessons an earlier round could not place, so rounds repeat
    // while they still place something.
    for (int round = 1; round <= kMaxPendingRounds && !run.stopRequested(); ++round) {
        const int placed = PendingRound(run, context);
        if (placed < 1) break;
        progress.post(position, Format("待排课第%d轮成功放入%d节......", round, placed));
    }
}

// The lines naming lessons nothing could keep, class by class.
std::vector<std::string> runMessages(const SchedulingRun& run) {
    std::vector<std::string> lines;
    for (const SchoolClass& c : run.model.classes)
        if (const int n = run.lostOf(c); n > 0)
            lines.push_back(Format("班级：%s有%d节课未能放入待排课区", c.name.c_str(), n));
    lines.insert(lines.end(), run.notes.begin(), run.notes.end());
    return lines;
}

// Every step of the run; `outcome` is complete before the final report.
void runAllSteps(SchedulingRun& run, ProgressSink& progress, SchedulingOutcome& outcome) {
    SchoolModel& m = run.model;
    if (!run.stopRequested() && m.info.earlyPeriods >= 1) {
        progress.post(0, "正在编排早自习，请稍等......");
        ScheduleEarlyPeriods(run);
    }
    if (!run.stopRequested() && m.info.eveningPeriods >= 1) {
        progress.post(0, "正在编排晚自习，请稍等......");
        ScheduleEveningPeriods(run);
    }
    openDayTimeBand(m);
    if (!run.stopRequested()) progress.post(0, "正在编排正式课表，请稍等......");
    runSpecialPhases(run);

    const int n = static_cast<int>(m.classes.size());
    // Half of 10000/n lets the placement pass span about 5000. For 8 classes the step is 625 and
    // placement ends at 5000. With no classes the step is 0, which avoids dividing by zero.
    const int step = n > 0 ? (10000 / n) / 2 : 0;
    int position = 0;
    if (!run.stopRequested()) {
        // Reseeding just before regular placement makes a run with a fixed seed repeat the random
        // picks of this pass.
        run.reseed();
        forEachClassWithProgress(run, position, step, [&](SchoolClass& c, int k, int total) {
            progress.post(position, Format("班级：%s正在排课，当前完成(%d/%d)......", c.name.c_str(), k, total));
            ScheduleRegularLessons(run, c);
        });
    }
    if (!run.stopRequested()) {
        // For 8 classes, post-processing would reach 5000 + 8 × 625 = 10000, so the cap holds it
        // at 9000.
        position = kPostProcessingStart;
        progress.post(position, "正在对课表进行后期处理.......");
        forEachClassWithProgress(run, position, step, [&](SchoolClass& c, int k, int total) {
            progress.post(position, Format("正在对班级：%s(%d/%d)课表进行后期处理......", c.name.c_str(), k, total));
            RetryPendingLessons(run, c);
        });
    }
    if (!run.stopRequested()) runPendingRounds(run, progress, position);

    // The stop state is taken before cleanup, because the steps below run whether or not a stop
    // was requested.
    outcome.stopped = run.stopRequested();
    // Merging returns the early and evening stashes to the pending areas before marks are cleared,
    // so their lessons are counted or kept.
    ReleaseRunMarks(run, true);
    outcome.messages = runMessages(run);
    for (const std::string& line : outcome.messages) progress.post(position, line);
    outcome.conflictResult = CheckConflicts(m, false, nullptr).result;
    // The last post reaches the command's final value and tells whether clashes remain.
    progress.post(kScheduleScale, outcome.conflictResult == kClashes ? kRunClashText : kRunEndText);
}

}  // namespace

SchedulingOutcome RunScheduling(SchedulingRun& run, ProgressSink& progress) {
    SchedulingOutcome outcome;
    runAllSteps(run, progress, outcome);
    return outcome;
}

namespace {

class SchedulingCommand final : public WorkerCommand {
public:
    SchedulingCommand(Prompter& prompter, const Clock& clock, SchedulingSettings settings,
                      std::shared_ptr<SchedulingOutcome> outcome)
        : prompter_(prompter), clock_(clock), settings_(std::move(settings)), outcome_(std::move(outcome)) {}

    // Matches the position of the last progress post in runAllSteps.
    int finalValue() const override { return kScheduleScale; }

    void run(SchoolModel& model, ProgressSink& progress, std::stop_token stop) override {
        SchedulingRun run(model, prompter_, clock_, settings_, std::move(stop));
        SchedulingOutcome scratch;
        // Without a shared outcome, a local one takes the results, so the steps always have
        // somewhere to write.
        runAllSteps(run, progress, outcome_ ? *outcome_ : scratch);
    }

private:
    Prompter& prompter_;
    const Clock& clock_;
    SchedulingSettings settings_;
    std::shared_ptr<SchedulingOutcome> outcome_;
};

}  // namespace

std::unique_ptr<WorkerCommand> MakeSchedulingCommand(Prompter& prompter, const Clock& clock,
                                                     SchedulingSettings settings,
                                                     std::shared_ptr<SchedulingOutcome> outcome) {
    return std::make_unique<SchedulingCommand>(prompter, clock, std::move(settings), std::move(outcome));
}

}  // namespace kestrin
