// The scheduler's innermost test: CanArrange over every slot of every course
// entry of a 60-class school whose timetables are half full.
#include "model/cell_text.h"
#include "rules/slot_check.h"
#include "support/school_generator.h"

#include <benchmark/benchmark.h>

namespace {

// Generates 60 classes (3 grades of 20), then empties part of the filled slots so CanArrange meets
// both free and taken cells.
kestrin::SchoolModel halfFullSchool() {
    kestrin::testing::SchoolShape shape;
    shape.grades = 3;
    shape.classesPerGrade = 20;
    kestrin::SchoolModel m = kestrin::testing::GenerateSchool(shape);
    // Take every other lesson out again, from both the class and the teacher.
    for (auto& c : m.classes)
        for (int d = 1; d <= m.info.daysPerWeek; ++d)
            for (int p = 1; p <= m.info.periodsPerDay; ++p) {
                const std::string cell = c.timetable.at(d, p);
                // A slot is kept when empty, when d + p is even, or when it holds a fixed lesson;
                // so on day 1 only periods 2, 4, 6 and so on are cleared.
                if (cell.empty() || (d + p) % 2 == 0 || !c.fixedLessons.at(d, p).empty()) continue;
                // The teacher is looked up by the head of the split cell text; when none matches,
                // only the class side is cleared.
                if (kestrin::Teacher* t = m.FindTeacher(kestrin::SplitCell(cell).head)) t->timetable.clear(d, p);
                c.timetable.clear(d, p);
            }
    return m;
}

void BM_CanArrangeEverySlot(benchmark::State& state) {
    const kestrin::SchoolModel m = halfFullSchool();
    // Both counts run across all iterations, so the rate counters divide the totals by the total
    // time.
    std::int64_t calls = 0, passed = 0;
    for (auto _ : state) {
        for (const auto& c : m.classes)
            c.forEachEntry([&](const kestrin::CourseHours& e) {
                for (int d = 1; d <= m.info.daysPerWeek; ++d)
                    for (int p = 1; p <= m.info.periodsPerDay; ++p) {
                        std::string_view reason;
                        // Every slot of the week is tried for each entry whether or not it is
                        // free; passed only keeps the calls from being discarded.
                        passed += kestrin::CanArrange(m, c, e, 1, d, p, reason, true) ? 1 : 0;
                        ++calls;
                    }
            });
    }
    benchmark::DoNotOptimize(passed);
    state.counters["calls"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
    // kInvert turns the rate into its reciprocal, time per call.
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CanArrangeEverySlot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
