// The timetable template: any workbook is searched for its weekday and
// period cells and completed for a school of seven days and fourteen
// periods, as an export does before it writes timetables.
#include "exchange/template_layout.h"
#include "rules/silent_prompter.h"
#include "workbook/workbook_io.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrin;
    using namespace kestrin::spreadsheet;
    LoadResult loaded = readWorkbook(std::span<const std::uint8_t>(data, size));
    if (!loaded || loaded.workbook->sheetCount() == 0) return 0;
    static const std::filesystem::path saved =
        std::filesystem::temp_directory_path() / ("kestrin-fuzz-template-" + std::to_string(::getpid()) + ".xls");
    SchoolInfo info;
    info.daysPerWeek = 7;
    info.earlyPeriods = 1;
    info.morningPeriods = 5;
    info.afternoonPeriods = 5;
    info.eveningPeriods = 3;
    info.periodsPerDay = 14;
    TemplateLayout layout = FindTemplateCells(*loaded.workbook->sheet(0));
    SilentPrompter prompter;
    CompleteTemplate(*loaded.workbook, layout, info, saved, prompter);
    return 0;
}
