// Where a timetable template keeps its weekdays and periods: the column of
// each weekday ("星期一" .. "星期日") and the row of each period ("1" ..
// "14"), looked for on the template's first sheet; and the loading and
// completing of the school's template before an export.
#pragma once

#include "common/prompter.h"
#include "model/time_grid.h"
#include "workbook/workbook.h"

#include <array>
#include <filesystem>

namespace kestrin::spreadsheet {

// The part of the first sheet searched for weekday and period cells.
inline constexpr int kTemplateSearchRows = 50;
inline constexpr int kTemplateSearchColumns = 15;
// The cell that receives "教师：…", "班级：…" or "教室名称：…".
inline constexpr CellPos kTemplateTitleCell{1, 0};

struct TemplateLayout {
    // dayColumn[d] for d = 1..7 and periodRow[p] for p = 1..14; -1 when the
    // template has no such cell. dayRow and periodColumn say where the label
    // stood, so that an added label goes beside its neighbour.
    std::array<int, kMaxDays + 1> dayColumn{};
    std::array<int, kMaxDays + 1> dayRow{};
    std::array<int, kMaxUsablePeriods + 1> periodRow{};
    std::array<int, kMaxUsablePeriods + 1> periodColumn{};

    TemplateLayout() {
        dayColumn.fill(-1);
        dayRow.fill(-1);
        periodRow.fill(-1);
        periodColumn.fill(-1);
    }
};

// Scans columns 0..14, rows 0..49; a later match overwrites an earlier one.
TemplateLayout FindTemplateCells(const Sheet& sheet);

// Where the template is kept: the location the user chose (may be empty)
// and the template folder that holds "课表模版.xls" otherwise.
struct TemplateLocation {
    std::filesystem::path chosen;
    std::filesystem::path folder;
    std::filesystem::path file() const;
};

struct LocatedTemplate {
    bool ok = false;
    std::filesystem::path path;  // the file loaded (and to save back to)
    bool created = false;        // the default template was made for this export
};

// Loads the template into `book` and fills `layout`. When the file is
// missing, "课表模版.xls" of the template folder is used, and when that is
// missing too the default template is made there silently. Problems are
// told to the user and give ok = false.
LocatedTemplate LocateTemplate(Workbook& book, TemplateLayout& layout, const TemplateLocation& location,
                               const SchoolInfo& info, Prompter& prompter);

// Adds the weekday columns and period rows the school uses and the template
// lacks, each beside its predecessor and formatted like it, and saves the
// template back when it changed. A missing first weekday or first period
// cannot be added: the user is told and the result is false.
bool CompleteTemplate(Workbook& book, TemplateLayout& layout, const SchoolInfo& info, const std::filesystem::path& path,
                      Prompter& prompter);

}  // namespace kestrin::spreadsheet
