/*
 * Makes the program's own timetable template. The title sits in merged row 0 and the name line in
 * merged row 1; row 2 holds the weekday labels from column 2 on. Each period has a row below, with
 * its number in column 0 and its time in column 1. ExportDays and ExportPeriods decide the size,
 * and CreateDefaultTemplate saves the result as the template file.
 */
#include "exchange/template_default.h"

#include "workbook/workbook_io.h"

#include <algorithm>
#include <array>

namespace kestrin::spreadsheet {
namespace {

// Indexed by period - 1 in DefaultPeriodTime.
constexpr std::array<const char*, kMaxUsablePeriods> kPeriodTimes = {
    "8:30-9:10",   "9:20-10:00",  "10:30-11:10", "11:20-12:00", "14:30-15:10", "15:20-16:00", "16:10-16:50",
    "17:00-17:40", "17:50-18:30", "18:40-19:20", "19:30-20:10", "20:20-21:00", "21:10-21:50", "22:00-22:40"};

constexpr int kTitleRow = 0;
// Row 1, column 0 is where kTemplateTitleCell points, so the "教师：…"/"班级：…" line lands in this
// merged row.
constexpr int kNameRow = 1;
constexpr int kHeaderRow = 2;
constexpr double kRowHeight = 50;
constexpr double kNumberColumnWidth = 5;
constexpr double kDayColumnWidth = 13;

// The big heading above the table.
CellFormat TitleFormat() {
    CellFormat f = makeBoxedFormat("宋体", 20);
    f.font.bold = true;
    return f;
}

// The line that receives "教师：…" / "班级：…": left aligned, one line.
CellFormat NameLineFormat() {
    CellFormat f = makeBoxedFormat("宋体", 12);
    f.halign = HAlign::Left;
    f.wrap = false;
    return f;
}

}  // namespace

std::string DefaultPeriodTime(int period) {
    // Period 0, negative periods and periods past kMaxUsablePeriods give "" and are never used as
    // indexes.
    if (period < 1 || period > kMaxUsablePeriods) return {};
    return kPeriodTimes[static_cast<std::size_t>(period - 1)];
}

// A value below 1 means unset and gives 5; larger values are capped, e.g. 6 stays 6 and 0 becomes
// 5.
int ExportDays(const SchoolInfo& info) { return info.daysPerWeek < 1 ? 5 : std::min(info.daysPerWeek, kMaxDays); }

int ExportPeriods(const SchoolInfo& info) {
    return info.periodsPerDay < 1 ? 7 : std::min(info.periodsPerDay, kMaxUsablePeriods);
}

Workbook BuildDefaultTemplate(const SchoolInfo& info) {
    const int days = ExportDays(info);
    const int periods = ExportPeriods(info);
    // Column 0 holds the period numbers and column 1 the times, so days occupy columns 2..days+1.
    // With 5 days and 7 periods the table spans columns 0..6 and rows 0..9.
    const int lastColumn = days + 1;
    const int lastRow = kHeaderRow + periods;

    Workbook book(FileFormat::Xls);
    Sheet& s = *book.addSheet(kTemplateSheetName);
    const FormatId body = book.addFormat(makeBoxedFormat("宋体", 10));
    const FormatId title = book.addFormat(TitleFormat());
    const FormatId nameLine = book.addFormat(NameLineFormat());

    // Every cell of the title and name rows gets its format across all columns, so the merged
    // ranges are boxed end to end.
    for (int c = 0; c <= lastColumn; ++c) {
        s.setFormatId(kTitleRow, c, title);
        s.setFormatId(kNameRow, c, nameLine);
        for (int r = kHeaderRow; r <= lastRow; ++r) s.setFormatId(r, c, body);
    }
    s.setText(kTitleRow, 0, "课  程  表");
    s.merge({kTitleRow, kTitleRow, 0, lastColumn});
    s.merge({kNameRow, kNameRow, 0, lastColumn});

    s.setColumnWidth(0, 0, kNumberColumnWidth);
    s.setColumnWidth(1, days + 2, kDayColumnWidth);
    for (int r = 0; r <= lastRow; ++r) s.setRowHeight(r, kRowHeight);

    // These day labels and period numbers are the cells FindTemplateCells later searches for.
    for (int d = 1; d <= days; ++d) s.setText(kHeaderRow, d + 1, kDayNames[static_cast<std::size_t>(d)]);
    for (int p = 1; p <= periods; ++p) {
        s.setNumber(kHeaderRow + p, 0, p);
        s.setText(kHeaderRow + p, 1, DefaultPeriodTime(p));
    }
    return book;
}

std::filesystem::path CreateDefaultTemplate(const SchoolInfo& info, const std::filesystem::path& folder,
                                            Prompter& prompter) {
    std::error_code ec;
    // A failed directory creation is ignored here; it shows up as the save error below.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / kTemplateFileName;
    const SaveResult saved = saveWorkbook(BuildDefaultTemplate(info), file);
    if (!saved) {
        prompter.inform("创建模板失败：" + saved.error, kReminderTitle);
        // An empty path is the failure signal that CreateTemplateForUser and LocateTemplate test
        // for.
        return {};
    }
    return file;
}

}  // namespace kestrin::spreadsheet
