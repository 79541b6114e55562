/*
 * Finds the weekday and period label cells of a template's first sheet, loads the school's
 * template with fallbacks, and extends it to fit the school's calendar. An export calls
 * LocateTemplate first, which fills the Workbook and TemplateLayout it is given. CompleteTemplate
 * then appends missing day columns and period rows to sheet 0 and records them in the same layout,
 * so the layout keeps matching the sheet. Each added column or row copies the formats and size of
 * its predecessor.
 */
#include "exchange/template_layout.h"

#include "exchange/template_default.h"
#include "workbook/workbook_io.h"

#include <string>

namespace kestrin::spreadsheet {
namespace {

// The weekday 1..7 a label names, or 0.
int WeekdayOf(const std::string& text) {
    // Only an exact match counts, so a label with extra spaces names no weekday.
    for (int d = 1; d <= kMaxDays; ++d)
        if (text == kDayNames[static_cast<std::size_t>(d)]) return d;
    return 0;
}

// The period 1..14 a label (text or number) names, or 0.
int PeriodOf(const std::string& text) {
    // The cell text is compared with the plain decimal string, so "01" or "第1节" name no period.
    for (int p = 1; p <= kMaxUsablePeriods; ++p)
        if (text == std::to_string(p)) return p;
    return 0;
}

// A new weekday column takes its label beside the previous day's label and
// the formats and width of the previous day's column.
void AddDayColumn(Sheet& s, TemplateLayout& layout, int day) {
    // Requires the previous day's column to be known; CompleteTemplate ensures it is at least 1.
    // Column from+1 is overwritten from the label row down, e.g. 星期五 at column 6, row 2 puts 星期六
    // at column 7, row 2.
    const int from = layout.dayColumn[static_cast<std::size_t>(day - 1)];
    const int labelRow = layout.dayRow[static_cast<std::size_t>(day - 1)];
    const int column = from + 1;
    const int lastRow = s.rowCount() - 1;
    for (int r = labelRow; r <= lastRow; ++r) s.setFormatId(r, column, s.formatId(r, from));
    s.setColumnWidth(column, column, s.columnWidth(from));
    s.setText(labelRow, column, kDayNames[static_cast<std::size_t>(day)]);
    layout.dayColumn[static_cast<std::size_t>(day)] = column;
    layout.dayRow[static_cast<std::size_t>(day)] = labelRow;
}

// A new period row takes its number below the previous period's number and
// the formats and height of the previous period's row.
void AddPeriodRow(Sheet& s, TemplateLayout& layout, int period) {
    // Row from+1 gets the formats of row from in every column, and the number goes into the
    // previous label's column, e.g. period 7 at row 9, column 0 puts 8 at row 10, column 0.
    const int from = layout.periodRow[static_cast<std::size_t>(period - 1)];
    const int labelColumn = layout.periodColumn[static_cast<std::size_t>(period - 1)];
    const int row = from + 1;
    const int lastColumn = s.columnCount() - 1;
    for (int c = 0; c <= lastColumn; ++c) s.setFormatId(row, c, s.formatId(from, c));
    s.setRowHeight(row, s.rowHeight(from));
    s.setNumber(row, labelColumn, period);
    layout.periodRow[static_cast<std::size_t>(period)] = row;
    layout.periodColumn[static_cast<std::size_t>(period)] = labelColumn;
}

}  // namespace

TemplateLayout FindTemplateCells(const Sheet& sheet) {
    TemplateLayout layout;
    // The scan is column by column, and a weekday match is tested before a period match. When a
    // label repeats, the one in the later column wins, and within a column the lower one wins.
    for (int c = 0; c < kTemplateSearchColumns; ++c)
        for (int r = 0; r < kTemplateSearchRows; ++r) {
            const std::string text = sheet.text(r, c);
            if (text.empty()) continue;
            if (const int d = WeekdayOf(text)) {
                layout.dayColumn[static_cast<std::size_t>(d)] = c;
                layout.dayRow[static_cast<std::size_t>(d)] = r;
            } else if (const int p = PeriodOf(text)) {
                layout.periodRow[static_cast<std::size_t>(p)] = r;
                layout.periodColumn[static_cast<std::size_t>(p)] = c;
            }
        }
    return layout;
}

// An empty chosen path falls back to 课表模版.xls in the template folder.
std::filesystem::path TemplateLocation::file() const { return chosen.empty() ? folder / kTemplateFileName : chosen; }

LocatedTemplate LocateTemplate(Workbook& book, TemplateLayout& layout, const TemplateLocation& location,
                               const SchoolInfo& info, Prompter& prompter) {
    LocatedTemplate result;
    result.path = location.file();
    std::error_code ec;
    const std::filesystem::path defaultFile = location.folder / kTemplateFileName;
    // All the is_regular_file checks share one error code, so an error counts as "not a file".
    if (!std::filesystem::is_regular_file(result.path, ec) && std::filesystem::is_regular_file(defaultFile, ec)) {
        // The chosen file is gone but the folder has a template: use it
        // rather than make a new one over what the school may have edited.
        result.path = defaultFile;
    }
    // When neither the chosen file nor the folder's default exists, the default is made and
    // created is set.
    if (!std::filesystem::is_regular_file(result.path, ec)) {
        const std::filesystem::path made = CreateDefaultTemplate(info, location.folder, prompter);
        if (made.empty() || !std::filesystem::is_regular_file(made, ec)) {
            // The message names the path that was looked for, not the one that failed to be made.
            prompter.inform(
                "在模板路径：" + result.path.string() +
                    "  下没有找到课表模版文件，请先点击[导出课表---修改模版--选择课表模板]或者联系管理员处理",
                kReminderTitle);
            return result;
        }
        result.path = made;
        result.created = true;
    }
    LoadResult loaded = loadWorkbook(result.path);
    // On failure, book and layout are left as they were and ok stays false.
    if (!loaded || loaded.workbook->sheetCount() < 1) {
        prompter.inform(
            "排课软件找不到课表模版(" + result.path.string() + ")，可能该文件已经损坏，请点击修改模版指定课表模版",
            kReminderTitle);
        return result;
    }
    book = std::move(*loaded.workbook);
    layout = FindTemplateCells(*book.sheet(0));
    result.ok = true;
    return result;
}

bool CompleteTemplate(Workbook& book, TemplateLayout& layout, const SchoolInfo& info, const std::filesystem::path& path,
                      Prompter& prompter) {
    Sheet& s = *book.sheet(0);
    bool changed = false;
    // Days are completed in ascending order, so a chain of missing days follows one after another:
    // 星期一..星期五 plus a 7-day school puts 星期六 and 星期日 in the next two columns.
    for (int d = 1; d <= ExportDays(info); ++d) {
        if (layout.dayColumn[static_cast<std::size_t>(d)] >= 0) continue;
        // A missing first day, or a predecessor in column 0, is refused. Any days or periods
        // already added stay in the in-memory book but are not saved.
        if (d == 1 || layout.dayColumn[static_cast<std::size_t>(d - 1)] < 1) {
            prompter.inform(std::string("课表模版中没有找到星期：") +
                                std::string(kDayNames[static_cast<std::size_t>(d)]) +
                                "，将导致对应星期的课表不能保存，请返回修改课表模版",
                            kReminderTitle);
            return false;
        }
        AddDayColumn(s, layout, d);
        changed = true;
    }
    for (int p = 1; p <= ExportPeriods(info); ++p) {
        if (layout.periodRow[static_cast<std::size_t>(p)] >= 0) continue;
        // The same rule applies to periods: period 1, or a predecessor in row 0, cannot be
        // extended from.
        if (p == 1 || layout.periodRow[static_cast<std::size_t>(p - 1)] < 1) {
            prompter.inform(
                "课表模版中没有找到节次：" + std::to_string(p) + "，将导致对应节次的课表不能保存，请返回修改课表模版",
                kReminderTitle);
            return false;
        }
        AddPeriodRow(s, layout, p);
        changed = true;
    }
    // The file is saved back only when something was added. A failed save only warns, and the
    // result is still true, so the export goes on with the completed template in memory.
    if (changed) {
        if (const SaveResult saved = saveWorkbook(book, path); !saved)
            prompter.inform("课表模版已补全，但没能保存回原文件：" + saved.error, kReminderTitle);
    }
    return true;
}

}  // namespace kestrin::spreadsheet
