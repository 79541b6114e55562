// The timetable template the program makes itself when the school has none
// ("课表模版.xls"): a boxed table with the weekdays across and the periods
// with their times down, and the title cell above it.
#pragma once

#include "common/prompter.h"
#include "model/time_grid.h"
#include "workbook/workbook.h"

#include <filesystem>
#include <string>

namespace kestrin::spreadsheet {

inline constexpr const char* kTemplateFileName = "课表模版.xls";
inline constexpr const char* kTemplateSheetName = "课程表";

// The usual time of period 1..14 ("8:30-9:10"); "" outside.
std::string DefaultPeriodTime(int period);

// The template for the school's days and periods (5 days and 7 periods
// when the calendar holds none).
Workbook BuildDefaultTemplate(const SchoolInfo& info);

// Builds the default template and saves it as "课表模版.xls" in the folder
// (created when missing). Returns the file written, or "" after telling the
// user why it could not be.
std::filesystem::path CreateDefaultTemplate(const SchoolInfo& info, const std::filesystem::path& folder,
                                            Prompter& prompter);

// Days and periods the export uses: the calendar's, or 5 and 7 when unset.
int ExportDays(const SchoolInfo& info);
int ExportPeriods(const SchoolInfo& info);

}  // namespace kestrin::spreadsheet
