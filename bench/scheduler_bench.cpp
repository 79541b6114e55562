// The scheduling run on generated schools of 18, 36 and 72 classes with a
// fixed seed (input check and clearing outside the timing), and how soon a
// stop request during a 72-class run is answered.
#include "scheduler/clear_timetables.h"
#include "scheduler/input_check.h"
#include "scheduler/scheduling_run.h"
#include "support/fixed_clock.h"
#include "support/school_generator.h"
#include "support/scripted_prompter.h"
#include "worker/report_queue.h"
#include "worker/worker.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace kestrin;

class NoProgress final : public ProgressSink {
public:
    void post(int, std::optional<std::string>) override {}
};

SchoolModel preparedSchool(int classesPerGrade) {
    testing::SchoolShape shape;
    shape.grades = 6;
    shape.classesPerGrade = classesPerGrade;
    SchoolModel m = testing::GenerateSchool(shape);
    testing::ScriptedPrompter prompter;
    CheckSchedulingInput(m, prompter, "docs/help");
    ClearTimetables(m);
    return m;
}

void BM_RunScheduling(benchmark::State& state) {
    const SchoolModel prepared = preparedSchool(static_cast<int>(state.range(0)) / 6);
    testing::FixedClock clock{LocalTime{}};
    for (auto _ : state) {
        state.PauseTiming();
        SchoolModel m = prepared;
        testing::ScriptedPrompter prompter;
        SchedulingSettings settings;
        settings.seed = 1;
        SchedulingRun run(m, prompter, clock, settings);
        NoProgress progress;
        state.ResumeTiming();
        benchmark::DoNotOptimize(RunScheduling(run, progress));
    }
}
BENCHMARK(BM_RunScheduling)->Arg(18)->Arg(36)->Arg(72)->Unit(benchmark::kMillisecond);

// From the stop request (made when the regular phase reaches its tenth
// class) to the final report, end steps included.
void BM_StopDuringRun72(benchmark::State& state) {
    const SchoolModel prepared = preparedSchool(12);
    testing::FixedClock clock{LocalTime{}};
    for (auto _ : state) {
        SchoolModel m = prepared;
        testing::ScriptedPrompter prompter;
        ReportQueue reports;
        Worker worker(m, reports);
        SchedulingSettings settings;
        settings.seed = 1;
        worker.start(MakeSchedulingCommand(prompter, clock, settings, nullptr));
        auto asked = std::chrono::steady_clock::now();
        for (auto r = reports.next(); r && !r->final; r = reports.next())
            if (r->text && r->text->find("(10/72)") != std::string::npos) {
                asked = std::chrono::steady_clock::now();
                worker.requestStop();
            }
        const auto done = std::chrono::steady_clock::now();
        worker.wait();
        state.SetIterationTime(std::chrono::duration<double>(done - asked).count());
    }
}
BENCHMARK(BM_StopDuringRun72)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
