// Saving and loading project files of realistic schools, and refusing
// damaged ones.
#include "editing/open_project.h"
#include "persist/project_archive.h"
#include "support/school_generator.h"

#include <benchmark/benchmark.h>

namespace {

using kestrin::testing::GenerateSchool;
using kestrin::testing::SchoolShape;

// A school of `grades` grades of `classes` classes each.
std::string projectBytes(int grades, int classes) {
    SchoolShape shape;
    shape.grades = grades;
    shape.classesPerGrade = classes;
    return kestrin::EncodeProject(GenerateSchool(shape));
}

// The model is generated once before the loop, so only EncodeProject is timed; bytes keeps the
// size of the last output for the counters.
void BM_EncodeProject(benchmark::State& state) {
    SchoolShape shape;
    shape.grades = static_cast<int>(state.range(0));
    shape.classesPerGrade = static_cast<int>(state.range(1));
    const kestrin::SchoolModel model = GenerateSchool(shape);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = kestrin::EncodeProject(model);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    // Throughput is iterations times one file's size, e.g. 200 iterations of a 50,000-byte file
    // count 10,000,000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
// Each Args pair is grades and classes per grade, giving schools of 18 and 120 classes.
BENCHMARK(BM_EncodeProject)->Args({3, 6})->Args({6, 20})->Unit(benchmark::kMillisecond);

void BM_DecodeProject(benchmark::State& state) {
    const std::string bytes = projectBytes(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        // A fresh model each iteration, so every decode starts from an empty school.
        kestrin::SchoolModel model;
        const auto result = kestrin::DecodeProject(model, bytes, true);
        // A refused file marks the run as skipped with the decoder's reason instead of reporting
        // figures for it.
        if (!result.ok) state.SkipWithError(result.reason.c_str());
        benchmark::DoNotOptimize(model);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeProject)->Args({3, 6})->Args({6, 20})->Unit(benchmark::kMillisecond);

// A file that claims 2^31-1 class entries must be refused at once.
void BM_RefuseAbsurdCount(benchmark::State& state) {
    // The file of one class is cut in half and the four bytes are appended there, so the reader
    // meets them partway through the data.
    std::string bytes = projectBytes(1, 1);
    bytes.resize(bytes.size() / 2);
    bytes += std::string("\xFF\xFF\xFF\x7F", 4);
    for (auto _ : state) {
        kestrin::SchoolModel model;
        // Only the result's use is kept; whether it is a refusal is not checked.
        benchmark::DoNotOptimize(kestrin::DecodeProject(model, bytes, true));
    }
}
BENCHMARK(BM_RefuseAbsurdCount)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
