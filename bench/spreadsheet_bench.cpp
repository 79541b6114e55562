// Workbook component speed: timetable workbooks written from a template,
// and a large sheet read back, in both formats.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "workbook/workbook_io.h"

namespace {

using namespace kestrin::spreadsheet;

// Seven names in column order; the template writes them across columns 2 to 8.
const char* const kDays[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};

// A template like the default one: merged title, weekday columns, period rows,
// 宋体 centred and boxed, custom widths and heights.
std::vector<std::uint8_t> templateBytes(FileFormat format) {
    // Row 0 holds the title merged over columns 0 to 8, row 2 the weekday headings, rows 3 to 16
    // the 14 periods with number and time in columns 0 and 1; every cell shares one format.
    Workbook wb(format);
    Sheet& s = *wb.addSheet("kbmb");
    const FormatId id = wb.addFormat(makeBoxedFormat());
    s.setText(0, 0, "课  程  表", id);
    // The other cells of the title row get the format too, so each cell the merge covers carries
    // it.
    for (int c = 1; c <= 8; ++c) s.setFormatId(0, c, id);
    s.merge({0, 0, 0, 8});
    for (int d = 0; d < 7; ++d) s.setText(2, 2 + d, kDays[d], id);
    for (int p = 1; p <= 14; ++p) {
        s.setNumber(2 + p, 0, p, id);
        s.setText(2 + p, 1, "8:30-9:10", id);
        for (int d = 0; d < 7; ++d) s.setFormatId(2 + p, 2 + d, id);
        s.setRowHeight(2 + p, 50);
    }
    s.setColumnWidth(0, 0, 5);
    s.setColumnWidth(1, 8, 13);
    return encodeWorkbook(wb, format);
}

// 100 timetables: the template is loaded once, then filled and saved for each.
void BM_WriteTimetablesFromTemplate(benchmark::State& state, FileFormat format) {
    // The template is encoded once outside the loop; each iteration reads it back once and reuses
    // that sheet for all 100 files, overwriting row 1 and periods 1 to 8 of columns 2 to 6.
    const auto bytes = templateBytes(format);
    const auto dir = std::filesystem::temp_directory_path() / "kestrin-bench-timetables";
    std::filesystem::create_directories(dir);
    for (auto _ : state) {
        LoadResult loaded = readWorkbook(bytes);
        Sheet& s = *loaded.workbook->sheet(0);
        for (int t = 0; t < 100; ++t) {
            s.setText(1, 0, "教师：张老师" + std::to_string(t));
            for (int p = 1; p <= 8; ++p) {
                // About a third of the cells are left empty: p = 1, d = 2, t = 0 gives 3 % 3 = 0
                // and an empty cell.
                for (int d = 0; d < 5; ++d) s.setText(2 + p, 2 + d, (p + d + t) % 3 ? "语文\n初一(3)班" : "");
            }
            // The name carries the teacher number, so one iteration's 100 files differ, and the
            // next iteration writes over them.
            const auto path = dir / ("教师" + std::to_string(t) + (format == FileFormat::Xls ? ".xls" : ".xlsx"));
            if (!saveWorkbook(*loaded.workbook, path)) state.SkipWithError("save failed");
        }
    }
    std::filesystem::remove_all(dir);
    // Items are timetables, 100 per iteration.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK_CAPTURE(BM_WriteTimetablesFromTemplate, xls, FileFormat::Xls)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteTimetablesFromTemplate, xlsx, FileFormat::Xlsx)->Unit(benchmark::kMillisecond);

std::vector<std::uint8_t> largeSheet(FileFormat format) {
    Workbook wb(format);
    Sheet& s = *wb.addSheet("课程");
    // 2,000 rows by 100 columns make the 200,000 cells counted below: odd columns hold numbers,
    // even columns text.
    for (int r = 0; r < 2000; ++r) {
        for (int c = 0; c < 100; ++c) {
            if (c % 2)
                s.setNumber(r, c, r * 0.5 + c);
            else
                s.setText(r, c, "初" + std::to_string(r % 3 + 1) + "(" + std::to_string(c) + ")班");
        }
    }
    return encodeWorkbook(wb, format);
}

void BM_ReadLargeSheet(benchmark::State& state, FileFormat format) {
    const auto bytes = largeSheet(format);
    for (auto _ : state) {
        LoadResult loaded = readWorkbook(bytes);
        if (!loaded) state.SkipWithError("load failed");
        // Column 98 is even, so this reads a text cell of the last row and keeps the load from
        // being optimised away.
        benchmark::DoNotOptimize(loaded.workbook->sheet(0)->text(1999, 98));
    }
    // File size in kilobytes of 1,000 bytes.
    state.counters["file_kB"] = static_cast<double>(bytes.size()) / 1000.0;
    state.SetItemsProcessed(state.iterations() * 200000);
}
BENCHMARK_CAPTURE(BM_ReadLargeSheet, xls, FileFormat::Xls)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadLargeSheet, xlsx, FileFormat::Xlsx)->Unit(benchmark::kMillisecond);

void BM_WriteLargeSheet(benchmark::State& state, FileFormat format) {
    // The sheet is encoded and read back once before the loop, so the timed encode starts from a
    // workbook as the reader builds it.
    LoadResult loaded = readWorkbook(largeSheet(format));
    for (auto _ : state) benchmark::DoNotOptimize(encodeWorkbook(*loaded.workbook, format));
    state.SetItemsProcessed(state.iterations() * 200000);
}
BENCHMARK_CAPTURE(BM_WriteLargeSheet, xls, FileFormat::Xls)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteLargeSheet, xlsx, FileFormat::Xlsx)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
